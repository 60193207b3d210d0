// Cost of one runtime frame with many idle behaviours.
#include <benchmark/benchmark.h>

#include "engine/core/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Quarl.h"
#include "engine/world/Engine.h"

using namespace kelp;

namespace {
// An empty override gives the engine an Update to call on each object, so the timed frames measure
// the engine's own overhead.
struct Idle : Behaviour {
    void Update() override {}
};
} // namespace

static void BM_FrameWithIdleBehaviours(benchmark::State& state) {
    Engine world;
    Time::setFixedStepMode(0.02);
    for (int i = 0; i < state.range(0); ++i) Quarl::Create("idle")->AddComponent<Idle>();
    // Runs one frame untimed, keeping first-frame work out of the result.
    world.Frame();
    for (auto _ : state) world.Frame();
}
BENCHMARK(BM_FrameWithIdleBehaviours)->Arg(1000)->Unit(benchmark::kMicrosecond);
