/*
 * Loads one archive and serves its assets by name. AsyncLoad asks ContentCheck for the file to
 * use, Open turns the answer into an archive, and Complete decodes the assets into a map plus a
 * list that keeps the archive's order. m_check is set only between AsyncLoad and Open, so Finish
 * and Complete use it to tell whether Open still has to run.
 */
#include "asset/BundleAsset.h"

#include "asset/AssetManager.h"
#include "asset/ContentCheck.h"
#include "engine/core/Log.h"
#include "shell/PathUtil.h"

namespace Framework::OstraAsset {
namespace {

constexpr std::string_view kProjectFolder = "assets/";

} // namespace

BundleAsset::BundleAsset(std::string url) : OstraAsyncAsset(std::move(url)) {}

std::string BundleAsset::fullUrl() const { return m_openedPath.empty() ? PathUtil::GetRealUrl(m_url) : m_openedPath; }

// Dependencies gate everything else. A refused file also counts as done; otherwise the entry would
// stay in the loading table and its handles would never hear of the failure.
bool BundleAsset::isDone() const {
    for (const auto& dep : m_dependent)
        if (!dep->loadComplete()) return false;
    if (m_check) return m_check->ready();
    if (m_assetBundleCreateRequest) return m_assetBundleCreateRequest->isDone();
    return m_refused || m_bundle != nullptr;
}

float BundleAsset::progress() const {
    return m_assetBundleCreateRequest ? m_assetBundleCreateRequest->progress() : 1.f;
}

std::string BundleAsset::error() const {
    return m_assetBundleCreateRequest && m_bundle ? std::string() : std::string("unknown error");
}

void BundleAsset::AsyncLoad() {
    m_loadState = LoadState::Loading;
    m_check = ContentCheck::RealPathAsync(m_url);
    if (m_check->ready()) Open();
}

void BundleAsset::Finish() {
    if (m_check) Open();
}

void BundleAsset::Open() {
    m_openedPath = m_check->get();
    m_check.reset();
    // A refused address was reported by ContentCheck; there is no file to try.
    if (m_openedPath.empty()) {
        m_refused = true;
        return;
    }
    m_assetBundleCreateRequest = kelp::Archive::LoadFromFileAsync(m_openedPath);
    // Reading the archive finishes the open now.
    m_bundle = m_assetBundleCreateRequest->archive();
}

void BundleAsset::Complete() {
    if (m_check) Open();
    // Set even when no archive was opened, so waiting handles are called back and read the failure
    // from error(). The asset map then stays unset.
    m_loadComplete = true;
    if (!m_bundle) return;
    const auto& names = m_bundle->GetAllAssetNames();
    AssetMap assets;
    assets.reserve(names.size());
    std::vector<std::string> order;
    order.reserve(names.size());
    for (const auto& name : names) {
        kelp::Ref<kelp::Object> asset = m_bundle->LoadAsset(name);
        // An asset whose bytes do not decode is reported by name and left out; the rest serve.
        if (!asset) {
            kelp::Log::Error("BundleAsset: " + m_assetBundleCreateRequest->path() + ": " + name +
                             " does not load and is skipped");
            continue;
        }
        std::string key = name.starts_with(kProjectFolder) ? name.substr(kProjectFolder.size()) : name;
        // The first asset to claim a key wins: "assets/a.png" and "a.png" both give "a.png", and
        // the second is dropped from map and order alike. LoadAllAssets relies on each ordered key
        // being in the map.
        if (assets.emplace(key, std::move(asset)).second) order.push_back(std::move(key));
    }
    m_asset = std::move(assets);
    m_assetOrder = std::move(order);
}

std::vector<kelp::Ref<kelp::Object>> BundleAsset::LoadAllAssets() const {
    if (!m_asset) return {};
    std::vector<kelp::Ref<kelp::Object>> out;
    out.reserve(m_assetOrder.size());
    for (const auto& key : m_assetOrder) out.push_back(m_asset->at(key));
    return out;
}

kelp::Object* BundleAsset::GetAsset(const std::string& name) const {
    if (!m_asset) return nullptr;
    auto it = m_asset->find(name);
    return it == m_asset->end() ? nullptr : it->second.get();
}

const AssetMap* BundleAsset::GetAllAsset() const { return m_asset ? &*m_asset : nullptr; }

// Does nothing while a handle or another archive still holds the entry, or once it has been
// released.
void BundleAsset::Unload(bool unloadAllLoadedObjects) {
    if (m_loadState == LoadState::Unload || refObjCount() > 0 || referenceCount() > 0) return;
    // Leaving the manager's table may drop the last hold on this entry.
    kelp::Ref<OstraAsyncAsset> keep(this);
    for (const auto& dep : m_dependent) {
        // The reference must go first, because the dependency's own Unload returns early while it
        // is still counted. A dependency shared with another archive stays loaded.
        dep->RemoveReference(this);
        dep->Unload(unloadAllLoadedObjects);
    }
    m_loadState = LoadState::Unload;
    m_check.reset();
    if (AssetManager::hasInstance()) AssetManager::instance()->UnloadAsset(static_cast<OstraAsyncAsset*>(this));
    if (m_bundle && !m_bundle->isStreamedSceneArchive()) {
        m_bundle->Unload(unloadAllLoadedObjects);
        m_bundle.reset();
        m_assetBundleCreateRequest.reset();
    }
}

} // namespace Framework::OstraAsset
