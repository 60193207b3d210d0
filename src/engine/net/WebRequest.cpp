/*
 * Runs one web request through libcurl. SendWebRequest sets up an easy handle and hands it to
 * WebTransfers; during the transfer the callbacks gather the body, status line and expected size,
 * and finish() turns the outcome into an error text or a texture. m_sent and m_done mark the
 * stages, and once a transfer runs, a non-null m_easy means that it holds a reference to the
 * request. finish, Abort and Dispose end in stopTransfer, which gives that reference back.
 */
#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/graphics/ImageDecoder.h"
#include "engine/net/WebTransfers.h"

namespace kelp {

struct CurlCallbacks {
    // A chunk that would pass the cap is refused whole: with a cap of 100 and 90 bytes held, 20
    // more return 0 and the body stays at 90. m_tooLarge lets finish() tell this from other write
    // errors.
    static size_t write(char* data, size_t size, size_t count, void* user) {
        auto* r = static_cast<WebRequest*>(user);
        size_t n = size * count;
        if (r->m_body.size() + n > r->m_maxBody) {
            r->m_tooLarge = true;
            return 0;  // ends the transfer with a write error
        }
        r->m_body.insert(r->m_body.end(), data, data + n);
        return n;
    }
    static size_t header(char* data, size_t size, size_t count, void* user) {
        auto* r = static_cast<WebRequest*>(user);
        size_t n = size * count;
        std::string line(data, n);
        // curl calls this once per header line. After a redirect the later status line replaces
        // the earlier one, so the text kept is that of the last response.
        if (line.rfind("HTTP/", 0) == 0) {
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
            r->m_statusLine = line;
        }
        return n;
    }
    static int progress(void* user, curl_off_t total, curl_off_t, curl_off_t, curl_off_t) {
        auto* r = static_cast<WebRequest*>(user);
        uint64_t expected = total > 0 ? static_cast<uint64_t>(total) : 0;
        // One allocation for a body of announced size (within the cap) instead of regrowing.
        if (expected != r->m_expected && expected <= r->m_maxBody) r->m_body.reserve(expected);
        r->m_expected = expected;
        return 0;
    }
};

// The base is initialised first, from a copy, so `url` is still whole when m_url takes it.
WebRequest::WebRequest(std::string method, std::string url) : Object(url), m_method(std::move(method)), m_url(std::move(url)) {}

WebRequest::~WebRequest() { stopTransfer(); }

Ref<WebRequest> WebRequest::Get(std::string url) { return Ref<WebRequest>(new WebRequest("GET", std::move(url))); }

Ref<WebRequest> WebRequest::Post(std::string url, const WebForm& form) {
    Ref<WebRequest> r(new WebRequest("POST", std::move(url)));
    // Encoded now: later changes to the form do not reach this request.
    r->m_postBody = form.data();
    r->m_contentType = form.contentType();
    return r;
}

Ref<WebRequest> WebRequest::GetTexture(std::string url) {
    Ref<WebRequest> r = Get(std::move(url));
    r->m_wantsTexture = true;
    return r;
}

Ref<WebRequest> WebRequest::Completed(std::string url, std::string error, std::vector<uint8_t> body, bool asTexture) {
    Ref<WebRequest> r = Get(std::move(url));
    // With both flags set, SendWebRequest and Abort return at once and no curl handle is made.
    r->m_sent = r->m_done = true;
    r->m_error = std::move(error);
    r->m_body = std::move(body);
    if (asTexture) r->decodeTexture();
    return r;
}

void WebRequest::SendWebRequest() {
    if (m_sent) return;
    m_sent = true;
    WebTransfers& transfers = WebTransfers::instance();
    m_maxBody = transfers.maxBodyBytes();
    std::string why;
    m_curl = transfers.curl(why);
    m_easy = m_curl ? m_curl->easy_init() : nullptr;
    if (m_easy) {
        configure();
        retain();  // the running transfer holds the request until it ends
        if (transfers.Add(*this)) return;
        m_curl->easy_cleanup(static_cast<CURL*>(m_easy));
        m_easy = nullptr;
        // Gives back the reference taken above. Members are still written below, so the caller
        // must hold a reference of its own.
        Object::release();
    }
    m_error = why.empty() ? "cannot start a transfer" : "cannot start a transfer: " + why;
    m_done = true;
}

void WebRequest::configure() {
    CURL* e = static_cast<CURL*>(m_easy);
    const CurlLibrary& curl = *m_curl;
    // curl writes into this buffer during the transfer, so it must keep its place and size until
    // easy_cleanup.
    m_curlError.assign(CURL_ERROR_SIZE, '\0');
    curl.easy_setopt(e, CURLOPT_ERRORBUFFER, m_curlError.data());
    curl.easy_setopt(e, CURLOPT_URL, m_url.c_str());
    curl.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // A file URL is accepted as the request's own URL but not as the target of a redirect.
    curl.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl.easy_setopt(e, CURLOPT_MAXREDIRS, 8L);
    curl.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    // Ends a response whose announced size is over the cap; the write callback covers those that
    // announce none.
    curl.easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_maxBody));
    const std::string& ca = WebTransfers::instance().caFile();
    if (!ca.empty()) curl.easy_setopt(e, CURLOPT_CAINFO, ca.c_str());
    curl.easy_setopt(e, CURLOPT_WRITEFUNCTION, &CurlCallbacks::write);
    curl.easy_setopt(e, CURLOPT_WRITEDATA, this);
    curl.easy_setopt(e, CURLOPT_HEADERFUNCTION, &CurlCallbacks::header);
    curl.easy_setopt(e, CURLOPT_HEADERDATA, this);
    curl.easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &CurlCallbacks::progress);
    curl.easy_setopt(e, CURLOPT_XFERINFODATA, this);
    // Progress is off by default, and curl would then never call the function set above.
    curl.easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl.easy_setopt(e, CURLOPT_PRIVATE, this);
    if (m_timeout > 0) curl.easy_setopt(e, CURLOPT_TIMEOUT, static_cast<long>(m_timeout));
    if (m_method == "POST") {
        curl.easy_setopt(e, CURLOPT_POST, 1L);
        // curl does not copy the body, so m_postBody must stay unchanged while the handle lives.
        // The explicit size allows bytes of value 0 in it.
        curl.easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_postBody.size()));
        curl.easy_setopt(e, CURLOPT_POSTFIELDS, m_postBody.empty() ? "" : reinterpret_cast<const char*>(m_postBody.data()));
        curl_slist* h = curl.slist_append(nullptr, ("Content-Type: " + m_contentType).c_str());
        // A header name without a value removes that header, so curl does not wait for a 100
        // Continue before sending a large body.
        h = curl.slist_append(h, "Expect:");
        m_headerList = h;
        curl.easy_setopt(e, CURLOPT_HTTPHEADER, h);
    }
}

