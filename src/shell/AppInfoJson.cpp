/*
 * Converts the configuration record to and from JSON through one table, which maps each key to its
 * JSON type, a setter and a getter. ApplyAppInfoJson checks the whole object against the table
 * before it writes through the setters, and AppInfoToJson walks the same table with the getters. A
 * property missing from the table is therefore rejected on input and absent from output.
 */
#include "shell/AppInfoJson.h"

#include <functional>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace Framework {

using nlohmann::json;

namespace {

struct Field {
    json::value_t type;
    std::function<void(AppInfo&, const json&)> set;
    std::function<json(const AppInfo&)> get;
};

// Serves getters that return by value. bool is tested before the integral branch because it is an
// integral type too and would otherwise be recorded as a number.
template <class T>
Field field(T (AppInfo::*getter)() const, void (AppInfo::*setter)(T)) {
    using V = std::decay_t<T>;
    json::value_t t;
    if constexpr (std::is_same_v<V, bool>) t = json::value_t::boolean;
    else if constexpr (std::is_integral_v<V>) t = json::value_t::number_integer;
    else t = json::value_t::string;
    return {t, [setter](AppInfo& info, const json& v) { (info.*setter)(v.get<V>()); },
            [getter](const AppInfo& info) { return json((info.*getter)()); }};
}

// Serves the string properties, whose getter returns a const reference while the setter takes a
// value; the overload above cannot deduce one T from that pair.
template <class T>
Field field(const T& (AppInfo::*getter)() const, void (AppInfo::*setter)(T)) {
    return {json::value_t::string, [setter](AppInfo& info, const json& v) { (info.*setter)(v.get<T>()); },
            [getter](const AppInfo& info) { return json((info.*getter)()); }};
}

const std::map<std::string, Field>& fields() {
    // Built on the first call and constant afterwards, so references into it stay valid.
    static const std::map<std::string, Field> f = {
        {"productName", field(&AppInfo::productName, &AppInfo::setProductName)},
        {"assetVersion", field(&AppInfo::assetVersion, &AppInfo::setAssetVersion)},
        {"scriptingDefineSymbols", field(&AppInfo::scriptingDefineSymbols, &AppInfo::setScriptingDefineSymbols)},
        {"url", field(&AppInfo::url, &AppInfo::setUrl)},
        {"dns", field(&AppInfo::dns, &AppInfo::setDns)},
        {"openGuide", field(&AppInfo::openGuide, &AppInfo::setOpenGuide)},
        {"openUpdate", field(&AppInfo::openUpdate, &AppInfo::setOpenUpdate)},
        {"gm", field(&AppInfo::gm, &AppInfo::setGm)},
        {"logType", field(&AppInfo::logType, &AppInfo::setLogType)},
        {"abMode", field(&AppInfo::abMode, &AppInfo::setAbMode)},
        {"abLua", field(&AppInfo::abLua, &AppInfo::setAbLua)},
        {"debugMode", field(&AppInfo::debugMode, &AppInfo::setDebugMode)},
        {"checkMode", field(&AppInfo::checkMode, &AppInfo::setCheckMode)},
        {"channel", field(&AppInfo::channel, &AppInfo::setChannel)},
        {"rawFileTimeout", field(&AppInfo::rawFileTimeout, &AppInfo::setRawFileTimeout)},
        {"manifestPublicKey", field(&AppInfo::manifestPublicKey, &AppInfo::setManifestPublicKey)},
        {"sdk", field(&AppInfo::sdk, &AppInfo::setSdk)},
    };
    return f;
}

bool sameKind(json::value_t want, const json& v) {
    // The parser stores 30 as unsigned and -1 as signed; is_number_integer accepts both, while
    // comparing types directly would refuse 30. A float such as 3.0 is refused.
    if (want == json::value_t::number_integer) return v.is_number_integer();
    return v.type() == want;
}

} // namespace

void ApplyAppInfoJson(const json& doc, AppInfo& info) {
    if (!doc.is_object()) throw std::invalid_argument("the configuration record is not a JSON object");
    // Check everything first so a bad record changes nothing.
    for (auto& [key, value] : doc.items()) {
        auto it = fields().find(key);
        if (it == fields().end()) throw std::invalid_argument("unknown key '" + key + "'");
        if (!sameKind(it->second.type, value))
            throw std::invalid_argument("key '" + key + "' has a value of the wrong type");
    }
    // Values pass through the setters, so their rules still hold: a rawFileTimeout of -5 is stored
    // as 0.
    for (auto& [key, value] : doc.items()) fields().at(key).set(info, value);
}

json AppInfoToJson(const AppInfo& info) {
    json out = json::object();
    for (auto& [key, f] : fields()) out[key] = f.get(info);
    return out;
}

} // namespace Framework
