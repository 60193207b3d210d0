# The receive parser alone: the network's frame codec and receive buffer, nothing else.
kelp_fuzz_target(net_receive LIBS kelp_net_frames)
