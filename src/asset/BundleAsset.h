// BundleAsset: the entry of one asset archive. Owns the open request, the opened archive and
// every asset loaded from it (by path below "assets/"). An archive is done only once each of its
// dependencies has completed; it is released only without holders and dependants, and its
// release cascades to its dependencies. An archive that cannot be opened completes with "unknown
// error" and no assets; an asset in it that does not decode is reported by name and left out.
// Main thread only.
#pragma once

#include <optional>

#include "asset/ContentCheck.h"
#include "asset/OstraAsyncAsset.h"
#include "engine/asset/Archive.h"
#include "engine/asset/ArchiveRequest.h"

namespace Framework::OstraAsset {

class BundleAsset : public OstraAsyncAsset {
    KELP_OBJECT(BundleAsset, OstraAsyncAsset)
public:
    explicit BundleAsset(std::string url);

    std::string fullUrl() const override;
    bool isDone() const override;
    float progress() const override;
    std::string error() const override;
    void AsyncLoad() override;
    void Finish() override;
    void Complete() override;
    std::vector<kelp::Ref<kelp::Object>> LoadAllAssets() const override;
    kelp::Object* GetAsset(const std::string& name) const override;
    const AssetMap* GetAllAsset() const override;
    void Unload(bool unloadAllLoadedObjects) override;

    // The opened archive, or none.
    kelp::Archive* bundle() const noexcept { return m_bundle.get(); }

private:
    // Opens the file the content check chose.
    void Open();

    // The check of a writable copy still being hashed.
    std::optional<ContentCheck::Pending> m_check;
    // The file opened (the packaged copy when the writable one failed its MD5).
    std::string m_openedPath;
    kelp::Ref<kelp::ArchiveRequest> m_assetBundleCreateRequest;
    bool m_refused = false; // ContentCheck refused the address
    kelp::Ref<kelp::Archive> m_bundle;
    std::optional<AssetMap> m_asset;
    // Keys of m_asset in archive order.
    std::vector<std::string> m_assetOrder;
};

} // namespace Framework::OstraAsset
