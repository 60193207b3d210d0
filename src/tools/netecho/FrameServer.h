// FrameServer: the development frame server behind `kelp netecho`. Listens on one address and
// serves one connection at a time in the network's framing: by default it echoes every frame
// back under the same code with a new per-frame key and prints one line per frame; with a
// script it plays the steps on the first connection and ends. Runs on the calling thread;
// Stop() may be called from any thread.
#pragma once

#include <atomic>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "net/FrameCodec.h"
#include "tools/netecho/ServerScript.h"

namespace kelp::tools {

class FrameServer {
public:
    struct Options {
        std::string host = "127.0.0.1";
        int port = 7001;  // 0 picks a free port
        Net::PrivateKey privateKey = Net::BuiltinPrivateKey();
        bool scripted = false;
        std::vector<ServerStep> script;
    };

    // Binds and listens; throws std::exception when it cannot.
    FrameServer(Options options, std::ostream& out);
    ~FrameServer();

    int port() const noexcept;
    // Serves until Stop(), or in script mode until the script's connection ends. False when an
    // expected frame did not come or did not match.
    bool Run();
    void Stop() noexcept { m_stop = true; }

private:
    class Connection;
    bool Play(Connection& connection);
    void Echo(Connection& connection, int count);

    struct Listener;
    Options m_options;
    std::ostream& m_out;
    std::unique_ptr<Listener> m_listener;
    std::atomic<bool> m_stop{false};
};

} // namespace kelp::tools
