# The screenshot benchmark boots the packed demo game.
add_dependencies(${target} demo_assets)
target_compile_definitions(${target} PRIVATE KELP_DEMO_ASSETS="${KELP_DEMO_ASSETS}")
