#include "io/JsonRead.h"

#include <stdexcept>

#include "engine/core/JsonText.h"

namespace Framework::IO::JsonRead {
namespace {

[[noreturn]] void fail(const char* what, const std::string& reason) {
    throw std::runtime_error(std::string(what) + ": " + reason);
}

const nlohmann::json* member(const nlohmann::json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() || it->is_null() ? nullptr : &*it;
}

} // namespace

nlohmann::json Object(std::string_view text, const char* what) {
    std::string why;
    nlohmann::json j = kelp::ParseJsonText(text, why);
    if (j.is_discarded()) fail(what, "the text is not valid JSON: " + why);
    if (!j.is_object()) fail(what, "the JSON text is not an object");
    return j;
}

std::string String(const nlohmann::json& obj, const char* key, const char* what, std::string fallback) {
    const nlohmann::json* v = member(obj, key);
    if (!v) return fallback;
    if (!v->is_string()) fail(what, std::string("member \"") + key + "\" is not a string");
    return v->get<std::string>();
}

int64_t Int64(const nlohmann::json& obj, const char* key, const char* what) {
    const nlohmann::json* v = member(obj, key);
    if (!v) return 0;
    if (!v->is_number_integer()) fail(what, std::string("member \"") + key + "\" is not an integer");
    // An unsigned value above INT64_MAX, such as 9223372036854775808, would not fit the signed
    // result.
    if (v->is_number_unsigned() && v->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
        fail(what, std::string("member \"") + key + "\" is out of range");
    return v->get<int64_t>();
}

const nlohmann::json& ObjectMember(const nlohmann::json& obj, const char* key, const char* what) {
    // Static because a reference is returned. In the other case the result points into obj, which
    // must outlive it.
    static const nlohmann::json empty = nlohmann::json::object();
    const nlohmann::json* v = member(obj, key);
    if (!v) return empty;
    if (!v->is_object()) fail(what, std::string("member \"") + key + "\" is not an object");
    return *v;
}

} // namespace Framework::IO::JsonRead
