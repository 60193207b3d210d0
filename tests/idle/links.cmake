# The idle test boots the packed demo game and counts allocations with the benchmarks' counter.
add_dependencies(${target} demo_assets)
target_compile_definitions(${target} PRIVATE KELP_DEMO_ASSETS="${KELP_DEMO_ASSETS}")
target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/bench)
