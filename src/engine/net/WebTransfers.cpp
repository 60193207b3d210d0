#include "engine/net/WebTransfers.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/net/WebRequest.h"

namespace kelp {

WebTransfers& WebTransfers::instance() { return World::current().get<WebTransfers>(); }

WebTransfers::~WebTransfers() {
    // Aborting takes each request out of the list (through findState, which still sees this).
    while (!m_running.empty()) m_running.back()->Abort();
    if (!m_multi) return;
    curl_multi_cleanup(static_cast<CURLM*>(m_multi));
    curl_global_cleanup();
}

bool WebTransfers::Add(WebRequest& request) {
    if (!m_multi) {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return false;
        m_multi = curl_multi_init();
        if (!m_multi) return false;
        // Further transfers to a busy server wait for a free (kept-alive) connection instead of
        // flooding it with new ones.
        curl_multi_setopt(static_cast<CURLM*>(m_multi), CURLMOPT_MAX_HOST_CONNECTIONS, kMaxHostConnections);
    }
    if (curl_multi_add_handle(static_cast<CURLM*>(m_multi), static_cast<CURL*>(request.m_easy)) != CURLM_OK) return false;
    m_running.push_back(&request);
    return true;
}

void WebTransfers::Remove(WebRequest& request) {
    curl_multi_remove_handle(static_cast<CURLM*>(m_multi), static_cast<CURL*>(request.m_easy));
    std::erase(m_running, &request);
}

void WebTransfers::Perform() {
    if (m_running.empty()) return;
    CURLM* multi = static_cast<CURLM*>(m_multi);
    int still = 0;
    curl_multi_perform(multi, &still);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        char* user = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &user);
        reinterpret_cast<WebRequest*>(user)->finish(msg->data.result);
    }
}

void WebTransfers::WaitFor(const WebRequest& request) {
    while (!request.isDone() && std::find(m_running.begin(), m_running.end(), &request) != m_running.end()) {
        curl_multi_poll(static_cast<CURLM*>(m_multi), nullptr, 0, 100, nullptr);
        Perform();
    }
}

} // namespace kelp
