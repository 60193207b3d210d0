#include "engine/net/WebTransfers.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/net/WebRequest.h"

namespace kelp {

WebTransfers& WebTransfers::instance() { return World::current().get<WebTransfers>(); }

WebTransfers::~WebTransfers() {
    // Aborting takes each request out of the list (through findState, which still sees this).
    while (!m_running.empty()) m_running.back()->Abort();
    if (!m_multi) return;
    m_curl.multi_cleanup(static_cast<CURLM*>(m_multi));
    m_curl.global_cleanup();
}

const CurlLibrary* WebTransfers::curl(std::string& error) { return m_curl.Load(error) ? &m_curl : nullptr; }

bool WebTransfers::Add(WebRequest& request) {
    if (!m_multi) {
        if (m_curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return false;
        m_multi = m_curl.multi_init();
        if (!m_multi) return false;
        // Further transfers to a busy server wait for a free (kept-alive) connection instead of
        // flooding it with new ones.
        m_curl.multi_setopt(static_cast<CURLM*>(m_multi), CURLMOPT_MAX_HOST_CONNECTIONS, kMaxHostConnections);
    }
    if (m_curl.multi_add_handle(static_cast<CURLM*>(m_multi), static_cast<CURL*>(request.m_easy)) != CURLM_OK) return false;
    m_running.push_back(&request);
    return true;
}

void WebTransfers::Remove(WebRequest& request) {
    m_curl.multi_remove_handle(static_cast<CURLM*>(m_multi), static_cast<CURL*>(request.m_easy));
    std::erase(m_running, &request);
}

void WebTransfers::Perform() {
    if (m_running.empty()) return;
    CURLM* multi = static_cast<CURLM*>(m_multi);
    int still = 0;
    m_curl.multi_perform(multi, &still);
    int left = 0;
    while (CURLMsg* msg = m_curl.multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        char* user = nullptr;
        m_curl.easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &user);
        reinterpret_cast<WebRequest*>(user)->finish(msg->data.result);
    }
}

void WebTransfers::WaitFor(const WebRequest& request) {
    while (!request.isDone() && std::find(m_running.begin(), m_running.end(), &request) != m_running.end()) {
        m_curl.multi_poll(static_cast<CURLM*>(m_multi), nullptr, 0, 100, nullptr);
        Perform();
    }
}

} // namespace kelp
