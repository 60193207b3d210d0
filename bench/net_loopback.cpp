// Loopback throughput of 1 KiB frames on 127.0.0.1. A sender thread writes pre-encoded frames as
// fast as the socket takes them. NetMessage: the game loop runs unthrottled (fixed-step frames)
// and every frame reaches a Lua callback. Plain: the same loop shape polls the socket once per
// frame and only counts the bytes. Target: NetMessage at least 0.8x plain, and no C++ heap
// allocation per frame (allocs_per_frame; Lua's own strings are not operator new). Each frame
// makes a 1 KiB Lua string: the VM's collector mode decides most of the cost. On a shared machine,
// run it on two cores of its own (the loop and the sender get one each) with the cases interleaved:
// nice -n -15 taskset -c A,B bench_net_loopback --benchmark_repetitions=9
// --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>

#include <optional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/lua/BindingRegistry.h"
#include "engine/lua/State.h"
#include "net/NetMessage.h"
#include "shell/Shell.h"
#include "support/AllocationCounter.h"

namespace {

constexpr size_t kFrameLen = 1024 + Net::FRAME_HEADER_LEN;
constexpr size_t kBatchFrames = 64;
constexpr int64_t kFramesPerRun = 64 * 1024;  // 64 MiB of payload

// Accepts one client and writes kFramesPerRun frames to it.
class Sender {
public:
    Sender() : m_acceptor(m_io, {asio::ip::make_address("127.0.0.1"), 0}) {
        m_batch.resize(kFrameLen * kBatchFrames);
        std::vector<uint8_t> payload(kFrameLen - Net::FRAME_HEADER_LEN, 'p');
        for (size_t i = 0; i < kBatchFrames; ++i)
            Net::EncodeFrame(m_batch.data() + i * kFrameLen, 9, static_cast<uint16_t>(i * 977), payload, Net::BuiltinPrivateKey());
        m_thread = std::thread([this] {
            asio::ip::tcp::socket socket(m_io);
            m_acceptor.accept(socket);
            for (int64_t sent = 0; sent < kFramesPerRun; sent += kBatchFrames) {
                asio::error_code ec;
                asio::write(socket, asio::buffer(m_batch), ec);
                if (ec) return;
            }
        });
    }
    ~Sender() { m_thread.join(); }
    int port() const { return m_acceptor.local_endpoint().port(); }

private:
    asio::io_context m_io;
    asio::ip::tcp::acceptor m_acceptor;
    std::vector<uint8_t> m_batch;
    std::thread m_thread;
};

void BM_LoopbackNetMessageToLua(benchmark::State& state) {
    int64_t frames = 0, allocations = 0, polls = 0;
    for (auto _ : state) {
        // A fresh world for each run, made and dropped outside the timing.
        state.PauseTiming();
        std::optional<Framework::Shell> world(std::in_place);
        kelp::Log::SetStderrEnabled(false);
        kelp::Time::setFixedStepMode(0.02);
        NetMessage::instance()->settings().localAddresses = [] { return std::vector<std::string>{}; };
        state.ResumeTiming();
        Sender sender;
        kelp::lua::State vm;
        kelp::lua::BindingRegistry::instance().openAll(vm);
        vm.run(std::string(state.range(0) ? "collectgarbage('generational')\n" : "") + "bytes, frames = 0, 0\n"
               "NetMessage.instance:ListenRecieve(function(code, data) frames = frames + 1; bytes = bytes + #data end)\n"
               "NetMessage.instance:Connect('127.0.0.1', " + std::to_string(sender.port()) + ", function(ok) assert(ok) end)",
               "@bench.lua");
        lua_State* L = vm.L();
        auto luaFrames = [&] {
            lua_getglobal(L, "frames");
            int64_t n = lua_tointeger(L, -1);
            lua_pop(L, 1);
            return n;
        };
        // The allocations of connecting are not per frame: count from the first frame on.
        while (luaFrames() == 0) world->Frame();
        long before = g_allocations.load();
        while (luaFrames() < kFramesPerRun) {
            world->Frame();
            ++polls;
        }
        allocations += g_allocations.load() - before;
        frames += luaFrames();
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(frames * static_cast<int64_t>(kFrameLen));
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["frames_per_poll"] = static_cast<double>(frames) / static_cast<double>(polls);
}
// Argument: the VM's collector, 0 incremental (the Lua default), 1 generational.
BENCHMARK(BM_LoopbackNetMessageToLua)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_LoopbackPlainPoll(benchmark::State& state) {
    std::vector<uint8_t> buffer(409600);
    int64_t bytes = 0;
    for (auto _ : state) {
        Sender sender;
        asio::io_context io;
        asio::ip::tcp::socket socket(io);
        socket.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(sender.port())});
        socket.non_blocking(true);
        const int64_t total = kFramesPerRun * static_cast<int64_t>(kFrameLen);
        int64_t got = 0;
        while (got < total) {
            asio::error_code ec;
            got += static_cast<int64_t>(socket.read_some(asio::buffer(buffer), ec));
            benchmark::DoNotOptimize(buffer.data());
        }
        bytes += got;
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_LoopbackPlainPoll)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
