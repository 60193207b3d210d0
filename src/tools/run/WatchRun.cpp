#include "tools/run/WatchRun.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <utility>

#include "tools/pack/PackCommand.h"
#include "tools/run/StopSignals.h"

extern char** environ;

namespace kelp::tools {
namespace {

namespace fs = std::filesystem;

using Snapshot = std::map<std::string, std::pair<fs::file_time_type, uintmax_t>>;

// Every file below `src` with its modification time and size.
Snapshot snapshot(const std::string& src) {
    Snapshot out;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(src, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        out[it->path().string()] = {it->last_write_time(ec), it->file_size(ec)};
    }
    return out;
}

// Ends the game: asks it with SIGTERM (it stops after its frame and tears its world down), and
// kills it when it has not ended within a few seconds (a script stuck in a loop).
void endGame(pid_t child) {
    constexpr int kGraceMs = 5000, kStepMs = 50;
    kill(child, SIGTERM);
    int waitStatus = 0;
    for (int waited = 0; waited < kGraceMs; waited += kStepMs) {
        if (waitpid(child, &waitStatus, WNOHANG) == child) return;
        usleep(kStepMs * 1000);
    }
    kill(child, SIGKILL);
    waitpid(child, &waitStatus, 0);
}

// Starts this program as `kelp run ARGS --assets FOLDER`; -1 when it cannot.
pid_t startGame(const std::vector<std::string>& args, const std::string& assets, const StopSignals& signals) {
    std::vector<std::string> all = {"kelp", "run"};
    all.insert(all.end(), args.begin(), args.end());
    all.push_back("--assets");
    all.push_back(assets);
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setsigmask(&attr, &signals.childMask());
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    int failed = posix_spawn(&pid, "/proc/self/exe", nullptr, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    return failed ? -1 : pid;
}

int statusOf(int waitStatus) { return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 1; }

} // namespace

int RunWatched(const std::string& src, const std::vector<std::string>& childArgs) {
    // Blocked in the watcher and waited for, so that a stop ends the game too.
    StopSignals signals({SIGINT, SIGTERM, SIGHUP});
    const fs::path base = fs::temp_directory_path() / ("kelp-watch-" + std::to_string(::getpid()));
    int generation = 0;
    auto packNext = [&](std::string& folder) {
        folder = (base / std::to_string(++generation)).string();
        // With --check: content the runtime would refuse keeps the running game.
        bool packed = RunPackCommand({src, folder, "--check"}) == 0;
        std::cout.flush();  // before the child writes to the same stream
        return packed;
    };
    Snapshot seen = snapshot(src);
    std::string folder;
    // A first pack that fails waits for a fix.
    while (!packNext(folder)) {
        std::fprintf(stderr, "kelp run --watch: fix the content of %s; waiting for a change\n", src.c_str());
        for (Snapshot now = seen; now == seen; now = snapshot(src))
            if (int stop = signals.take(300)) {
                std::error_code ec;
                fs::remove_all(base, ec);
                return 128 + stop;
            }
        seen = snapshot(src);
    }
    pid_t child = startGame(childArgs, folder, signals);
    if (child < 0) {
        std::fprintf(stderr, "kelp run --watch: cannot start the game\n");
        return 2;
    }
    int status = 0;
    for (;;) {
        int waitStatus = 0;
        if (waitpid(child, &waitStatus, WNOHANG) == child) {
            status = statusOf(waitStatus);
            break;
        }
        if (int stop = signals.take(300)) {
            endGame(child);
            status = 128 + stop;
            break;
        }
        Snapshot now = snapshot(src);
        if (now == seen) continue;
        seen = std::move(now);
        std::string next;
        if (!packNext(next)) {
            std::fprintf(stderr, "kelp run --watch: the game keeps running on the last good pack\n");
            continue;
        }
        std::fprintf(stderr, "kelp run --watch: %s changed; restarting the game\n", src.c_str());
        endGame(child);
        std::error_code ec;
        fs::remove_all(folder, ec);
        folder = next;
        child = startGame(childArgs, folder, signals);
        if (child < 0) {
            std::fprintf(stderr, "kelp run --watch: cannot start the game\n");
            status = 2;
            break;
        }
    }
    std::error_code ec;
    fs::remove_all(base, ec);
    return status;
}

} // namespace kelp::tools
