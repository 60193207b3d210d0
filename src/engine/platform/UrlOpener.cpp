#include "engine/platform/UrlOpener.h"

#include "engine/host/DesktopServices.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

extern char** environ;

namespace kelp {

bool OpenWithProgram(const std::string& program, const std::string& url, std::string& error) {
    if (!IsWebUrl(url)) {
        error = "only http and https URLs are opened";
        return false;
    }
    const char* argv[] = {program.c_str(), url.c_str(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ);
    if (rc != 0) {
        error = "cannot start " + program + ": " + std::strerror(rc);
        return false;
    }
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

} // namespace kelp
