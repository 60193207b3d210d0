kelp_fuzz_target(manifest LIBS kelp_io)
