/*
 * Runs one TCP connection attempt at a time, from socket setup to shutdown. ConnectAsync opens the
 * socket and starts a worker thread for the connect completion, which writes the outcome into
 * Shared and then sets finished. Until that flag is seen the socket belongs to the worker;
 * connected() checks it and joins the worker, which is why ReceiveAsync and Send call connected()
 * before touching the socket. A hard error in either marks the attempt broken and ends in Fail,
 * and connected() then stays false until a new attempt succeeds.
 */
#include "net/MessageBase.h"

#include <poll.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ip/v6_only.hpp>
#include <asio/post.hpp>

#include "engine/core/Log.h"

// The state the worker thread writes: the outcome of the current attempt, under `lock`.
struct MessageBase::Shared {
    // Recursive because the receive poll holds it while handlers run, and a handler may call Close
    // or ConnectAsync, which lock it again on the same thread.
    mutable std::recursive_mutex lock;
    bool messageState = false;
    bool connectResult = false;
    bool outcomeWaiting = false;
    // Bumped by every new attempt and by abandoning one; a completion of an older one is ignored.
    uint64_t generation = 0;
};

// One connection attempt: its socket, and the worker thread that runs the connect completion.
struct MessageBase::Attempt {
    asio::io_context io;
    // Must stay declared after io: members are destroyed in reverse order, and the socket has to
    // go before its context.
    asio::ip::tcp::socket socket{io};
    std::thread worker;
    // The completion has run: from here on only the main thread uses the socket.
    std::atomic<bool> finished{false};
    std::atomic<bool> succeeded{false};
    // A read or send failed: the socket no longer reports itself connected.
    bool broken = false;
};

// The completion holds its own reference to Shared, so it can still take the lock after this
// object is gone.
MessageBase::MessageBase(Net::NetSettings settings)
    : m_settings(std::move(settings)), m_shared(std::make_shared<Shared>()) {}

// Destroying a joinable std::thread ends the program, so Close has to join or detach the worker
// first.
MessageBase::~MessageBase() { Close(); }

std::recursive_mutex& MessageBase::lock() const noexcept { return m_shared->lock; }

bool MessageBase::connected() {
    if (!m_attempt || !m_attempt->finished.load(std::memory_order_acquire)) return false;
    Settle();
    return m_attempt->socket.is_open() && !m_attempt->broken && messageState();
}

bool MessageBase::messageState() const {
    std::lock_guard guard(m_shared->lock);
    return m_shared->messageState;
}

void MessageBase::setMessageState(bool state) {
    std::lock_guard guard(m_shared->lock);
    m_shared->messageState = state;
}

bool MessageBase::connectResult() const {
    std::lock_guard guard(m_shared->lock);
    return m_shared->connectResult;
}

void MessageBase::setConnectResult(bool result) {
    std::lock_guard guard(m_shared->lock);
    m_shared->connectResult = result;
}

MessageBase::ConnectCallback MessageBase::connectCallBack() const {
    std::lock_guard guard(m_shared->lock);
    return m_shared->outcomeWaiting ? m_connectCallBack : ConnectCallback();
}

void MessageBase::setConnectCallBack(ConnectCallback callback) {
    std::lock_guard guard(m_shared->lock);
    m_connectCallBack = std::move(callback);
    m_shared->outcomeWaiting = static_cast<bool>(m_connectCallBack);
}

// Clearing the flag and emptying the slot under one lock hands out each outcome at most once.
MessageBase::ConnectCallback MessageBase::TakeConnectCallBack() {
    std::lock_guard guard(m_shared->lock);
    if (!m_shared->outcomeWaiting) return {};
    m_shared->outcomeWaiting = false;
    return std::exchange(m_connectCallBack, {});
}

void MessageBase::ExceptionActionTest() {
    if (!m_exceptionAction) return;
    // The copy keeps the running callback alive if it replaces itself through SetExceptionAction.
    ExceptionAction action = m_exceptionAction;
    action();
}

void MessageBase::ConnectAsync(const std::string& ip, int port, ConnectCallback connectCallBack) {
    {
        std::lock_guard guard(m_shared->lock);
        m_shared->messageState = false;
        m_shared->outcomeWaiting = false;
        // Bumped before the old attempt is closed, so a completion still in flight no longer
        // matches and cannot overwrite the values just reset.
        ++m_shared->generation;
        m_connectCallBack = {};
    }
    Disconnect();
    m_ip = ip;
    m_port = port;
    try {
        // Checked on the int because the cast to unsigned short below would wrap 65536 to port 0.
        if (port < 0 || port > 65535) throw std::invalid_argument("port " + std::to_string(port) + " is not 0..65535");
        asio::ip::address address = asio::ip::make_address(ip);
        bool v6 = false;
        std::vector<std::string> local = m_settings.localAddresses ? m_settings.localAddresses() : std::vector<std::string>{};
        if (!local.empty()) {
            kelp::Log::Info("IPAddress: " + local.front());
            v6 = std::count(local.front().begin(), local.front().end(), ':') == 4;
        }
        // A dual-stack IPv6 socket reaches an IPv4 server through its mapped address.
        if (v6 && address.is_v4()) address = asio::ip::make_address_v6(asio::ip::v4_mapped, address.to_v4());
        asio::ip::tcp::endpoint endPoint(address, static_cast<unsigned short>(port));

        auto attempt = std::make_shared<Attempt>();
        attempt->socket.open(v6 ? asio::ip::tcp::v6() : asio::ip::tcp::v4());
        if (v6) attempt->socket.set_option(asio::ip::v6_only(false));
        attempt->socket.set_option(asio::socket_base::send_buffer_size(SOCKET_SEND_BUFFER_LEN));
        attempt->socket.set_option(asio::socket_base::receive_buffer_size(SOCKET_RECV_BUFFER_LEN));
        attempt->socket.non_blocking(true);
        m_receiveBuffer.Clear();
        m_connectCallBack = std::move(connectCallBack);
        m_attempt = attempt;
        // The generation is captured by value and compared when the connect ends. The attempt goes
        // in as a raw pointer: its own io holds this handler, so a shared_ptr here would form a
        // cycle, and the worker's lambda already keeps the attempt alive.
        attempt->socket.async_connect(endPoint, [shared = m_shared, generation = m_shared->generation,
                                                 a = attempt.get()](const asio::error_code& ec) {
            {
                std::lock_guard guard(shared->lock);
                if (shared->generation == generation) {
                    shared->connectResult = !ec;
                    shared->messageState = !ec;
                    shared->outcomeWaiting = true;
                }
            }
            a->succeeded.store(!ec, std::memory_order_relaxed);
            a->finished.store(true, std::memory_order_release);
        });
        // Started after async_connect, because run() returns at once when no work is pending.
        attempt->worker = std::thread([attempt] { attempt->io.run(); });
    } catch (const std::exception& e) {
        // A bad port, a malformed address or a socket error becomes a false outcome that waits for
        // the main thread like any other, so the caller needs no second error path.
        kelp::Log::Error(e.what());
        m_attempt.reset();
        std::lock_guard guard(m_shared->lock);
        if (connectCallBack) m_connectCallBack = std::move(connectCallBack);
        m_shared->connectResult = false;
        m_shared->outcomeWaiting = static_cast<bool>(m_connectCallBack);
    }
}

