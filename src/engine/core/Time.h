// Time: the engine clocks. The game clock is scaled by timeScale; the real clock is not.
// Real mode reads the steady clock; fixed-step mode advances both by one fixed delta a frame.
// A world state: every world's clocks start at zero.
#pragma once

#include <cstdint>

#include "engine/core/Random.h"

namespace kelp {

class Time {
public:
    // Game (scaled) clock.
    static double time();
    static float deltaTime();
    // Unscaled clock.
    static float unscaledDeltaTime();
    static double unscaledTime();
    static double realtimeSinceStartup();
    static int64_t frameCount();

    static float timeScale();
    static void setTimeScale(float scale);

    // Step of fixed updates (game time).
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float dt);

    // Deterministic mode: each frame advances both clocks by `frameDelta` (0 turns it off).
    static void setFixedStepMode(double frameDelta);
    static bool fixedStepMode();
    static double fixedStepDelta();

    // The engine's random generator: seeded from the clock in each new world, and with
    // Random::kFixedSeed when fixed-step mode starts, so fixed-step runs repeat exactly.
    static Random& random();

    // Driven by Runtime at the end of each frame.
    static void advanceFrame();
};

} // namespace kelp
