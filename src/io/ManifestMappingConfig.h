// ManifestMappingConfig: asset path -> archive name. Read from and written to the JSON layout
// {"data":{assetPath:archiveName}}.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Framework::IO {

class ManifestMappingConfig {
public:
    using Map = std::unordered_map<std::string, std::string>;

    ManifestMappingConfig();
    // With isPrepare, the two start scripts are mapped to their archives.
    explicit ManifestMappingConfig(bool isPrepare);
    explicit ManifestMappingConfig(const Map& data);

    // Parses a mapping text; throws std::runtime_error with the reason when it does not fit.
    static std::shared_ptr<ManifestMappingConfig> FromJson(std::string_view text);
    // Compact JSON, asset paths in order.
    std::string ToJson() const;

    const Map& data() const { return m_data; }

    // Nothing for an empty name; a name already mapped logs "资源名: {0} 重复" and keeps the old entry.
    void Add(const std::string& assetName, const std::string& assetBundleName);
    // As Add, without the message.
    void TryAdd(const std::string& assetName, const std::string& assetBundleName);
    // The archive name, or assetName itself when it is not mapped.
    std::string Get(const std::string& assetName) const;
    bool Contains(const std::string& assetName) const;

private:
    Map m_data;
};

} // namespace Framework::IO
