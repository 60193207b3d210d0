// ManifestConfig: the manifest of an asset set: its versions and one Manifest per archive name.
// Read from and written to the JSON layout {"version","assetVersion","data":{name:{...}}}.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "io/Manifest.h"

namespace Framework::IO {

class ManifestConfig {
public:
    ManifestConfig();

    // Parses a manifest text; throws std::runtime_error with the reason when it does not fit.
    static std::shared_ptr<ManifestConfig> FromJson(std::string_view text);
    // Compact JSON, archives in name order.
    std::string ToJson() const;

    const std::string& version() const { return m_version; }
    void setVersion(std::string v) { m_version = std::move(v); }
    const std::string& assetVersion() const { return m_assetVersion; }
    void setAssetVersion(std::string v) { m_assetVersion = std::move(v); }
    const std::unordered_map<std::string, std::shared_ptr<Manifest>>& data() const { return m_data; }

    // Stores the manifest under its name, replacing an entry of that name.
    void Add(std::shared_ptr<Manifest> manifest);
    void Remove(const std::string& name);
    // The entry, or null.
    std::shared_ptr<Manifest> Get(const std::string& name) const;
    // The entry's list itself, or the shared empty list; callers must not change it.
    const std::vector<std::string>& GetDependencies(const std::string& name) const;
    bool Contains(const std::string& name) const;
    // Empties assetVersion and the entries; version stays.
    void Clear();

private:
    static const std::vector<std::string> g_empty;

    std::string m_version;
    std::string m_assetVersion;
    std::unordered_map<std::string, std::shared_ptr<Manifest>> m_data;
};

} // namespace Framework::IO
