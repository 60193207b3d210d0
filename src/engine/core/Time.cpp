#include "engine/core/Time.h"

#include <chrono>
#include "engine/core/World.h"

namespace kelp {
namespace {

using Clock = std::chrono::steady_clock;

struct TimeState {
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

TimeState& st() { return World::current().get<TimeState>(); }

} // namespace

double Time::time() { return st().gameTime; }
float Time::deltaTime() { return st().delta; }
float Time::unscaledDeltaTime() { return st().unscaledDelta; }
double Time::unscaledTime() { return st().unscaledTime; }
int64_t Time::frameCount() { return st().frames; }
float Time::timeScale() { return st().scale; }
void Time::setTimeScale(float scale) { st().scale = scale < 0 ? 0 : scale; }
float Time::fixedDeltaTime() { return st().fixedDelta; }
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
bool Time::fixedStepMode() { return st().fixedStep > 0; }
double Time::fixedStepDelta() { return st().fixedStep; }

double Time::realtimeSinceStartup() {
    auto& s = st();
    if (s.fixedStep > 0) return s.realNow;
    return std::chrono::duration<double>(Clock::now() - s.start).count();
}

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
        s.realNow = std::chrono::duration<double>(now - s.start).count();
        // A stalled frame (debugger, load) does not make game time jump more than a third of a second.
        if (dt > 1.0 / 3.0) dt = 1.0 / 3.0;
    }
    s.unscaledDelta = static_cast<float>(dt);
    s.delta = static_cast<float>(dt * s.scale);
    s.unscaledTime += dt;
    s.gameTime += dt * s.scale;
    ++s.frames;
}

Random& Time::random() { return st().random; }

} // namespace kelp
