#include "engine/platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "engine/host/DesktopServices.h"

extern char** environ;

namespace kelp {

bool UrlOpener::Open(const std::string& url, std::string& error) {
    if (!IsWebUrl(url)) {
        error = "only http and https URLs are opened";
        return false;
    }
    const char* argv[] = {m_program.c_str(), url.c_str(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, m_program.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ);
    if (rc != 0) {
        error = "cannot start " + m_program + ": " + std::strerror(rc);
        return false;
    }
    m_children.push_back(pid);
    return true;
}

void UrlOpener::Reap() {
    std::erase_if(m_children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

} // namespace kelp
