#include "tools/run/ConfigFile.h"

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

namespace kelp::tools {

using Framework::AppInfo;
using nlohmann::json;

namespace {

struct Field {
    json::value_t type;
    std::function<void(AppInfo&, const json&)> set;
};

template <class T>
Field field(void (AppInfo::*setter)(T)) {
    json::value_t t;
    if constexpr (std::is_same_v<T, bool>) t = json::value_t::boolean;
    else if constexpr (std::is_integral_v<T>) t = json::value_t::number_integer;
    else t = json::value_t::string;
    return {t, [setter](AppInfo& info, const json& v) { (info.*setter)(v.get<std::decay_t<T>>()); }};
}

const std::map<std::string, Field>& fields() {
    static const std::map<std::string, Field> f = {
        {"productName", field(&AppInfo::setProductName)},
        {"assetVersion", field(&AppInfo::setAssetVersion)},
        {"scriptingDefineSymbols", field(&AppInfo::setScriptingDefineSymbols)},
        {"url", field(&AppInfo::setUrl)},
        {"dns", field(&AppInfo::setDns)},
        {"openGuide", field(&AppInfo::setOpenGuide)},
        {"openUpdate", field(&AppInfo::setOpenUpdate)},
        {"gm", field(&AppInfo::setGm)},
        {"logType", field(&AppInfo::setLogType)},
        {"abMode", field(&AppInfo::setAbMode)},
        {"abLua", field(&AppInfo::setAbLua)},
        {"debugMode", field(&AppInfo::setDebugMode)},
        {"checkMode", field(&AppInfo::setCheckMode)},
        {"channel", field(&AppInfo::setChannel)},
    };
    return f;
}

bool sameKind(json::value_t want, const json& v) {
    if (want == json::value_t::number_integer) return v.is_number_integer();
    return v.type() == want;
}

} // namespace

bool ApplyConfigFile(const std::string& path, AppInfo& info, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "kelp run: cannot read config file " + path;
        return false;
    }
    std::stringstream text;
    text << f.rdbuf();
    json doc = json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "kelp run: config file " + path + " is not a JSON object";
        return false;
    }
    // Check everything first so a bad file changes nothing.
    for (auto& [key, value] : doc.items()) {
        auto it = fields().find(key);
        if (it == fields().end()) {
            error = "kelp run: config file " + path + ": unknown key '" + key + "'";
            return false;
        }
        if (!sameKind(it->second.type, value)) {
            error = "kelp run: config file " + path + ": key '" + key + "' has a value of the wrong type";
            return false;
        }
    }
    for (auto& [key, value] : doc.items()) fields().at(key).set(info, value);
    return true;
}

} // namespace kelp::tools
