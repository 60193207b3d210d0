kelp_fuzz_target(archive LIBS kelp_engine)
