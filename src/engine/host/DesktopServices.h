// DesktopServices: what a desktop window host offers the application: opening a web page with
// the desktop's opener and the system clipboard. Application uses it when one is installed.
#pragma once

#include <optional>
#include <string>

namespace kelp {

// True for an http:// or https:// URL (scheme in any case) without control characters.
bool IsWebUrl(const std::string& url);

class DesktopServices {
public:
    virtual ~DesktopServices() = default;
    // Opens an http or https URL (already checked) with the desktop's opener.
    virtual void OpenURL(const std::string& url) = 0;
    virtual void SetClipboard(const std::string& text) = 0;
    // The clipboard's text; none when it cannot be read.
    virtual std::optional<std::string> Clipboard() = 0;
};

} // namespace kelp
