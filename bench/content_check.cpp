// Content check benchmark: the first asynchronous open of a large writable archive whose MD5 the
// manifest lists. The hash runs on a worker, so the longest asset-manager tick stays short
// (counter "longest_tick_ms") while the whole open takes as long as the hash.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "asset/AssetManager.h"
#include "asset/ContentCheck.h"
#include "io/Manifest.h"
#include "shell/App.h"
#include "shell/Util.h"
#include "support/ShellFolders.h"
#include "tools/pack/ZipWriter.h"

namespace {

using Framework::OstraAsset::AssetManager;
using Framework::OstraAsset::AsyncAsset;
using Framework::OstraAsset::ContentCheck;

void BM_FirstOpenOfALargeWritableArchive(benchmark::State& state) {
    kelp::bench::ShellFolders fixture("check");

    // An archive of state.range(0) MB: a small entry and a large one of varied bytes.
    std::vector<uint8_t> big(static_cast<size_t>(state.range(0)) << 20);
    uint32_t x = 2463534242u;
    for (auto& b : big) b = static_cast<uint8_t>(x ^= x << 13, x ^= x >> 17, x ^= x << 5);
    std::vector<uint8_t> small{'o', 'k'};
    const std::string path = (fixture.root / "persistent" / "big.ostra3d").string();
    std::string error;
    kelp::tools::WriteZip(path, {{"assets/res/ok.txt", &small}, {"assets/res/big.bin", &big}}, &error);
    auto entry = std::make_shared<Framework::IO::Manifest>();
    entry->setName("big.ostra3d");
    entry->setMD5(Framework::Util::GetMD5(path));
    Framework::App::manifest()->Add(entry);

    AssetManager& m = *AssetManager::instance();
    double longest = 0;
    for (auto _ : state) {
        // A new modification time: the digest cached by the last round no longer holds.
        state.PauseTiming();
        std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(1));
        state.ResumeTiming();
        bool done = false;
        auto h = m.AssetBundleAsyncLoad("big.ostra3d", [&](bool, const kelp::Ref<AsyncAsset>&) { done = true; });
        while (!done) {
            auto start = std::chrono::steady_clock::now();
            m.Tick();
            longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        m.UnloadAsset(h.get(), true);
    }
    state.counters["longest_tick_ms"] = longest;
    state.counters["hashes"] = static_cast<double>(ContentCheck::hashCount());
}
BENCHMARK(BM_FirstOpenOfALargeWritableArchive)->Arg(64)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
