// A real HTTP (or HTTPS) server on 127.0.0.1 for the web tests, on Debian's cpp-httplib: a random
// port, a thread pool large enough for the concurrency tests, handlers set by each test. It
// counts the requests per path and stops in its destructor.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace kelp::test {

class WebServer {
public:
    // Plain HTTP.
    WebServer() : m_server(std::make_unique<httplib::Server>()) {}
    // HTTPS with this certificate and key (the server takes ownership of neither).
    WebServer(X509* cert, EVP_PKEY* key) : m_server(std::make_unique<httplib::SSLServer>(cert, key)) {}
    ~WebServer() { stop(); }

    httplib::Server& http() noexcept { return *m_server; }

    // Binds and serves; call after the handlers are set.
    void start() {
        m_server->new_task_queue = [] { return new httplib::ThreadPool(128); };
        // Threads wait this long on a kept-alive connection; stop() waits for them.
        m_server->set_keep_alive_timeout(1);
        // Headers and body go out in separate writes: without this they wait for delayed ACKs.
        m_server->set_tcp_nodelay(true);
        m_server->set_logger([this](const httplib::Request& req, const httplib::Response&) {
            std::lock_guard lock(m_mutex);
            ++m_hits[req.path];
            m_ports[req.path] = req.remote_port;
        });
        m_port = m_server->bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server->listen_after_bind(); });
        // stop() only ends a loop that runs already.
        for (int i = 0; i < 5000 && !m_server->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void stop() {
        if (!m_thread.joinable()) return;
        m_server->stop();
        m_thread.join();
    }

    std::string url(const std::string& path) const {
        return std::string(dynamic_cast<httplib::SSLServer*>(m_server.get()) ? "https" : "http") + "://127.0.0.1:" +
               std::to_string(m_port) + path;
    }
    // Requests answered on `path` so far.
    int hits(const std::string& path) {
        std::lock_guard lock(m_mutex);
        return m_hits[path];
    }
    // The client port of the last request on `path` (the same port means a reused connection).
    int clientPort(const std::string& path) {
        std::lock_guard lock(m_mutex);
        return m_ports[path];
    }

private:
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    std::mutex m_mutex;
    std::map<std::string, int> m_hits, m_ports;
};

} // namespace kelp::test
