// Web requests in a game loop: 100 concurrent GETs of 10 KiB from a local server, polled once a
// frame at 60 frames per second. Reports the time until all are done and the longest time one
// frame spent advancing them (the target: under 0.5 s, no frame over 2 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "WebServer.h"
#include "engine/net/WebRequest.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_HundredConcurrentGets(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::string body(10 * 1024, 'w');
    kelp::test::WebServer server;
    server.http().Get("/w", [&](const httplib::Request&, httplib::Response& res) { res.set_content(body, "text/plain"); });
    server.start();
    const auto frame = std::chrono::microseconds(16667);
    double worstPoll = 0, worstTotal = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        std::vector<kelp::Ref<kelp::WebRequest>> requests;
        for (int i = 0; i < count; ++i) {
            requests.push_back(kelp::WebRequest::Get(server.url("/w")));
            requests.back()->setTimeout(10);
            requests.back()->SendWebRequest();
        }
        int frames = 0;
        while (kelp::WebRequest::runningCount() > 0 && frames < 600) {
            auto frameStart = Clock::now();
            kelp::WebRequest::PollAll();
            worstPoll = std::max(worstPoll, std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count());
            ++frames;
            if (kelp::WebRequest::runningCount() > 0) std::this_thread::sleep_until(frameStart + frame);
        }
        double total = std::chrono::duration<double>(Clock::now() - start).count();
        worstTotal = std::max(worstTotal, total);
        state.SetIterationTime(total);
        for (auto& r : requests)
            if (!r->error().empty() || r->data().size() != body.size()) state.SkipWithError(r->error().c_str());
    }
    state.counters["worst_poll_ms"] = worstPoll;
    state.counters["worst_total_s"] = worstTotal;
}
BENCHMARK(BM_HundredConcurrentGets)->Arg(100)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
