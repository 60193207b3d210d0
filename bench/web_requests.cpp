// Web requests in a game loop: 100 concurrent GETs of 10 KiB from a local server, polled once a
// frame at 60 frames per second. Reports the time until all are done and what one frame spent
// advancing them, as thread CPU time and wall clock (the target: under 0.5 s, no frame over 2 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

#include "WebServer.h"
#include "engine/net/WebRequest.h"
#include "engine/world/Engine.h"

namespace {

using Clock = std::chrono::steady_clock;

// CPU time of this thread: the frame's own work, whatever else the machine runs.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Round {
    double seconds = 0;
    int frames = 0;
    bool ok = true;
};

// Sends `count` GETs, then polls once per 60 fps frame until all are done; adds each frame's
// poll time (milliseconds) to `wall` and `cpu`.
Round runRound(const std::string& url, int count, size_t bodySize, std::vector<double>& wall, std::vector<double>& cpu) {
    const auto frame = std::chrono::microseconds(16667);
    auto start = Clock::now();
    std::vector<kelp::Ref<kelp::WebRequest>> requests;
    for (int i = 0; i < count; ++i) {
        requests.push_back(kelp::WebRequest::Get(url));
        requests.back()->setTimeout(10);
        requests.back()->SendWebRequest();
    }
    Round round;
    while (kelp::WebRequest::runningCount() > 0 && round.frames < 600) {
        auto frameStart = Clock::now();
        double cpuStart = threadCpuMs();
        kelp::WebRequest::PollAll();
        cpu.push_back(threadCpuMs() - cpuStart);
        wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count());
        ++round.frames;
        if (kelp::WebRequest::runningCount() > 0) std::this_thread::sleep_until(frameStart + frame);
    }
    round.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (auto& r : requests) round.ok = round.ok && r->error().empty() && r->data().size() == bodySize;
    return round;
}

double at(std::vector<double> v, double share) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(static_cast<double>(v.size()) * share))];
}

void BM_HundredConcurrentGets(benchmark::State& state) {
    kelp::Engine world;
    const int count = static_cast<int>(state.range(0));
    std::string body(10 * 1024, 'w');
    kelp::test::WebServer server;
    server.http().Get("/w", [&](const httplib::Request&, httplib::Response& res) { res.set_content(body, "text/plain"); });
    server.http().set_keep_alive_max_count(1000);
    server.start();
    server.http().set_keep_alive_timeout(5);
    std::vector<double> wall, cpu;
    // The test server's listen backlog is small, so a burst of new connections to it waits for
    // SYN retransmits: the connections are opened once, untimed, and kept alive.
    runRound(server.url("/w"), count, body.size(), wall, cpu);
    wall.clear();
    cpu.clear();
    double worst = 0;
    int worstFrames = 0;
    for (auto _ : state) {
        Round round = runRound(server.url("/w"), count, body.size(), wall, cpu);
        if (!round.ok) state.SkipWithError("a request failed");
        state.SetIterationTime(round.seconds);
        worst = std::max(worst, round.seconds);
        worstFrames = std::max(worstFrames, round.frames);
    }
    state.counters["worst_total_s"] = worst;
    state.counters["worst_frames"] = worstFrames;
    state.counters["poll_cpu_p99_ms"] = at(cpu, 0.99);
    state.counters["poll_cpu_max_ms"] = at(cpu, 1);
    state.counters["poll_wall_p50_ms"] = at(wall, 0.5);
    state.counters["poll_wall_max_ms"] = at(wall, 1);
}
BENCHMARK(BM_HundredConcurrentGets)->Arg(100)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
