// Packer: turns a content folder into a package asset folder: archives of assets, raw file
// copies, Manifest.json and ManifestMapping.json. Plan() reads and checks everything first;
// Write() writes only a plan without problems, so refused content leaves nothing half-made.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/asset/AssetKind.h"
#include "tools/pack/PackConfig.h"

namespace kelp::tools {

struct PackedAsset {
    std::string source;     // path below the content folder, as found
    std::string assetPath;  // lower-case path callers load ("res/lua/main.bytes")
    AssetKind kind = AssetKind::Unknown;
    std::vector<uint8_t> bytes;  // as stored (scripts byte-complemented)
    bool spriteSettings = false; // "x.png.json" next to its image
};

class Packer {
public:
    Packer(std::string sourceFolder, PackConfig config);

    // Reads the content folder. False when some content cannot be packed; each problem is one
    // line naming the file.
    bool Plan(std::vector<std::string>& problems);
    // Writes the plan as `outFolder`: built in a sibling folder, then moved into place, replacing
    // a previous output. False, with `error` set and any previous output intact, when OUT is
    // empty, a file, a folder with other content (no Manifest.json), or a write fails.
    bool Write(const std::string& outFolder, std::string* error);

    // Archive name → its assets, in entry order.
    const std::map<std::string, std::vector<PackedAsset>>& archives() const noexcept { return m_archives; }
    // Archive name → the archives it depends on.
    const std::map<std::string, std::set<std::string>>& dependencies() const noexcept { return m_deps; }
    // Output path → source path of each raw file.
    const std::map<std::string, std::string>& rawFiles() const noexcept { return m_raw; }

private:
    void addFile(const std::string& rel, std::vector<std::string>& problems);
    void checkReferences(std::vector<std::string>& problems);
    void checkCycles(std::vector<std::string>& problems);
    // A raw file whose output is an archive, a manifest, or a folder one of them needs.
    void checkClashes(std::vector<std::string>& problems);
    bool writeInto(const std::filesystem::path& out, std::string* error);

    std::string m_src;
    PackConfig m_config;
    std::map<std::string, std::vector<PackedAsset>> m_archives;
    std::map<std::string, std::string> m_mapping;  // asset path → archive
    std::map<std::string, std::set<std::string>> m_deps;
    std::map<std::string, std::string> m_raw;
};

} // namespace kelp::tools
