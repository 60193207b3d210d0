kelp_fuzz_target(richtext LIBS kelp_shell)
