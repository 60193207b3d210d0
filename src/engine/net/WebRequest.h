// WebRequest: one HTTP(S) GET or POST, or a read of a file URL, carried out on the shared curl
// multi handle (WebTransfers) and advanced by the frame loop's WebRequest::PollAll. Owns its
// transfer and the downloaded bytes; a running transfer holds the request until it ends.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/graphics/Texture.h"
#include "engine/net/WebForm.h"

namespace kelp {

struct CurlLibrary;

class WebRequest : public Object {
    KELP_OBJECT(WebRequest, Object)
public:
    static Ref<WebRequest> Get(std::string url);
    static Ref<WebRequest> Post(std::string url, const WebForm& form);
    // A GET whose body is decoded as a PNG or JPEG image once it arrives (see texture()).
    static Ref<WebRequest> GetTexture(std::string url);
    // A request that reads as done at once with this outcome, without any transfer (a stand-in
    // reply, e.g. for tests); `asTexture` decodes `body` as an image on success.
    static Ref<WebRequest> Completed(std::string url, std::string error, std::vector<uint8_t> body, bool asTexture = false);

    ~WebRequest() override;

    const std::string& url() const noexcept { return m_url; }
    const std::string& method() const noexcept { return m_method; }

    // Seconds the whole transfer may take; 0 (the default) means no limit. Set before sending.
    int timeout() const noexcept { return m_timeout; }
    void setTimeout(int seconds) { m_timeout = seconds < 0 ? 0 : seconds; }

    // Starts the transfer (once). Only http, https and file URLs are allowed; redirects may lead
    // to http and https only, 8 at most.
    void SendWebRequest();
    // Whether it has ended (success or failure). Does not advance transfers.
    bool isDone() const noexcept { return m_done; }
    // Blocks until done, advancing every transfer (synchronous loads; see timeout()).
    void Wait();
    // Share of the body received, 0..1 (1 once done).
    float downloadProgress() const;
    uint64_t downloadedBytes() const noexcept { return m_body.size(); }

    // Empty on success; the transport's reason, or the status line for HTTP statuses of 400
    // and above ("HTTP/1.1 404 Not Found").
    const std::string& error() const noexcept { return m_error; }
    long responseCode() const noexcept { return m_responseCode; }
    const std::vector<uint8_t>& data() const noexcept { return m_body; }
    // The body as UTF-8 text, without a leading byte order mark.
    std::string text() const;
    // The decoded image of a texture request; none before it is done or when it failed.
    Texture* texture() const noexcept { return m_texture.get(); }

    // Stops the transfer; the request then reads as done with the error "Request aborted".
    void Abort();
    // Stops the transfer and frees what it holds.
    void Dispose();

    // Advances every running transfer and completes the finished ones (once a frame).
    static void PollAll();
    static size_t runningCount();

private:
    friend struct CurlCallbacks;
    friend class WebTransfers;
    WebRequest(std::string method, std::string url);
    void configure();
    void finish(int curlCode);
    void decodeTexture();
    void stopTransfer();

    std::string m_method, m_url;
    std::vector<uint8_t> m_postBody;
    std::string m_contentType;
    bool m_wantsTexture = false;
    int m_timeout = 0;
    size_t m_maxBody = 0;

    const CurlLibrary* m_curl = nullptr;   // the world's libcurl, once sent
    void* m_easy = nullptr;       // CURL*
    void* m_headerList = nullptr; // curl_slist*
    std::vector<char> m_curlError;
    bool m_sent = false, m_done = false, m_tooLarge = false;
    std::string m_error, m_statusLine;
    long m_responseCode = 0;
    uint64_t m_expected = 0;
    std::vector<uint8_t> m_body;
    Ref<Texture> m_texture;
};

} // namespace kelp
