#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/graphics/Png.h"

namespace kelp {

// Largest body kept; a bigger download fails instead of exhausting memory.
static constexpr size_t kMaxBody = 256u << 20;

// The transfers of the world on one multi handle; made by the first request.
struct Multi {
    CURLM* handle = nullptr;
    std::vector<WebRequest*> running;
    Multi() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        handle = curl_multi_init();
    }
    ~Multi() {
        while (!running.empty()) running.back()->Abort();
        curl_multi_cleanup(handle);
        curl_global_cleanup();
    }
};

namespace {
Multi& multi() { return World::current().get<Multi>(); }
} // namespace

struct CurlCallbacks {
    static size_t write(char* data, size_t size, size_t count, void* user) {
        auto* r = static_cast<WebRequest*>(user);
        size_t n = size * count;
        if (r->m_body.size() + n > kMaxBody) {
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
        if (line.rfind("HTTP/", 0) == 0) {
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
            r->m_statusLine = line;
        }
        return n;
    }
    static int progress(void* user, curl_off_t total, curl_off_t, curl_off_t, curl_off_t) {
        static_cast<WebRequest*>(user)->m_expected = total > 0 ? static_cast<uint64_t>(total) : 0;
        return 0;
    }
};

WebRequest::WebRequest(std::string method, std::string url) : Object(url), m_method(std::move(method)), m_url(std::move(url)) {}

WebRequest::~WebRequest() { stopTransfer(); }

Ref<WebRequest> WebRequest::Get(std::string url) { return Ref<WebRequest>(new WebRequest("GET", std::move(url))); }

Ref<WebRequest> WebRequest::Post(std::string url, const WebForm& form) {
    Ref<WebRequest> r(new WebRequest("POST", std::move(url)));
    r->m_postBody = form.data();
    r->m_contentType = form.contentType();
    return r;
}

Ref<WebRequest> WebRequest::GetTexture(std::string url) {
    Ref<WebRequest> r = Get(std::move(url));
    r->m_wantsTexture = true;
    return r;
}

void WebRequest::SendWebRequest() {
    if (m_sent) return;
    m_sent = true;
    CURL* e = curl_easy_init();
    if (!e) {
        m_error = "cannot start a transfer";
        m_done = true;
        return;
    }
    m_easy = e;
    curl_easy_setopt(e, CURLOPT_URL, m_url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 8L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &CurlCallbacks::write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &CurlCallbacks::header);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &CurlCallbacks::progress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_PRIVATE, this);
    if (m_timeout > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT, static_cast<long>(m_timeout));
    if (m_method == "POST") {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_postBody.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, m_postBody.empty() ? "" : reinterpret_cast<const char*>(m_postBody.data()));
        curl_slist* h = curl_slist_append(nullptr, ("Content-Type: " + m_contentType).c_str());
        h = curl_slist_append(h, "Expect:");
        m_headerList = h;
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, h);
    }
    retain();  // the running list holds the request until it finishes
    multi().running.push_back(this);
    curl_multi_add_handle(multi().handle, e);
}

void WebRequest::finish(int code) {
    curl_easy_getinfo(static_cast<CURL*>(m_easy), CURLINFO_RESPONSE_CODE, &m_responseCode);
    if (code != CURLE_OK) {
        m_error = curl_easy_strerror(static_cast<CURLcode>(code));
        if (m_tooLarge) m_error = "response too large";
    } else if (m_responseCode >= 400) {
        m_error = m_statusLine.empty() ? "HTTP error " + std::to_string(m_responseCode) : m_statusLine;
    } else if (m_wantsTexture) {
        std::string why;
        m_texture = DecodePng(m_body, &why);
        if (!m_texture) m_error = "the response is not an image: " + why;
    }
    m_done = true;
}

void WebRequest::PollAll() {
    Multi* running = World::current().peek<Multi>();
    if (!running || running->running.empty()) return;
    Multi& m = *running;
    int still = 0;
    curl_multi_perform(m.handle, &still);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m.handle, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        char* user = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &user);
        auto* r = reinterpret_cast<WebRequest*>(user);
        r->finish(msg->data.result);
        r->stopTransfer();
    }
}

size_t WebRequest::runningCount() { return multi().running.size(); }

bool WebRequest::isDone() {
    if (!m_done && m_easy) PollAll();
    return m_done;
}

float WebRequest::downloadProgress() const {
    if (m_done) return 1.f;
    if (m_expected == 0) return 0.f;
    return std::min(1.f, static_cast<float>(m_body.size()) / static_cast<float>(m_expected));
}

void WebRequest::Abort() {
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

// Takes the transfer out of the multi handle and drops the running list's hold.
void WebRequest::stopTransfer() {
    if (!m_easy) return;
    CURL* e = static_cast<CURL*>(m_easy);
    m_easy = nullptr;
    curl_multi_remove_handle(multi().handle, e);
    curl_easy_cleanup(e);
    curl_slist_free_all(static_cast<curl_slist*>(m_headerList));
    m_headerList = nullptr;
    auto& list = multi().running;
    auto it = std::find(list.begin(), list.end(), this);
    if (it != list.end()) {
        list.erase(it);
        Object::release();  // may delete this: nothing may follow
    }
}

} // namespace kelp
