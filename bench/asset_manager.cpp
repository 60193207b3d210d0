// Asset manager benchmarks: the idle tick with maxLoader loading entries and waiting handles
// (nothing completing; allocations counted), and an asynchronous load of a 200-archive
// dependency chain (ticks and time).
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "asset/AssetManager.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/Runtime.h"
#include "io/Manifest.h"
#include "shell/App.h"
#include "support/AllocationCounter.h"
#include "support/ShellFolders.h"
#include "tools/pack/ZipWriter.h"

namespace {

using Framework::OstraAsset::AssetManager;
using Framework::OstraAsset::AsyncAsset;

// A loopback listener that accepts connections into its backlog and never answers.
struct SilentServer {
    int fd = -1;
    int port = 0;
    // The port in the zeroed address stays 0, so bind picks a free one and getsockname, which must
    // come after it, tells which. The kernel completes connections into the backlog of 16 without
    // an accept call, so six clients connect and then wait for an answer.
    SilentServer() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd, 16);
        socklen_t len = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        // The port comes back in network byte order; the URL text needs it in host order.
        port = ntohs(a.sin_port);
    }
    ~SilentServer() { ::close(fd); }
};

// The server is declared before the handles and after the fixture, so on return the handles go
// first, then the socket closes, then the fixture is torn down.
void BM_IdleTick(benchmark::State& state) {
    kelp::bench::ShellFolders fixture("assets");
    SilentServer server;
    AssetManager& m = *AssetManager::instance();
    std::vector<kelp::Ref<AsyncAsset>> handles;
    // Six raw reads that never finish, each with one waiting handle.
    for (int i = 0; i < 6; ++i)
        handles.push_back(m.FileAssetAsyncLoad("http://127.0.0.1:" + std::to_string(server.port) + "/f" +
                                                   std::to_string(i), nullptr));
    // Starts the reads; the frame loop's poll of web requests sends them.
    for (int i = 0; i < 3; ++i) {
        m.Tick();
        kelp::WebRequest::PollAll();
    }
    // Read after the start-up rounds, so what starting the six reads allocates stays out of the
    // average.
    int64_t before = g_allocations.load();
    for (auto _ : state) m.Tick();
    state.counters["allocs/tick"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations()));
    // Both lists must still hold all six entries. A read that finished or failed would make some
    // of the measured ticks more than idle ones.
    if (m.GetAllLoading().size() != 6 || m.asyncLoading().size() != 6) state.SkipWithError("something completed");
    m.UnloadAsset(true);
}
BENCHMARK(BM_IdleTick);

// Each manifest entry names the one before it as its dependency: a199 needs a198, and so on down
// to a0, which has none. Asking for a199 therefore brings in all 200 archives.
void BM_DependencyChain200(benchmark::State& state) {
    kelp::bench::ShellFolders fixture("assets");
    constexpr int kCount = 200;
    // Every archive is written from this one buffer, passed by pointer, so it must outlive the
    // WriteZip calls.
    std::vector<uint8_t> bytes(64, 'x');
    std::filesystem::create_directories(fixture.root / "streaming" / "chain");
    for (int i = 0; i < kCount; ++i) {
        std::string name = "chain/a" + std::to_string(i) + ".ostra3d";
        std::string error;
        kelp::tools::WriteZip((fixture.root / "streaming" / name).string(),
                              {{"assets/res/chain/a" + std::to_string(i) + ".txt", &bytes}}, &error);
        auto entry = std::make_shared<Framework::IO::Manifest>();
        entry->setName(name);
        if (i > 0) entry->setDependencies({"chain/a" + std::to_string(i - 1) + ".ostra3d"});
        Framework::App::manifest()->Add(entry);
    }
    AssetManager& m = *AssetManager::instance();
    int64_t ticks = 0;
    for (auto _ : state) {
        bool done = false;
        auto h = m.AssetBundleAsyncLoad("chain/a199.ostra3d",
                                        [&](bool ok, const kelp::Ref<AsyncAsset>&) { done = ok; });
        int64_t n = 0;
        // The callback stores ok, so a failed load leaves done false just as a stalled one does;
        // the limit of 1000 ticks ends the loop in both cases.
        while (!done && n < 1000) {
            m.Tick();
            ++n;
        }
        // Overwritten each round, so the counter shows the ticks of the last load, not a sum.
        ticks = n;
        if (!done) state.SkipWithError("the chain did not complete");
        // Unloading is part of the timed round. Without it the next load would find the chain
        // already complete and measure nothing, which is why the check below wants the complete
        // list empty.
        m.UnloadAsset(h.get(), true);
        if (!m.GetAllComplete().empty()) state.SkipWithError("the chain was not released");
    }
    state.counters["ticks"] = static_cast<double>(ticks);
}
BENCHMARK(BM_DependencyChain200)->Unit(benchmark::kMillisecond);

} // namespace
