// The demo game on its login window (720x1280, booted as `kelp run` boots it): one screenshot
// (render and PNG file), the PNG encoding alone, and an idle frame with its C++ allocations.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/graphics/Png.h"
#include "engine/render/RenderTarget.h"
#include "engine/world/SceneRenderer.h"
#include "shell/Shell.h"
#include "support/AllocationCounter.h"
#include "tools/run/RunSession.h"

namespace {

namespace fs = std::filesystem;

// The demo booted in a fresh world and run for 60 frames (its login window stands).
struct Demo {
    fs::path data = fs::temp_directory_path() / ("kelp_bench_shot_" + std::to_string(::getpid()));
    Framework::Shell world;
    std::optional<kelp::tools::RunSession> session;
    long frame = 0;

    Demo() {
        kelp::Log::SetStderrEnabled(false);
        fs::remove_all(data);
        fs::create_directories(data);
        kelp::tools::RunOptions options;
        options.assets = KELP_DEMO_ASSETS;
        options.data = data.string();
        options.fixedDt = 0.02;
        session.emplace(options);
        std::string error;
        if (!session->Start(nlohmann::json::object(), error)) std::abort();
        for (int i = 0; i < 60; ++i) next();
    }
    ~Demo() {
        session.reset();
        fs::remove_all(data);
    }
    void next() { session->Frame(++frame); }
};

void BM_Screenshot(benchmark::State& state) {
    Demo demo;
    std::string path = (demo.data / "shot.png").string();
    for (auto _ : state)
        if (!kelp::SceneRenderer::instance().TakeScreenshot(path)) state.SkipWithError("no screenshot");
    state.counters["bytes"] = static_cast<double>(fs::file_size(path));
}
BENCHMARK(BM_Screenshot)->Unit(benchmark::kMillisecond);

void BM_EncodePng(benchmark::State& state) {
    Demo demo;
    kelp::SceneRenderer::instance().Render();
    kelp::Ref<kelp::Texture> picture = kelp::SceneRenderer::instance().target()->toTexture();
    std::vector<uint8_t> bytes;
    for (auto _ : state)
        if (!kelp::EncodePng(*picture, bytes)) state.SkipWithError("no PNG");
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_EncodePng)->Unit(benchmark::kMillisecond);

void BM_IdleFrame(benchmark::State& state) {
    Demo demo;
    long before = g_allocations.load();
    for (auto _ : state) demo.next();
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

} // namespace
