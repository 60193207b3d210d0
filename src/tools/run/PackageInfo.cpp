/*
 * Reads the package's optional version file and installs its version while keeping the product
 * name already set. A missing file, a missing version or an empty one changes nothing and still
 * counts as success.
 */
#include "tools/run/PackageInfo.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/host/Application.h"

namespace kelp::tools {

bool ApplyPackageInfo(const std::string& assets, std::string& error) {
    std::filesystem::path path = std::filesystem::path(assets) / kPackageInfoFile;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return true;
    std::ifstream f(path, std::ios::binary);
    std::stringstream text;
    text << f.rdbuf();
    // With exceptions off, bad JSON comes back as a discarded value, which the check below
    // refuses.
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    // For a document that is no object, end() stands for "no version", so nothing is looked up in
    // it.
    auto version = doc.is_object() ? doc.find("version") : doc.end();
    if (!f || doc.is_discarded() || !doc.is_object() || (version != doc.end() && !version->is_string())) {
        error = "kelp run: " + path.string() + " is not a JSON object with a \"version\" string";
        return false;
    }
    if (version != doc.end() && !version->get<std::string>().empty())
        Application::setProductInfo(Application::productName(), version->get<std::string>());
    return true;
}

} // namespace kelp::tools
