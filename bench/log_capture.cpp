// GetAllLog over 100,000 captured records (target: under 50 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Log.h"
#include "shell/Debugger.h"
#include "shell/Shell.h"

namespace {

using Framework::Debugger;

// The debugger starts before the records are logged, so that they are there to be collected. Only
// building the joined string is timed.
void BM_GetAllLog(benchmark::State& state) {
    Framework::Shell world;
    kelp::Log::SetStderrEnabled(false);
    Debugger::Start(3);
    const int records = static_cast<int>(state.range(0));
    for (int i = 0; i < records; ++i) {
        // With 100,000 records this gives 10,000 warnings with a multi-line stack trace and 90,000
        // short info lines.
        if (i % 10 == 0) kelp::Log::Warning("asset res/ui/prefab/window_" + std::to_string(i) + ".prefab is slow",
                                             "stack traceback:\n\t[C]: in ?\n\tmain.lua:12: in function 'Update'");
        else kelp::Log::Info("frame " + std::to_string(i) + ": window opened, 12 sprites loaded");
    }
    size_t bytes = 0;
    for (auto _ : state) {
        std::string all = Debugger::GetAllLog();
        bytes = all.size();
        benchmark::DoNotOptimize(all.data());
    }
    // Size of the last string built, in millions of bytes rather than units of 1024.
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    kelp::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_GetAllLog)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
