kelp_fuzz_target(manifest LIBS kelp_shell kelp_engine)
