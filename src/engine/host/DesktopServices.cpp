/*
 * Recognises a web address by its scheme, its length and the absence of control characters.
 */
#include "engine/host/DesktopServices.h"

#include <cctype>

namespace kelp {

bool IsWebUrl(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    bool scheme = lower.starts_with("http://") || lower.starts_with("https://");
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return scheme && url.size() > (lower.starts_with("https") ? 8u : 7u);
}

} // namespace kelp
