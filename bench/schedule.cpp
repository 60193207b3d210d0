// Scheduler tick over 10,000 active timers: time per timer, and heap allocations per tick
// (counted by a replaced global operator new; the target is zero).
#include <benchmark/benchmark.h>

#include "event/Schedule.h"
#include "support/AllocationCounter.h"
#include "engine/core/World.h"

namespace {

using Framework::Event::Schedule;

// interval 0: every timer runs on every tick; interval 1 s with 16 ms ticks: most only advance.
void BM_ScheduleTick(benchmark::State& state) {
    kelp::World world;
    const int timers = static_cast<int>(state.range(0));
    const float interval = state.range(1) == 0 ? 0.0f : 1.0f;
    Schedule& s = Schedule::instance();
    long sink = 0;
    for (int i = 0; i < timers; ++i) s.ScheduleUpdate([&sink] { ++sink; }, interval, -1);
    s.Update(0.016f);  // all join
    s.Update(0.016f);  // lists reach their working size
    long before = g_allocations.load();
    for (auto _ : state) s.Update(0.016f);
    long allocations = g_allocations.load() - before;
    benchmark::DoNotOptimize(sink);
    state.counters["ns_per_timer"] = benchmark::Counter(static_cast<double>(timers) * state.iterations(),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_tick"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ScheduleTick)->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMicrosecond);

} // namespace
