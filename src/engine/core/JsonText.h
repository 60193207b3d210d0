// JsonText: parses JSON text and, when it is not valid, says where and why, so authors of
// templates, timelines and configs can go to the spot ("line 3, column 14: syntax error ...").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace kelp {

// The document; a discarded value, with `error` set to "line L, column C: <parser's reason>",
// when the text is not valid JSON.
nlohmann::json ParseJsonText(std::string_view text, std::string& error);
nlohmann::json ParseJsonText(const std::vector<uint8_t>& bytes, std::string& error);

} // namespace kelp
