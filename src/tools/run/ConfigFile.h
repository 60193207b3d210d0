// Reads a `--config` file: a JSON object whose keys are AppInfo property names.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "shell/AppInfo.h"

namespace kelp::tools {

// The file's JSON object. None, with a one-line `error`, when the file cannot be read or does not
// hold a valid configuration record.
std::optional<nlohmann::json> ReadConfigFile(const std::string& path, std::string& error);
// Applies a checked record onto `info`. False, with a one-line `error`, when it does not fit.
bool ApplyConfig(const nlohmann::json& config, const std::string& origin, Framework::AppInfo& info, std::string& error);

} // namespace kelp::tools
