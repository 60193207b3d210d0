// One AndroidSDK request into the Java test host in a real JVM: RewardVideoAdShow with one string
// argument, answered later from the host's own thread. Time on the calling thread per request
// (target: under 5 µs); the answers are delivered by frames outside the timed part.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "engine/java/JavaVm.h"
#include "sdk/AndroidSDK.h"
#include "sdk/SDKManager.h"
#include "shell/App.h"
#include "shell/Shell.h"

namespace {

// Starts the process's VM once; false (and the reason) without a JDK or the test host.
bool startVm(std::string& error) {
#ifdef KELP_JAVA_TEST_HOST
    if (kelp::JavaVm::Running()) return true;
    kelp::JavaVm::Options options;
    kelp::JavaVm::ParseHost(std::string(KELP_JAVA_TEST_HOST) + ":kelp.test.TestPlayer", options);
    return kelp::JavaVm::Start(options, error);
#else
    error = "built without the Java test host (no JDK)";
    return false;
#endif
}

void BM_AndroidRewardVideoAdShow(benchmark::State& state) {
    std::string error;
    if (!startVm(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Framework::Shell world;
    Framework::App::info()->setSdk("android");
    SDKManager::InstanceSDK();
    SDKManager* manager = SDKManager::instance();
    long callbacks = 0;
    auto callback = [&callbacks](const std::string&) { ++callbacks; };
    long requests = 0;
    for (auto _ : state) {
        manager->RewardVideoAdShow("bench", callback);
        if (++requests % 4096 == 0) {
            state.PauseTiming();
            world.Frame();
            state.ResumeTiming();
        }
    }
    // Let the last answers come in and be delivered.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    world.Frame();
    benchmark::DoNotOptimize(callbacks);
}
BENCHMARK(BM_AndroidRewardVideoAdShow)->Unit(benchmark::kMicrosecond);

} // namespace
