#include "engine/core/Time.h"

namespace kelp {

void Time::setTimeScale(float scale) { st().scale = scale < 0 ? 0 : scale; }
void Time::setFixedDeltaTime(float dt) { if (dt > 0) st().fixedDelta = dt; }
void Time::setFixedStepMode(double d) {
    auto& s = st();
    const bool starting = d > 0 && s.fixedStep <= 0;
    s.fixedStep = d > 0 ? d : 0;
    if (starting) s.random.Seed(Random::kFixedSeed);
    // The first frame already sees one step.
    if (s.fixedStep > 0 && s.frames == 0) {
        s.unscaledDelta = static_cast<float>(s.fixedStep);
        s.delta = static_cast<float>(s.fixedStep * s.scale);
    }
}

double Time::clockSinceStart(const State& s) { return std::chrono::duration<double>(Clock::now() - s.start).count(); }

void Time::advanceFrame() {
    auto& s = st();
    double dt;
    if (s.fixedStep > 0) {
        dt = s.fixedStep;
        s.realNow += dt;
    } else {
        auto now = Clock::now();
        dt = std::chrono::duration<double>(now - s.lastFrame).count();
        s.lastFrame = now;
        // Taken before the cap below: a 2 s stall moves this by 2 s but unscaledTime by only a
        // third of a second.
        s.realNow = std::chrono::duration<double>(now - s.start).count();
        // A stalled frame (debugger, load) does not make game time jump more than a third of a second.
        if (dt > 1.0 / 3.0) dt = 1.0 / 3.0;
    }
    s.unscaledDelta = static_cast<float>(dt);
    s.delta = static_cast<float>(dt * s.scale);
    s.unscaledTime += dt;
    // The cap applies before the scale, so at scale 2 a stalled frame can add two thirds of a
    // second.
    s.gameTime += dt * s.scale;
    ++s.frames;
}

Random& Time::random() { return st().random; }

} // namespace kelp
