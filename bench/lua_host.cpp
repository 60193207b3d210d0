// Lua host costs: the per-frame call of the script's "Update" with its four values (and the C++
// allocations it makes), and boot to the first "Update" of a small Main read from its archive.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/host/Application.h"
#include "engine/scene/Runtime.h"
#include "shell/App.h"
#include "shell/Lua.h"
#include "shell/Shell.h"
#include "support/AllocationCounter.h"
#include "tools/pack/Packer.h"

namespace {

namespace fs = std::filesystem;

// A package folder with a small Main, packed once per process.
struct Package {
    // The process id keeps benchmark processes running at the same time out of each other's
    // folders.
    fs::path root = fs::temp_directory_path() / ("kelp_bench_lua_" + std::to_string(::getpid()));
    Package() {
        // Clears what an earlier process with the same id may have left behind, which would
        // otherwise be packed or read along with the new files.
        fs::remove_all(root);
        fs::create_directories(root / "content/res/lua");
        // The stream is a temporary, destroyed at the end of this statement, so the script is
        // flushed and closed before the packer reads it.
        std::ofstream(root / "content/res/lua/main.lua") << R"(
local state = {frames = 0}
function Start() state.started = true end
function Update(time, frame, dt, unscaled) state.frames = state.frames + 1; state.time = time end
function LateUpdate() end
function FixedUpdate() end
function GetScript(path) return nil end
function GetLanguage(id) return "" end
function PlaySound(name) end
)";
        kelp::tools::Packer packer((root / "content").string(), kelp::tools::PackConfig{});
        std::vector<std::string> problems;
        std::string error;
        // There is no benchmark state to report to here, so a package that cannot be planned or
        // written ends the process.
        if (!packer.Plan(problems) || !packer.Write((root / "package").string(), &error)) std::abort();
        fs::create_directories(root / "data");
    }
    ~Package() { fs::remove_all(root); }
};

Package& package() {
    // Built on the first call and destroyed at normal exit, which removes the folder. Later boots
    // reuse the same packed files.
    static Package p;
    return p;
}

// Both callers create the Shell first. The paths are set before App::Init, and the package is
// built on first use here, outside the timed part.
void installPackage() {
    kelp::Log::SetStderrEnabled(false);
    kelp::Time::setFixedStepMode(0.02);
    kelp::Application::setPaths((package().root / "Assets").string(), (package().root / "package").string(),
                                (package().root / "data").string());
    Framework::App::Init(nullptr);
}

// Needs installPackage to have run; a single frame takes the host through to the script's first
// Update.
Lua* bootToFirstUpdate(Framework::Shell& world) {
    Lua* host = Lua::instance();
    world.Frame();
    return host;
}

} // namespace

static void BM_UpdateCall(benchmark::State& state) {
    Framework::Shell world;
    installPackage();
    Lua* host = bootToFirstUpdate(world);
    if (kelp::Log::ErrorCount() > 0) state.SkipWithError("the boot logged an error");
    // The script's Update as the host calls it each frame.
    auto update = host->environment().get<kelp::lua::LuaFunction>("Update");
    // Time and frame number are read once and repeated on each call, while the two deltas are read
    // again inside the loop and count towards its time.
    const float now = static_cast<float>(kelp::Time::realtimeSinceStartup());
    const int32_t frame = static_cast<int32_t>(kelp::Time::frameCount());
    long before = g_allocations.load();
    for (auto _ : state) update.call(now, frame, kelp::Time::deltaTime(), kelp::Time::unscaledDeltaTime());
    state.counters["cpp_allocs_per_call"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_UpdateCall)->Unit(benchmark::kNanosecond);

static void BM_BootToFirstUpdate(benchmark::State& state) {
    // Lives outside the loop so that the old Shell is torn down while timing is paused, before the
    // next one is built, and so that the last one is still alive for the check at the end.
    std::optional<Framework::Shell> world;
    for (auto _ : state) {
        state.PauseTiming();
        world.reset();
        world.emplace();
        installPackage();
        state.ResumeTiming();
        benchmark::DoNotOptimize(bootToFirstUpdate(*world));
    }
    // Also requires the host to report that its start finished, so a boot that stopped early
    // without logging is not taken for a fast one.
    if (kelp::Log::ErrorCount() > 0 || !Lua::instance()->initFinish()) state.SkipWithError("the boot logged an error");
}
BENCHMARK(BM_BootToFirstUpdate)->Unit(benchmark::kMillisecond);
