// The JSON form of the configuration record: an object whose keys are AppInfo property names.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "shell/AppInfo.h"

namespace Framework {

// Applies the object's values onto `info`. Throws std::invalid_argument, changing nothing, when
// it is not an object, names an unknown property or holds a value of the wrong type.
void ApplyAppInfoJson(const nlohmann::json& doc, AppInfo& info);
// Every property of the record.
nlohmann::json AppInfoToJson(const AppInfo& info);

} // namespace Framework
