// Reads a `--config` file: a JSON object whose keys are AppInfo property names.
#pragma once

#include <memory>
#include <string>

#include "shell/AppInfo.h"

namespace kelp::tools {

// Applies the file's values onto `info`. False, with a one-line `error`, when the file cannot be
// read, is not a JSON object, or holds an unknown key or a value of the wrong type.
bool ApplyConfigFile(const std::string& path, Framework::AppInfo& info, std::string& error);

} // namespace kelp::tools
