#include "tools/netecho/FrameServer.h"

#include <poll.h>

#include <chrono>
#include <deque>
#include <random>
#include <thread>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>

#include "engine/core/Hex.h"
#include "net/ReceiveBuffer.h"

namespace kelp::tools {
namespace {

constexpr int kSliceMs = 50;

bool waitFor(int fd, short events, int ms) {
    pollfd p{fd, events, 0};
    return ::poll(&p, 1, ms) > 0;
}

// A payload as text when it is printable, otherwise as hex; at most 64 bytes.
std::string describe(std::span<const uint8_t> payload) {
    bool printable = true;
    for (uint8_t b : payload) printable = printable && b >= 0x20 && b < 0x7F;
    std::span<const uint8_t> shown = payload.first(std::min<size_t>(payload.size(), 64));
    std::string out;
    if (printable) {
        out = "\"" + std::string(shown.begin(), shown.end()) + "\"";
    } else {
        out = kelp::ToHex(shown);
    }
    if (shown.size() < payload.size()) out += "...";
    return out;
}

} // namespace

struct FrameServer::Listener {
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor{io};
    std::mt19937 random{std::random_device{}()};
};

// One accepted client: reads whole frames, writes bytes.
class FrameServer::Connection {
public:
    struct Frame {
        int32_t code = 0;
        std::vector<uint8_t> payload;
    };

    Connection(asio::ip::tcp::socket socket, Net::PrivateKey key, const std::atomic<bool>& stop)
        : m_socket(std::move(socket)), m_key(key), m_stop(stop) {
        m_socket.non_blocking(true);
    }

    bool open() const { return m_open || !m_frames.empty(); }

    // The next frame within `timeoutMs`; none when the time ran out, the peer closed, or it sent
    // a length that can never be a frame.
    std::optional<Frame> Next(int timeoutMs) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!m_stop) {
            auto result = m_buffer.Consume([&](std::span<uint8_t> bytes) {
                Net::FrameHeader header = Net::DecodeHeader(bytes.data(), m_key);
                auto payload = bytes.subspan(Net::FRAME_HEADER_LEN);
                Net::XorBytes(payload.data(), payload.size(), header.mask);
                m_frames.push_back(Frame{header.code, {payload.begin(), payload.end()}});
            });
            if (!result.ok) {
                m_error = "frame length " + std::to_string(result.badLength) + " is outside 8.." +
                          std::to_string(Net::FRAME_MAX_LEN);
                m_open = false;
            }
            if (!m_frames.empty()) {
                Frame frame = std::move(m_frames.front());
                m_frames.pop_front();
                return frame;
            }
            if (!m_open || std::chrono::steady_clock::now() >= deadline) break;
            if (!waitFor(m_socket.native_handle(), POLLIN, kSliceMs)) continue;
            asio::error_code ec;
            size_t got = m_socket.read_some(asio::buffer(m_buffer.tail(), m_buffer.space()), ec);
            if (ec && ec != asio::error::would_block && ec != asio::error::try_again) {
                m_error = ec == asio::error::eof ? "" : ec.message();
                m_open = false;
            } else {
                m_buffer.Commit(got);
            }
        }
        return std::nullopt;
    }
    const std::string& error() const { return m_error; }

    void Write(std::span<const uint8_t> bytes) {
        m_socket.non_blocking(false);
        asio::error_code ec;
        asio::write(m_socket, asio::buffer(bytes.data(), bytes.size()), ec);
        m_socket.non_blocking(true);
        if (ec) {
            m_error = ec.message();
            m_open = false;
        }
    }

    std::vector<uint8_t> Encode(int32_t code, std::span<const uint8_t> payload, uint16_t key) const {
        std::vector<uint8_t> frame(payload.size() + Net::FRAME_HEADER_LEN);
        Net::EncodeFrame(frame.data(), code, key, payload, m_key);
        return frame;
    }

    void Close() {
        asio::error_code ignored;
        m_socket.shutdown(asio::socket_base::shutdown_both, ignored);
        m_socket.close(ignored);
        m_open = false;
    }

private:
    asio::ip::tcp::socket m_socket;
    Net::PrivateKey m_key;
    const std::atomic<bool>& m_stop;
    Net::ReceiveBuffer m_buffer;
    std::deque<Frame> m_frames;
    bool m_open = true;
    std::string m_error;
};

