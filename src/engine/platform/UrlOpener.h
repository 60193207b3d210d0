// UrlOpener: starts the desktop's opener program on one web URL, without a shell: the URL is the
// program's only argument. The child is reaped by a detached waiter.
#pragma once

#include <string>

namespace kelp {

// Starts `program` (looked up in PATH) with `url` as its one argument. False, with `error`, when
// the URL is no web URL or the program cannot be started.
bool OpenWithProgram(const std::string& program, const std::string& url, std::string& error);

} // namespace kelp
