// WebRequest: one HTTP(S) GET or POST, or a read of a file URL, carried out by libcurl's multi
// interface and advanced by polling from the frame loop (PollAll, or any isDone() call). Owns
// its transfer and the downloaded bytes. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/graphics/Texture.h"
#include "engine/net/WebForm.h"

namespace kelp {

class WebRequest : public Object {
    KELP_OBJECT(WebRequest, Object)
public:
    static Ref<WebRequest> Get(std::string url);
    static Ref<WebRequest> Post(std::string url, const WebForm& form);
    // A GET whose body is decoded as a PNG image once it arrives (see texture()).
    static Ref<WebRequest> GetTexture(std::string url);

    ~WebRequest() override;

    const std::string& url() const noexcept { return m_url; }
    const std::string& method() const noexcept { return m_method; }

    // Seconds the whole transfer may take; 0 (the default) means no limit. Set before sending.
    int timeout() const noexcept { return m_timeout; }
    void setTimeout(int seconds) { m_timeout = seconds < 0 ? 0 : seconds; }

    // Starts the transfer (once). Only http, https and file URLs are allowed.
    void SendWebRequest();
    // Advances transfers, then tells whether this one has ended (success or failure).
    bool isDone();
    // Share of the body received, 0..1 (1 once done).
    float downloadProgress() const;
    uint64_t downloadedBytes() const noexcept { return m_body.size(); }

    // Empty on success; the transport's reason, or the status line for HTTP statuses of 400
    // and above ("HTTP/1.1 404 Not Found").
    const std::string& error() const noexcept { return m_error; }
    long responseCode() const noexcept { return m_responseCode; }
    const std::vector<uint8_t>& data() const noexcept { return m_body; }
    std::string text() const { return {m_body.begin(), m_body.end()}; }
    // The decoded image of a texture request; none before it is done or when it failed.
    Texture* texture() const noexcept { return m_texture.get(); }

    // Stops the transfer; the request then reads as done with the error "Request aborted".
    void Abort();
    // Stops the transfer and frees what it holds.
    void Dispose();

    // Advances every running transfer and completes the finished ones.
    static void PollAll();
    static size_t runningCount();

private:
    friend struct CurlCallbacks;
    WebRequest(std::string method, std::string url);
    void finish(int curlCode);
    void stopTransfer();

    std::string m_method, m_url;
    std::vector<uint8_t> m_postBody;
    std::string m_contentType;
    bool m_wantsTexture = false;
    int m_timeout = 0;

    void* m_easy = nullptr;       // CURL*
    void* m_headerList = nullptr; // curl_slist*
    bool m_sent = false, m_done = false, m_tooLarge = false;
    std::string m_error, m_statusLine;
    long m_responseCode = 0;
    uint64_t m_expected = 0;
    std::vector<uint8_t> m_body;
    Ref<Texture> m_texture;
};

} // namespace kelp
