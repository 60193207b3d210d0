/*
 * Finds the local host's addresses by resolving its own name, within a time limit. The lookup
 * returned by CachedHostAddresses starts a resolver thread on its first call, waits for its
 * promise and stores the answer for later calls.
 */
#include "net/NetSettings.h"

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace Net {
namespace {

std::vector<std::string> resolveHostName() {
    char name[256] = {};
    // The last byte is held back so that the name stays terminated even when it is cut.
    if (::gethostname(name, sizeof name - 1) != 0) return {};
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    if (::getaddrinfo(name, nullptr, &hints, &list) != 0) return {};
    std::vector<std::string> out;
    for (addrinfo* a = list; a; a = a->ai_next) {
        char text[NI_MAXHOST];
        if (::getnameinfo(a->ai_addr, a->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST) == 0)
            out.emplace_back(text);
    }
    ::freeaddrinfo(list);
    return out;
}

} // namespace

NetSettings::AddressLookup NetSettings::CachedHostAddresses(std::chrono::milliseconds limit) {
    struct Cache {
        std::mutex mutex;
        std::optional<std::vector<std::string>> addresses;
    };
    auto cache = std::make_shared<Cache>();
    return [cache, limit] {
        std::lock_guard lock(cache->mutex);
        if (!cache->addresses) {
            // The resolver may hang offline: it runs on its own thread, which may outlive the wait.
            auto answer = std::make_shared<std::promise<std::vector<std::string>>>();
            auto future = answer->get_future();
            std::thread([answer] {
                try {
                    answer->set_value(resolveHostName());
                } catch (...) {
                    answer->set_value({});
                }
            }).detach();
            // A timeout is cached as an empty list too, so a slow resolver costs the wait only
            // once.
            cache->addresses = future.wait_for(limit) == std::future_status::ready ? future.get() : std::vector<std::string>{};
        }
        return *cache->addresses;
    };
}

} // namespace Net
