# The receive parser alone: the frame codec and the receive buffer of src/net, nothing else.
add_library(kelp_net_frames STATIC ${KELP_SOURCE_DIR}/src/net/FrameCodec.cpp ${KELP_SOURCE_DIR}/src/net/ReceiveBuffer.cpp)
target_include_directories(kelp_net_frames PUBLIC ${KELP_SOURCE_DIR}/src)
target_compile_definitions(kelp_net_frames PRIVATE KELP_NET_PRIVATE_KEY=0x${KELP_NET_PRIVATE_KEY})
kelp_fuzz_target(net_receive LIBS kelp_net_frames)
