// The world of the running test. Every test program's main makes a fresh world before each test
// (its fixture's constructor already sees it) and destroys it after the fixture is gone, so no
// test depends on another's state: an engine world for the engine's suites, a shell world for
// the shell's. Main thread only.
#pragma once

#include <functional>

#include "engine/world/Engine.h"

namespace kelp::test {

// The current test's world.
Engine& world();
// Runs `n` frames of the current test's world.
void frames(int n = 1);
// Destroys the current test's world (the whole teardown runs: scene, singletons, settings) and
// makes a fresh one; `between` runs while there is none.
void restartWorld(const std::function<void()>& between = {});

} // namespace kelp::test