void MessageBase::Settle() {
    if (m_attempt && m_attempt->worker.joinable() && m_attempt->finished.load(std::memory_order_acquire))
        m_attempt->worker.join();
}

void MessageBase::ReceiveAsync() {
    if (!connected() || m_receiveBuffer.space() == 0) return;
    asio::error_code ec;
    size_t got = m_attempt->socket.read_some(asio::buffer(m_receiveBuffer.tail(), m_receiveBuffer.space()), ec);
    // Nothing waiting, or the peer's orderly close: the read side does not notice either.
    if (ec == asio::error::would_block || ec == asio::error::try_again || ec == asio::error::eof) return;
    if (ec) {
        m_attempt->broken = true;
        Fail("Receive: " + ec.message());
        return;
    }
    m_receiveBuffer.Commit(got);
}

void MessageBase::Send(std::span<const uint8_t> msg) {
    if (!connected()) {
        kelp::Log::Error("net connected state == False");
        return;
    }
    auto& socket = m_attempt->socket;
    // One deadline covers the whole frame; partial writes do not extend it.
    const auto deadline = std::chrono::steady_clock::now() + m_settings.sendTimeout;
    size_t sent = 0;
    while (sent < msg.size()) {
        asio::error_code ec;
        sent += socket.write_some(asio::buffer(msg.data() + sent, msg.size() - sent), ec);
        if (ec == asio::error::would_block || ec == asio::error::try_again) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                // Part of the frame may be on the wire: the stream cannot carry another frame.
                m_attempt->broken = true;
                Fail("Send: timed out after " + std::to_string(m_settings.sendTimeout.count()) + " ms with " +
                     std::to_string(sent) + " of " + std::to_string(msg.size()) + " bytes sent");
                return;
            }
            // Waits for room instead of spinning, at most 1000 ms at a time, before the loop
            // writes again. With 2500 ms left and a peer that reads nothing, the waits are about
            // 1000, 1000 and 500 ms before the timeout.
            pollfd p{socket.native_handle(), POLLOUT, 0};
            ::poll(&p, 1, static_cast<int>(std::min<int64_t>(left.count(), 1000)));
        } else if (ec) {
            m_attempt->broken = true;
            Fail("Send: " + ec.message());
            return;
        }
    }
}

void MessageBase::Close() {
    setMessageState(false);
    // Emptying the member first makes a repeated Close return early.
    std::shared_ptr<Attempt> attempt = std::move(m_attempt);
    if (!attempt) return;
    try {
        if (attempt->finished.load(std::memory_order_acquire)) {
            if (attempt->worker.joinable()) attempt->worker.join();
            if (attempt->succeeded.load(std::memory_order_relaxed) && !attempt->broken) {
                asio::error_code ec;
                attempt->socket.shutdown(asio::socket_base::shutdown_both, ec);
                // A peer already gone has nothing left to shut down.
                if (ec && ec != asio::error::not_connected) throw asio::system_error(ec);
            }
            attempt->socket.close();
        } else if (attempt->worker.joinable()) {
            // Abandon the pending connect: its completion must change nothing here.
            {
                std::lock_guard guard(m_shared->lock);
                ++m_shared->generation;
            }
            // The worker may be using the socket, so the close is queued to run on its thread. It
            // cancels the pending connect, which lets run() finish.
            asio::post(attempt->io, [a = attempt.get()] {
                asio::error_code ignored;
                a->socket.close(ignored);
            });
            // Detached so that Close does not wait for the connect; the worker's reference frees
            // the attempt when it ends.
            attempt->worker.detach();
        }
    } catch (const std::exception& e) {
        kelp::Log::Error(std::string("Close: ") + e.what());
    }
}

void MessageBase::Disconnect() {
    if (m_attempt) kelp::Log::Info("Disconnect");
    Close();
}

// Callers return right after this, because the exception callback may close or replace the attempt
// they were using.
void MessageBase::Fail(std::string_view error) {
    kelp::Log::Error(error);
    ExceptionActionTest();
}
