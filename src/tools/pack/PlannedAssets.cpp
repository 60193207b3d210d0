/*
 * Indexes the packer's assets by path and decodes them on demand, keeping each result, or its
 * error, under the asset's address. Decode and Resolve call each other: decoding follows a
 * reference through Resolve, which decodes the target. The packer's assets must outlive this
 * object, whose index points at them.
 */
#include "tools/pack/PlannedAssets.h"

#include "engine/asset/AssetKind.h"

namespace kelp::tools {

PlannedAssets::PlannedAssets(const Packer& packer) {
    for (const auto& [archive, assets] : packer.archives())
        for (const PackedAsset& a : assets) m_byPath[a.assetPath] = &a;
}

const DecodedAsset& PlannedAssets::Decode(const PackedAsset& a, std::string& error) {
    auto [it, added] = m_decoded.try_emplace(&a);
    // Stays valid while nested Decode calls add entries, since std::map never moves its nodes.
    Decoded& d = it->second;
    // Made empty first: an asset that comes back to itself through its references finds nothing.
    if (added) {
        // The settings of "a.png" are looked for at "a.png.json".
        auto settings = m_byPath.find(a.assetPath + ".json");
        const std::vector<uint8_t>* settingsBytes =
            settings != m_byPath.end() && settings->second->spriteSettings ? &settings->second->bytes : nullptr;
        auto resolve = [this](const std::string& path, const TypeInfo* type) { return Resolve(path, type); };
        d.asset = AssetDecoder::DecodeEntry("assets/" + a.assetPath, a.bytes, settingsBytes, resolve, &d.error);
    }
    error = d.error;
    return d.asset;
}

Ref<Object> PlannedAssets::Resolve(const std::string& assetPath, const TypeInfo* type) {
    auto it = m_byPath.find(ToLowerAscii(assetPath));
    if (it == m_byPath.end()) return nullptr;
    std::string error;
    return Decode(*it->second, error).pick(type);
}

} // namespace kelp::tools
