// Fixtures for network tests on 127.0.0.1 only: NetTest is a scene with the network object (no
// local-address lookup, so sockets are IPv4) and bounded frame loops; FrameServerThread runs a
// `kelp netecho` server (echo or script) on a free port on its own thread; SilentPeer accepts
// one connection and never reads.
#pragma once

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "../shell/SceneFixture.h"
#include "net/NetMessage.h"
#include "tools/netecho/FrameServer.h"

using Bytes = std::vector<uint8_t>;

inline Bytes bytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

// The wire bytes of one frame under the built-in private key.
inline Bytes frameBytes(int32_t code, std::string_view payload, uint16_t key = 0x1234) {
    Bytes out(payload.size() + Net::FRAME_HEADER_LEN);
    Net::EncodeFrame(out.data(), code, key, std::span(reinterpret_cast<const uint8_t*>(payload.data()), payload.size()),
                     Net::BuiltinPrivateKey());
    return out;
}

inline std::string hex(const Bytes& b) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (uint8_t v : b) {
        out += digits[v >> 4];
        out += digits[v & 15];
    }
    return out;
}

class FrameServerThread {
public:
    // Echo mode without a script; otherwise the JSON steps.
    explicit FrameServerThread(const std::string& script = {}) : m_scripted(!script.empty()) {
        kelp::tools::FrameServer::Options options;
        options.port = 0;
        if (!script.empty()) {
            options.scripted = true;
            options.script = kelp::tools::ParseServerScript(script);
        }
        m_server = std::make_unique<kelp::tools::FrameServer>(options, m_out);
        m_thread = std::thread([this] { m_ok = m_server->Run(); });
    }
    ~FrameServerThread() { join(); }
    int port() const { return m_server->port(); }
    // Stops an echo server, or waits for the script to end (its steps have time limits); returns
    // what it printed.
    std::string join() {
        if (!m_scripted) m_server->Stop();
        if (m_thread.joinable()) m_thread.join();
        return m_out.str();
    }
    bool ok() const { return m_ok; }

private:
    bool m_scripted;
    std::ostringstream m_out;
    std::unique_ptr<kelp::tools::FrameServer> m_server;
    std::thread m_thread;
    bool m_ok = false;
};

class SilentPeer {
public:
    SilentPeer() : m_acceptor(m_io, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
        m_thread = std::thread([this] {
            asio::error_code ec;
            m_acceptor.accept(m_socket, ec);
        });
    }
    ~SilentPeer() {
        if (m_thread.joinable()) m_thread.join();
    }
    int port() const { return m_acceptor.local_endpoint().port(); }
    // Waits for the accept, then reads until the client closes; true when it did within 5 s.
    bool closedByClient() {
        m_thread.join();
        m_socket.non_blocking(true);
        uint8_t buf[4096];
        for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5); std::chrono::steady_clock::now() < end;) {
            asio::error_code ec;
            m_socket.read_some(asio::buffer(buf), ec);
            if (ec == asio::error::eof || ec == asio::error::connection_reset) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

private:
    asio::io_context m_io;
    asio::ip::tcp::acceptor m_acceptor;
    asio::ip::tcp::socket m_socket{m_io};
    std::thread m_thread;
};

class NetTest : public SceneFixture {
protected:
    struct Frame {
        int32_t code;
        std::string payload;
        int64_t frame;  // the runtime frame it was dispatched in
        bool operator==(const Frame& o) const { return code == o.code && payload == o.payload; }
    };

    void SetUp() override {
        SceneFixture::SetUp();
        net = NetMessage::instance();
        net->settings().localAddresses = [] { return std::vector<std::string>{}; };
        net->ListenRecieve([this](int32_t code, std::span<const uint8_t> p) {
            received.push_back({code, std::string(p.begin(), p.end()), frameCount});
        });
        net->SetExceptionAction([this] { ++exceptions; });
    }

    // Runs frames (1 ms of real time apart) until `done`, at most 5 s; returns done().
    bool runUntil(const std::function<bool()>& done) {
        for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
             !done() && std::chrono::steady_clock::now() < end;) {
            ++frameCount;
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Connects and waits for the outcome.
    std::optional<bool> connect(int port, const std::string& host = "127.0.0.1") {
        std::optional<bool> outcome;
        net->Connect(host, port, [&outcome](bool ok) { outcome = ok; });
        if (!runUntil([&] { return outcome.has_value(); })) net->DisConnect();
        return outcome;
    }
    bool logged(const std::string& prefix) {
        std::lock_guard lock(logMutex);
        for (const auto& l : lines)
            if (l.rfind(prefix, 0) == 0) return true;
        return false;
    }

    NetMessage* net = nullptr;
    std::vector<Frame> received;
    int exceptions = 0;
    int64_t frameCount = 0;
};