void WebRequest::finish(int code) {
    m_curl->easy_getinfo(static_cast<CURL*>(m_easy), CURLINFO_RESPONSE_CODE, &m_responseCode);
    // Tested before the general case, where a body cut off by the write callback would be reported
    // as a mere write error.
    if (m_tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        m_error = "response body larger than " + std::to_string(m_maxBody) + " bytes";
    } else if (code != CURLE_OK) {
        m_error = m_curlError.empty() || !m_curlError[0] ? m_curl->easy_strerror(static_cast<CURLcode>(code)) : m_curlError.data();
    } else if (m_responseCode >= 400) {
        // A line such as "HTTP/1.1 404 Not Found". The body that came with it is kept and can be
        // read through text().
        m_error = m_statusLine.empty() ? "HTTP error " + std::to_string(m_responseCode) : m_statusLine;
    } else if (m_wantsTexture) {
        decodeTexture();
    }
    m_done = true;
    stopTransfer();  // may delete this: nothing may follow
}

void WebRequest::decodeTexture() {
    std::string why;
    m_texture = DecodeImage(m_body, &why);
    // An error already set, such as one passed to Completed(), is kept.
    if (!m_texture && m_error.empty()) m_error = "the response is not an image: " + why;
}

void WebRequest::PollAll() {
    // An idle frame starts nothing: the transfers exist once a request was sent.
    if (WebTransfers* transfers = World::current().peek<WebTransfers>()) transfers->Perform();
}

size_t WebRequest::runningCount() {
    const WebTransfers* transfers = World::current().peek<WebTransfers>();
    return transfers ? transfers->runningCount() : 0;
}

void WebRequest::Wait() {
    if (m_easy) WebTransfers::instance().WaitFor(*this);
}

std::string WebRequest::text() const {
    // Skips a UTF-8 byte order mark: the bytes EF BB BF 68 69 give "hi".
    size_t skip = m_body.size() >= 3 && m_body[0] == 0xEF && m_body[1] == 0xBB && m_body[2] == 0xBF ? 3 : 0;
    return {m_body.begin() + static_cast<std::ptrdiff_t>(skip), m_body.end()};
}

float WebRequest::downloadProgress() const {
    if (m_done) return 1.f;
    if (m_expected == 0) return 0.f;
    // 250 of 1000 expected bytes give 0.25. The limit of 1 matters when the body outgrows the
    // announced size, as it can after decompression.
    return std::min(1.f, static_cast<float>(m_body.size()) / static_cast<float>(m_expected));
}

void WebRequest::Abort() {
    // Before sending and after the end there is nothing to stop, so a finished request keeps its
    // result and its error.
    if (m_done || !m_sent) return;
    m_error = "Request aborted";
    m_done = true;
    stopTransfer();
}

void WebRequest::Dispose() {
    if (!m_done) m_error = "Request aborted";
    m_done = true;
    m_body.clear();
    m_body.shrink_to_fit();
    m_texture.reset();
    stopTransfer();
}

// Takes the transfer out of the multi handle and drops the running transfer's hold.
void WebRequest::stopTransfer() {
    // This also ends a second visit: the release below may run the destructor, which calls
    // stopTransfer again with m_easy already null.
    if (!m_easy) return;
    // A request that outlives its world was aborted when the world's transfers went.
    if (WebTransfers* transfers = World::findState<WebTransfers>()) transfers->Remove(*this);
    // libcurl wants the handle out of the multi handle before this call, and the header list alive
    // until after it.
    m_curl->easy_cleanup(static_cast<CURL*>(m_easy));
    m_easy = nullptr;
    m_curl->slist_free_all(static_cast<curl_slist*>(m_headerList));
    m_headerList = nullptr;
    Object::release();  // may delete this: nothing may follow
}

} // namespace kelp
