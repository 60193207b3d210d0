#include "engine/core/JsonText.h"

#include <algorithm>

namespace kelp {
namespace {

// The parser's message is "[json.exception.parse_error.101] parse error at line 3, column 14:
// syntax error ..."; keep the part from "line".
std::string describe(const nlohmann::json::parse_error& e) {
    std::string what = e.what();
    size_t at = what.find("line ");
    return at == std::string::npos ? what : what.substr(at);
}

// Reads a document without building it, to learn where its first fault starts (a byte offset).
class FaultLocator : public nlohmann::json_sax<nlohmann::json> {
public:
    size_t position = 0;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t end, const std::string& token, const nlohmann::detail::exception&) override {
        position = end - std::min(end, token.size());
        return false;
    }
};

// A number too large for its type is not a syntax error, so its message carries no place:
// "line L, column C: number overflow parsing '1e400'", C the number's first character.
std::string describe(std::string_view text, const nlohmann::json::out_of_range& e) {
    FaultLocator locator;
    nlohmann::json::sax_parse(text, &locator);
    const size_t end = std::min(locator.position, text.size());
    const std::string_view before = text.substr(0, end);
    const size_t line = 1 + std::count(before.begin(), before.end(), '\n');
    const size_t lineStart = before.rfind('\n');
    const size_t column = 1 + (lineStart == std::string_view::npos ? end : end - lineStart - 1);
    std::string what = e.what();
    size_t reason = what.find("] ");
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
           (reason == std::string::npos ? what : what.substr(reason + 2));
}

} // namespace

nlohmann::json ParseJsonText(std::string_view text, std::string& error) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        error = describe(e);
    } catch (const nlohmann::json::out_of_range& e) {
        error = describe(text, e);
    }
    return nlohmann::json(nlohmann::json::value_t::discarded);
}

nlohmann::json ParseJsonText(const std::vector<uint8_t>& bytes, std::string& error) {
    return ParseJsonText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

} // namespace kelp
