// The shell side of the bridge without a JVM: an EditorSDK ad request answered before it returns,
// and one engine message posted from another thread and delivered to a receiver by a frame.
#include <benchmark/benchmark.h>

#include <thread>

#include "sdk/SDKManager.h"
#include "shell/App.h"
#include "shell/Shell.h"

namespace {

SDKManager* makeManager(const char* sdk) {
    Framework::App::info()->setSdk(sdk);
    SDKManager::InstanceSDK();
    return SDKManager::instance();
}

void BM_EditorRewardVideoAdShow(benchmark::State& state) {
    Framework::Shell world;
    SDKManager* manager = makeManager("editor");
    long answers = 0;
    for (auto _ : state) manager->RewardVideoAdShow("bench", [&answers](const std::string&) { ++answers; });
    benchmark::DoNotOptimize(answers);
}
BENCHMARK(BM_EditorRewardVideoAdShow);

// Per message: a host thread posts a batch, the next frame delivers it to the login receiver.
void BM_MessageDelivery(benchmark::State& state) {
    Framework::Shell world;
    const int batch = static_cast<int>(state.range(0));
    SDKManager* manager = makeManager("android");
    long answers = 0;
    manager->Login("bench", [&answers](const std::string&) { ++answers; });
    for (auto _ : state) {
        std::thread host([batch] {
            for (int i = 0; i < batch; ++i)
                kelp::MessageQueue::PostToWorld("SDKManager", "LoginComplete", "{\"ok\":true}");
        });
        host.join();
        world.Frame();
    }
    state.SetItemsProcessed(state.iterations() * batch);
    benchmark::DoNotOptimize(answers);
}
BENCHMARK(BM_MessageDelivery)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
