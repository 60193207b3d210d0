// PackCommand: the `kelp pack SRC OUT [--config pack.json]` command line.
#pragma once

#include <string>
#include <vector>

namespace kelp::tools {

// Runs the command on its arguments (after "pack"). Returns 0 on success, 1 when content was
// refused (one line per file on stderr), 2 on bad usage.
int RunPackCommand(const std::vector<std::string>& args);

} // namespace kelp::tools
