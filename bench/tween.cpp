// Tween stepping: 1,000 running transform tweens (local y of 1,000 objects) advanced by one
// 60 Hz frame, with the heap allocations per frame (target: under 50 us, none).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/scene/Quarl.h"
#include "engine/tween/TweenManager.h"
#include "engine/world/Engine.h"
#include "support/AllocationCounter.h"

using namespace kelp;

namespace {

void BM_TransformTweens(benchmark::State& state) {
    Engine world;
    const int count = static_cast<int>(state.range(0));
    std::vector<Ref<Quarl>> objects;
    auto tweens = makeRef<TweenManager>();
    tweens->Reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        objects.push_back(Quarl::Create("T"));
        // Long enough never to end while measured.
        tweens->LocalMoveY(objects.back()->transform(), 100.f + i, 1e6f).SetEase(Ease::InOutQuad).SetId("bench");
    }
    tweens->Update(1.f / 60);
    const long before = g_allocations.load();
    for (auto _ : state) tweens->Update(1.f / 60);
    state.counters["allocations_per_frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["running"] = static_cast<double>(tweens->activeCount());
    tweens->KillAll();
}
BENCHMARK(BM_TransformTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FloatTweens(benchmark::State& state) {
    auto tweens = makeRef<TweenManager>();
    std::vector<float> values(1000);
    for (float& v : values) tweens->To(0, 1, 1e6f, [&v](float x) { v = x; });
    for (auto _ : state) tweens->Update(1.f / 60);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_FloatTweens)->Unit(benchmark::kMicrosecond);

} // namespace
