// Archive: an opened asset archive (a zip file) whose entries are assets under full lower-case
// names beginning "assets/". Owns the zip reader and every asset loaded from it; loading an
// asset twice gives the same object. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/asset/AssetDecoder.h"
#include "engine/core/Ref.h"

namespace kelp {

class ZipReader;
class ArchiveRequest;
class AssetRequest;

class Archive : public Object {
    KELP_OBJECT(Archive, Object)
public:
    // None when the file is missing, truncated or not a zip file (the reason goes to `error`
    // and to the log as a warning).
    static Ref<Archive> LoadFromFile(const std::string& path, std::string* error = nullptr);
    static Ref<Archive> LoadFromMemory(std::vector<uint8_t> bytes, std::string* error = nullptr);
    // An open that completes on its first poll (see AsyncOperation); reading its archive()
    // completes it at once.
    static Ref<ArchiveRequest> LoadFromFileAsync(const std::string& path);

    ~Archive() override;

    // Names of the assets in archive order (sprite settings and scenes left out).
    const std::vector<std::string>& GetAllAssetNames() const noexcept { return m_assetNames; }
    bool Contains(const std::string& name) const;

    // The asset of that name (case-insensitive), loaded on first use and kept. For images,
    // `type` Sprite gives the sprite, anything else the texture. None when the archive has no
    // such asset, was unloaded, or the asset does not decode: the failure is logged once with
    // the asset's name and the name is skipped from then on.
    Ref<Object> LoadAsset(const std::string& name, const TypeInfo* type = nullptr);
    // A load that completes on its first poll; reading its asset() completes it at once.
    Ref<AssetRequest> LoadAssetAsync(const std::string& name, const TypeInfo* type = nullptr);
    // Every asset that decodes, in archive order.
    std::vector<Ref<Object>> LoadAllAssets();

    // An asset path ("res/ui/x.png") in this archive, else through the installed AssetResolver.
    Ref<Object> ResolvePath(const std::string& assetPath, const TypeInfo* expected);

    // Closes the archive. With `unloadAllLoadedObjects` every asset loaded from it is destroyed
    // too; without, loaded assets live on while someone holds them.
    void Unload(bool unloadAllLoadedObjects);
    bool isUnloaded() const noexcept { return m_zip == nullptr; }

    // An archive of streamed scenes holds ".scene" entries; it is left open by asset releases.
    bool isStreamedSceneArchive() const noexcept { return m_streamedScenes; }

    // Bytes of decoded image pixels one archive may hold: an image that would go beyond it does
    // not load (an archive of small files declaring huge images cannot exhaust memory).
    static constexpr uint64_t kDecodedImageBudget = 512ull << 20;

    // Names that failed to decode (tests, diagnostics).
    const std::set<std::string>& failedAssets() const noexcept { return m_failed; }

    void destroyObject() override;

private:
    Archive(std::string path, std::unique_ptr<ZipReader> zip);
    static Ref<Archive> open(std::string path, std::unique_ptr<ZipReader> zip, const std::string& why,
                             std::string* error);
    DecodedAsset* load(const std::string& lowerName);

    std::unique_ptr<ZipReader> m_zip;
    std::vector<std::string> m_assetNames;
    std::unordered_set<std::string> m_assetIndex;  // the same names, for Contains
    uint64_t m_decodedImageBytes = 0;               // pixels decoded so far, against kDecodedImageBudget
    std::map<std::string, DecodedAsset, std::less<>> m_loaded;
    std::set<std::string> m_failed;
    std::set<std::string> m_loading;  // names being decoded (guards reference cycles)
    bool m_streamedScenes = false;
};

} // namespace kelp
