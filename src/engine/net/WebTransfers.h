// WebTransfers: the world's one libcurl multi handle every web request runs on, and the settings
// all requests share (body cap, certificate authorities). A world state: curl and TLS start with
// the first transfer, never before, and its end aborts the transfers still running. Perform()
// advances every transfer without blocking; the frame loop calls it once a frame, however many
// requests wait. Connections stay open between transfers (HTTP/1.1 keep-alive), so a later
// request to the same server reuses one; at most kMaxHostConnections run to one server at once,
// the others queue. Main thread only.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/net/CurlLibrary.h"

namespace kelp {

class WebRequest;

class WebTransfers {
public:
    // The live world's transfers, made on first use.
    static WebTransfers& instance();
    ~WebTransfers();
    WebTransfers(const WebTransfers&) = delete;
    WebTransfers& operator=(const WebTransfers&) = delete;

    // Advances every running transfer once and completes the finished ones.
    void Perform();
    // Blocks until `request` is done, advancing every transfer (synchronous loads). The
    // request's own time limit bounds the wait.
    void WaitFor(const WebRequest& request);

    size_t runningCount() const noexcept { return m_running.size(); }
    // Whether curl has been started (by the first transfer).
    bool started() const noexcept { return m_multi != nullptr; }

    // Largest response body kept; a larger one fails the request. Applies to later requests.
    size_t maxBodyBytes() const noexcept { return m_maxBodyBytes; }
    void setMaxBodyBytes(size_t bytes) noexcept { m_maxBodyBytes = bytes; }
    // PEM file of the certificate authorities https servers are checked against; empty (the
    // default) uses the system's store. Applies to later requests.
    const std::string& caFile() const noexcept { return m_caFile; }
    void setCaFile(std::string path) { m_caFile = std::move(path); }

    static constexpr size_t kDefaultMaxBodyBytes = 256u << 20;
    // Connections open at once to one server; more transfers queue for them.
    static constexpr long kMaxHostConnections = 8;

private:
    friend class WebRequest;
    friend class World;
    WebTransfers() = default;
    // libcurl, loaded on first use; null, with `error` set, when it cannot be loaded.
    const CurlLibrary* curl(std::string& error);
    // Adds the request's easy handle (starting curl when needed); false when curl cannot start.
    bool Add(WebRequest& request);
    void Remove(WebRequest& request);

    CurlLibrary m_curl;
    void* m_multi = nullptr;  // CURLM*
    std::vector<WebRequest*> m_running;
    size_t m_maxBodyBytes = kDefaultMaxBodyBytes;
    std::string m_caFile;
};

} // namespace kelp
