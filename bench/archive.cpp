// Archive benchmarks: opening an archive of n small text entries and loading every asset (what
// an archive entry does when it completes), for n up to 128k entries.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/asset/Archive.h"
#include "engine/core/Log.h"
#include "tools/pack/ZipWriter.h"

namespace {

void BM_OpenAndLoadEveryEntry(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    kelp::Log::SetStderrEnabled(false);
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("kelp_bench_archive_" + std::to_string(::getpid()) + ".ostra3d");
    std::vector<uint8_t> bytes = {'x'};
    std::vector<kelp::tools::ZipEntry> entries;
    entries.reserve(n);
    for (size_t i = 0; i < n; ++i) entries.push_back({"assets/res/data/e" + std::to_string(i) + ".txt", &bytes});
    std::string error;
    if (!kelp::tools::WriteZip(file.string(), entries, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        kelp::Ref<kelp::Archive> archive = kelp::Archive::LoadFromFile(file.string());
        benchmark::DoNotOptimize(archive->LoadAllAssets().size());
        archive->Unload(true);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
    std::filesystem::remove(file);
    kelp::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_OpenAndLoadEveryEntry)->RangeMultiplier(8)->Range(1 << 10, 1 << 17)->Unit(benchmark::kMillisecond);

} // namespace