FrameServer::FrameServer(Options options, std::ostream& out)
    : m_options(std::move(options)), m_out(out), m_listener(std::make_unique<Listener>()) {
    asio::ip::tcp::endpoint endpoint(asio::ip::make_address(m_options.host), static_cast<unsigned short>(m_options.port));
    auto& acceptor = m_listener->acceptor;
    acceptor.open(endpoint.protocol());
    acceptor.set_option(asio::socket_base::reuse_address(true));
    acceptor.bind(endpoint);
    acceptor.listen();
    acceptor.non_blocking(true);
}

FrameServer::~FrameServer() = default;

int FrameServer::port() const noexcept { return m_listener->acceptor.local_endpoint().port(); }

bool FrameServer::Run() {
    m_out << "netecho: listening on " << m_options.host << ":" << port() << std::endl;
    while (!m_stop) {
        if (!waitFor(m_listener->acceptor.native_handle(), POLLIN, kSliceMs)) continue;
        asio::error_code ec;
        asio::ip::tcp::socket socket(m_listener->io);
        m_listener->acceptor.accept(socket, ec);
        if (ec) continue;
        auto peer = socket.remote_endpoint(ec);
        m_out << "netecho: connection from " << peer.address().to_string() << ":" << peer.port() << std::endl;
        Connection connection(std::move(socket), m_options.privateKey, m_stop);
        if (m_options.scripted) return Play(connection);
        Echo(connection, -1);
        m_out << "netecho: connection closed" << (connection.error().empty() ? "" : ": " + connection.error()) << std::endl;
    }
    return true;
}

void FrameServer::Echo(Connection& connection, int count) {
    for (int n = 0; (count < 0 || n < count) && connection.open() && !m_stop;) {
        auto frame = connection.Next(kSliceMs);
        if (!frame) continue;
        ++n;
        m_out << "frame code=" << frame->code << " bytes=" << frame->payload.size() << " payload=" << describe(frame->payload)
              << std::endl;
        connection.Write(connection.Encode(frame->code, frame->payload, static_cast<uint16_t>(m_listener->random())));
    }
}

bool FrameServer::Play(Connection& connection) {
    bool ok = true;
    auto key = [&](const ServerStep& s) { return s.key ? *s.key : static_cast<uint16_t>(m_listener->random()); };
    for (const ServerStep& step : m_options.script) {
        if (!connection.open() || m_stop) break;
        switch (step.op) {
        case ServerStep::Op::Send:
            connection.Write(connection.Encode(step.code, *step.payload, key(step)));
            break;
        case ServerStep::Op::Raw:
            connection.Write(*step.payload);
            break;
        case ServerStep::Op::Split: {
            std::vector<uint8_t> frame = connection.Encode(step.code, *step.payload, key(step));
            size_t from = 0;
            for (size_t cut : step.cuts) {
                cut = std::min(cut, frame.size());
                if (cut <= from) continue;
                connection.Write(std::span(frame).subspan(from, cut - from));
                from = cut;
                std::this_thread::sleep_for(std::chrono::milliseconds(step.delayMs));
            }
            connection.Write(std::span(frame).subspan(from));
            break;
        }
        case ServerStep::Op::Expect: {
            auto frame = connection.Next(step.delayMs);
            bool match = frame && (!step.expectCode || frame->code == *step.expectCode) &&
                         (!step.payload || frame->payload == *step.payload);
            if (frame)
                m_out << "frame code=" << frame->code << " bytes=" << frame->payload.size()
                      << " payload=" << describe(frame->payload) << std::endl;
            if (!match) {
                m_out << "netecho: expected frame " << (frame ? "does not match" : "did not come")
                      << (connection.error().empty() ? "" : ": " + connection.error()) << std::endl;
                ok = false;
            }
            break;
        }
        case ServerStep::Op::Echo:
            Echo(connection, step.count);
            break;
        case ServerStep::Op::Sleep:
            std::this_thread::sleep_for(std::chrono::milliseconds(step.delayMs));
            break;
        case ServerStep::Op::Close:
            connection.Close();
            break;
        }
    }
    connection.Close();
    m_out << "netecho: script " << (ok ? "done" : "failed") << std::endl;
    return ok;
}

} // namespace kelp::tools
