// `kelp run`: boots the start scene on a package asset folder and a writable data folder and
// runs frames until the frame limit or a quit request.
#pragma once

#include <string>
#include <vector>

namespace kelp::tools {

// Runs with the arguments after "run"; returns the process exit status.
int RunCommand(const std::vector<std::string>& args);

} // namespace kelp::tools
