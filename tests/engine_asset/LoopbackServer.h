// A small HTTP/1.1 server on 127.0.0.1 for the web request tests: one thread, one connection at
// a time, every wait bounded, answers from a handler. Stops in its destructor.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kelp::test {

struct HttpExchange {
    std::string method, path, body, contentType;
};

struct HttpReply {
    int status = 200;
    std::string body;
    int delayMs = 0;  // wait before answering
};

class LoopbackServer {
public:
    using Handler = std::function<HttpReply(const HttpExchange&)>;

    // No port is set, so bind() takes a free one from the kernel; getsockname() then reads back
    // the number that url() needs.
    explicit LoopbackServer(Handler handler) : m_handler(std::move(handler)) {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(m_listen, 8);
        socklen_t len = sizeof a;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
        // Started last, once the listening socket is ready; every member is already built when the
        // constructor body runs, including those declared after m_thread.
        m_thread = std::thread([this] { run(); });
    }
    ~LoopbackServer() {
        // run() ends only when it sees this flag, so it is set before the join. The socket is
        // closed after the join, when the thread no longer polls it.
        m_stop = true;
        m_thread.join();
        ::close(m_listen);
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    std::vector<HttpExchange> exchanges() {
        // The server thread appends to m_seen, so the caller gets a copy made under the lock.
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_seen;
    }

private:
    // Waits at most 50 ms for the socket to be readable.
    static bool readable(int fd) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, 50) > 0;
    }

    void run() {
        while (!m_stop) {
            // The short wait brings the loop back to m_stop even if no client ever connects.
            if (!readable(m_listen)) continue;
            int c = ::accept(m_listen, nullptr, nullptr);
            if (c >= 0) serve(c);
        }
    }

    void serve(int c) {
        std::string in;
        size_t headerEnd = std::string::npos, need = 0;
        // A silent client is dropped after 100 rounds of 50 ms, about 5 s; rounds that receive
        // data count too.
        for (int spins = 0; spins < 100 && !m_stop; ++spins) {
            if (!readable(c)) continue;
            char buf[4096];
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            in.append(buf, static_cast<size_t>(n));
            // Searches all bytes so far, so a separator split over two reads is still found.
            if (headerEnd == std::string::npos && (headerEnd = in.find("\r\n\r\n")) != std::string::npos) {
                size_t cl = lowerCopy(in.substr(0, headerEnd)).find("content-length:");
                // 15 is the length of "content-length:"; stoul skips the space after it.
                need = cl == std::string::npos ? 0 : std::stoul(in.substr(cl + 15));
            }
            if (headerEnd != std::string::npos && in.size() >= headerEnd + 4 + need) break;
        }
        if (headerEnd == std::string::npos) {
            ::close(c);
            return;
        }
        HttpExchange ex;
        // For "GET /hello HTTP/1.1", sp1 is 3 and sp2 is 10, so the path is the 6 characters from
        // index 4.
        size_t sp1 = in.find(' '), sp2 = in.find(' ', sp1 + 1);
        ex.method = in.substr(0, sp1);
        ex.path = in.substr(sp1 + 1, sp2 - sp1 - 1);
        ex.body = in.substr(headerEnd + 4);
        size_t ct = lowerCopy(in.substr(0, headerEnd)).find("content-type:");
        // 14 covers "content-type:" and one space.
        if (ct != std::string::npos) ex.contentType = in.substr(ct + 14, in.find("\r\n", ct) - ct - 14);
        HttpReply r = m_handler(ex);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Stored before the reply goes out, so a client that has its answer also finds its
            // exchange in exchanges().
            m_seen.push_back(ex);
        }
        // Sleeps in 10 ms steps so that the destructor need not wait out a long delay.
        for (int waited = 0; waited < r.delayMs && !m_stop; waited += 10) ::usleep(10000);
        std::string out = "HTTP/1.1 " + std::to_string(r.status) + (r.status < 400 ? " OK" : " Not Found") +
                          "\r\nContent-Length: " + std::to_string(r.body.size()) + "\r\nConnection: close\r\n\r\n" + r.body;
        ::send(c, out.data(), out.size(), MSG_NOSIGNAL);
        ::close(c);
    }

    static std::string lowerCopy(std::string s) {
        // tolower() is undefined for negative values, hence the unsigned cast.
        for (char& ch : s) ch = static_cast<char>(::tolower(static_cast<unsigned char>(ch)));
        return s;
    }

    Handler m_handler;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<HttpExchange> m_seen;
};

} // namespace kelp::test
