// UrlOpener: starts the desktop's opener program on one web URL, without a shell: the URL is the
// program's only argument. It reaps its children when asked (the window host's event pump does)
// and when it goes; one still running then is left to the system.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace kelp {

class UrlOpener {
public:
    explicit UrlOpener(std::string program = "xdg-open") : m_program(std::move(program)) {}
    ~UrlOpener() { Reap(); }
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // The program, looked up in PATH.
    void setProgram(std::string program) { m_program = std::move(program); }

    // Starts the program with `url` as its one argument. False, with `error`, when the URL is no
    // web URL or the program cannot be started.
    bool Open(const std::string& url, std::string& error);
    // Reaps the children that have exited, without waiting.
    void Reap();

private:
    std::string m_program;
    std::vector<pid_t> m_children;
};

} // namespace kelp
