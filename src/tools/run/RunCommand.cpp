#include "tools/run/RunCommand.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/core/Log.h"
#include "engine/host/Application.h"
#include "shell/Shell.h"
#include "tools/run/ConfigFile.h"
#include "tools/run/RunOptions.h"
#include "tools/run/RunSession.h"
#include "tools/run/StopSignals.h"
#include "tools/run/WatchRun.h"

namespace fs = std::filesystem;

namespace kelp::tools {
namespace {

// An unset or empty variable falls through to the next choice, ending at the temp folder.
// XDG_DATA_HOME=/x gives /x/kelp.
std::string defaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/kelp";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/kelp";
    return (fs::temp_directory_path() / "kelp").string();
}

int fail(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    return 2;
}

// Sleeps the rest of a frame in real-time mode.
void pace(std::chrono::steady_clock::time_point frameStart) {
    int fps = Application::targetFrameRate();
    if (fps <= 0) fps = 60;
    // At 60 frames a second this adds 16666 microseconds. The deadline counts from the frame's
    // start, so time already spent is taken off and a late frame does not sleep.
    auto next = frameStart + std::chrono::microseconds(1000000 / fps);
    std::this_thread::sleep_until(next);
}

} // namespace

int RunCommand(const std::vector<std::string>& args) {
    for (auto& a : args)
        if (a == "--help" || a == "-h") {
            std::fputs(RunUsage(), stdout);
            return 0;
        }
    std::string error;
    auto parsed = ParseRunOptions(args, error);
    if (!parsed) {
        return fail(error + " (kelp run --help shows the usage)");
    }
    RunOptions opt = *parsed;
    if (!opt.watch.empty()) {
        if (!fs::is_directory(opt.watch)) return fail("kelp run: --watch: " + opt.watch + " is not a folder");
        std::vector<std::string> rest;
        for (size_t i = 0; i < args.size(); ++i)
            if (args[i] == "--watch") ++i;
            else rest.push_back(args[i]);
        return RunWatched(fs::absolute(opt.watch).string(), rest);
    }
    if (opt.assets.empty()) opt.assets = KELP_DEMO_ASSETS;
    if (opt.data.empty()) opt.data = defaultDataFolder();

    nlohmann::json config = nlohmann::json::object();
    if (!opt.config.empty()) {
        auto read = ReadConfigFile(opt.config, error);
        if (!read) return fail(error);
        config = std::move(*read);
    }

    std::error_code ec;
    if (!fs::is_directory(opt.assets, ec)) return fail("kelp run: asset folder " + opt.assets + " does not exist");
    fs::create_directories(opt.data, ec);
    if (!fs::is_directory(opt.data, ec)) return fail("kelp run: cannot create data folder " + opt.data);

    // A SIGTERM (the watch restarting the game) ends the run after its frame, like a quit.
    StopSignals stop({SIGTERM});
    // Torn down last: the scene first (scripts' Destroy runs), then the settings are flushed.
    Framework::Shell world;
    RunSession session(opt);
    if (!session.Start(config, error)) return fail(error);
    int stopped = 0;
    // Taking a signal is a system call and even the clock costs: back-to-back frames read the
    // clock every 16 frames and take signals at most once a millisecond.
    auto nextStopLook = std::chrono::steady_clock::time_point{};
    for (long frame = 1; opt.frames < 0 || frame <= opt.frames; ++frame) {
        // Real-time mode paces frames; a fixed step runs them back to back.
        const bool paced = opt.fixedDt <= 0;
        auto start = paced || frame % 16 == 1 ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
        if (start >= nextStopLook) {
            nextStopLook = start + std::chrono::milliseconds(1);
            if ((stopped = stop.take()) != 0) break;
        }
        if (!session.Frame(frame)) break;
        if (paced) pace(start);
    }
    session.Finish();
    if (stopped) return 128 + stopped;
    return session.ExitStatus();
}

} // namespace kelp::tools
