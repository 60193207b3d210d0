// Strict readers for the manifest texts: every mismatch throws std::runtime_error naming the
// record and the member, so a bad text never half-installs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Framework::IO::JsonRead {

// The text parsed as a JSON object.
nlohmann::json Object(std::string_view text, const char* what);
// Member `key` of obj as text; `fallback` when absent or null.
std::string String(const nlohmann::json& obj, const char* key, const char* what, std::string fallback = {});
int64_t Int64(const nlohmann::json& obj, const char* key, const char* what);
// Member `key` as an object; an empty object when absent or null.
const nlohmann::json& ObjectMember(const nlohmann::json& obj, const char* key, const char* what);

} // namespace Framework::IO::JsonRead
