/*
 * Keeps a one-way map from asset path to archive name and converts it to and from JSON. Add and
 * TryAdd let the first mapping of a path win and differ only in reporting a repeat. Lookups
 * compare the path exactly, including its case.
 */
#include "io/ManifestMappingConfig.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "io/JsonRead.h"

namespace Framework::IO {
namespace {
constexpr const char* kWhat = "ManifestMappingConfig";
} // namespace

ManifestMappingConfig::ManifestMappingConfig() { m_data.reserve(1024); }

// Delegates to the default constructor for the reservation, so passing false gives the same empty
// mapping.
ManifestMappingConfig::ManifestMappingConfig(bool isPrepare) : ManifestMappingConfig() {
    if (!isPrepare) return;
    m_data.emplace("res/lua/main.bytes", "res/lua/main.ostra3d");
    m_data.emplace("res/lua/global.bytes", "res/lua/global.ostra3d");
}

// Copies the entries as they are; the check for empty names in Add does not apply here.
ManifestMappingConfig::ManifestMappingConfig(const Map& data) : ManifestMappingConfig() {
    m_data.insert(data.begin(), data.end());
}

std::shared_ptr<ManifestMappingConfig> ManifestMappingConfig::FromJson(std::string_view text) {
    nlohmann::json j = JsonRead::Object(text, kWhat);
    auto config = std::make_shared<ManifestMappingConfig>();
    for (const auto& [asset, archive] : JsonRead::ObjectMember(j, "data", kWhat).items()) {
        if (!archive.is_string())
            throw std::runtime_error(std::string(kWhat) + ": the archive of \"" + asset + "\" is not a string");
        // Stored directly, so an empty path or archive name in the text is kept, unlike in Add.
        config->m_data[asset] = archive.get<std::string>();
    }
    return config;
}

std::string ManifestMappingConfig::ToJson() const {
    // Pointers to the entries are sorted instead of copies, so the output does not depend on the
    // map's own order.
    std::vector<const Map::value_type*> entries;
    entries.reserve(m_data.size());
    for (const auto& e : m_data) entries.push_back(&e);
    std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    for (const auto* e : entries) data[e->first] = e->second;
    nlohmann::ordered_json out;
    out["data"] = std::move(data);
    return out.dump();
}

void ManifestMappingConfig::Add(const std::string& assetName, const std::string& assetBundleName) {
    if (assetName.empty() || assetBundleName.empty()) return;
    // emplace leaves an existing entry alone and reports false. After Add("a", "x"), a call of
    // Add("a", "y") logs the message and "a" still gives "x".
    if (!m_data.emplace(assetName, assetBundleName).second) kelp::Log::Error("资源名: " + assetName + " 重复");
}

void ManifestMappingConfig::TryAdd(const std::string& assetName, const std::string& assetBundleName) {
    if (assetName.empty() || assetBundleName.empty()) return;
    m_data.emplace(assetName, assetBundleName);
}

std::string ManifestMappingConfig::Get(const std::string& assetName) const {
    auto it = m_data.find(assetName);
    // An unmapped "b" comes back as "b", so only Contains can tell it from a path mapped to
    // itself.
    return it == m_data.end() ? assetName : it->second;
}

bool ManifestMappingConfig::Contains(const std::string& assetName) const { return m_data.contains(assetName); }

} // namespace Framework::IO
