/*
 * Turns a configuration file into a JSON document and lays such a document onto an AppInfo.
 * ReadConfigFile runs ApplyConfig once on a throwaway record to prove the document fits; the start
 * scene later calls ApplyConfig again on the record the game uses.
 */
#include "tools/run/ConfigFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/JsonText.h"
#include "shell/AppInfoJson.h"

namespace kelp::tools {

std::optional<nlohmann::json> ReadConfigFile(const std::string& path, std::string& error) {
    std::error_code ec;
    // Asked first because on some platforms a folder opens as a stream and would then fail as bad
    // JSON, with a misleading message.
    if (std::filesystem::is_directory(path, ec)) {
        error = "kelp run: config file " + path + " is a folder, not a file";
        return std::nullopt;
    }
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "kelp run: cannot read config file " + path;
        return std::nullopt;
    }
    std::stringstream text;
    text << f.rdbuf();
    std::string why;
    nlohmann::json doc = ParseJsonText(text.str(), why);
    if (doc.is_discarded()) {
        error = "kelp run: config file " + path + " is not valid JSON: " + why;
        return std::nullopt;
    }
    // Checked on a scratch record, so a bad file is refused before anything starts.
    Framework::AppInfo scratch;
    if (!ApplyConfig(doc, "config file " + path, scratch, error)) return std::nullopt;
    return doc;
}

bool ApplyConfig(const nlohmann::json& config, const std::string& origin, Framework::AppInfo& info, std::string& error) {
    try {
        Framework::ApplyAppInfoJson(config, info);
        return true;
    } catch (const std::invalid_argument& e) {
        error = "kelp run: " + origin + ": " + e.what();
        return false;
    }
}

} // namespace kelp::tools
