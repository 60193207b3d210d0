kelp_fuzz_target(template LIBS kelp_engine)
