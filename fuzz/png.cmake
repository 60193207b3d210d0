kelp_fuzz_target(png LIBS kelp_engine_graphics)
