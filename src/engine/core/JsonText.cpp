#include "engine/core/JsonText.h"

namespace kelp {
namespace {

// The parser's message is "[json.exception.parse_error.101] parse error at line 3, column 14:
// syntax error ..."; keep the part from "line".
std::string describe(const nlohmann::json::parse_error& e) {
    std::string what = e.what();
    size_t at = what.find("line ");
    return at == std::string::npos ? what : what.substr(at);
}

} // namespace

nlohmann::json ParseJsonText(std::string_view text, std::string& error) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        error = describe(e);
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
}

nlohmann::json ParseJsonText(const std::vector<uint8_t>& bytes, std::string& error) {
    return ParseJsonText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

} // namespace kelp
