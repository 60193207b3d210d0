// Time: the engine clocks. The game clock is scaled by timeScale; the real clock is not.
// Real mode reads the steady clock; fixed-step mode advances both by one fixed delta a frame.
// A world state: every world's clocks start at zero.
#pragma once

#include <chrono>
#include <cstdint>

#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace kelp {

class Time {
public:
    // Game (scaled) clock.
    static double time() { return st().gameTime; }
    static float deltaTime() { return st().delta; }
    // Unscaled clock.
    static float unscaledDeltaTime() { return st().unscaledDelta; }
    static double unscaledTime() { return st().unscaledTime; }
    static double realtimeSinceStartup() {
        const State& s = st();
        return s.fixedStep > 0 ? s.realNow : clockSinceStart(s);
    }
    static int64_t frameCount() { return st().frames; }

    static float timeScale() { return st().scale; }
    static void setTimeScale(float scale);

    // Step of fixed updates (game time).
    static float fixedDeltaTime() { return st().fixedDelta; }
    static void setFixedDeltaTime(float dt);

    // Deterministic mode: each frame advances both clocks by `frameDelta` (0 turns it off).
    static void setFixedStepMode(double frameDelta);
    static bool fixedStepMode() { return st().fixedStep > 0; }
    static double fixedStepDelta() { return st().fixedStep; }

    // The engine's random generator: seeded from the clock in each new world, and with
    // Random::kFixedSeed when fixed-step mode starts, so fixed-step runs repeat exactly.
    static Random& random();

    // Driven by Runtime at the end of each frame.
    static void advanceFrame();

private:
    using Clock = std::chrono::steady_clock;
    struct State {
        Clock::time_point start = Clock::now();
        Clock::time_point lastFrame = start;
        double realNow = 0;     // real seconds since start at the current frame
        double gameTime = 0;
        double unscaledTime = 0;
        float delta = 0;
        float unscaledDelta = 0;
        float scale = 1;
        float fixedDelta = 0.02f;
        double fixedStep = 0;   // > 0: deterministic mode
        int64_t frames = 0;
        Random random{static_cast<uint64_t>(Clock::now().time_since_epoch().count())};
    };
    // The accessors are read many times a frame: inline, one state lookup each.
    static State& st() { return World::current().get<State>(); }
    // Real mode: the steady clock's seconds since the world's start.
    static double clockSinceStart(const State& s);
};

} // namespace kelp
