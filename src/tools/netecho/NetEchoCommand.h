// `kelp netecho`: the development frame server (see FrameServer).
#pragma once

#include <string>
#include <vector>

namespace kelp::tools {

// Returns the process exit status.
int RunNetEchoCommand(const std::vector<std::string>& args);

} // namespace kelp::tools
