// AsyncAsset: a caller's handle on a shared entry. It counts as one holder of the entry from its
// construction to its first Unload; every member reads through to the entry. Main thread only.
#pragma once

#include <any>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "asset/OstraAsyncAsset.h"

namespace kelp {
class Quarl;
}

namespace Framework::OstraAsset {

class AsyncAsset;
// The load callback: success is true when the entry's error is empty.
using LoadCallback = std::function<void(bool success, const kelp::Ref<AsyncAsset>& handle)>;

class AsyncAsset : public kelp::Object {
    KELP_OBJECT(AsyncAsset, kelp::Object)
public:
    // Registers the handle as a holder of the entry (when there is one).
    AsyncAsset(std::string assetName, kelp::Ref<OstraAsyncAsset> ostraAsyncAsset, LoadCallback action);

    const std::string& assetName() const noexcept { return m_assetName; }
    OstraAsyncAsset* ostraAsyncAsset() const noexcept { return m_ostraAsyncAsset.get(); }
    std::string url() const;
    std::string fullUrl() const;
    bool loadComplete() const;
    bool isDone() const;
    float progress() const;
    std::string error() const;
    // The entry's text, or the text of the archive asset named assetName when the entry has none.
    std::string text() const;
    std::span<const uint8_t> bytes() const;
    // The entry's asset named assetName.
    kelp::Object* mainAsset() const;
    const AssetMap* GetAllAsset() const;
    std::vector<kelp::Ref<kelp::Object>> LoadAllAssets() const;
    bool unloadComplete() const noexcept { return m_unloadComplete; }

    const std::any& userData() const noexcept { return m_userData; }
    void setUserData(std::any v) { m_userData = std::move(v); }

    // Fires the load callback, when there is one, with (error is empty, this).
    void Complete();
    // Once: stops holding the entry and asks it to unload.
    void Unload(bool unloadAllLoadedObjects);
    // A clone of the main asset when it is an object template (named `name` when not blank).
    kelp::Ref<kelp::Quarl> Instantiate(const std::string& name = {}) const;
    // Destroys a scene object (counts do not change).
    static void Destroy(kelp::Quarl* go);

private:
    std::string m_assetName;
    kelp::Ref<OstraAsyncAsset> m_ostraAsyncAsset;
    LoadCallback m_action;
    bool m_unloadComplete = false;
    std::any m_userData;
};

} // namespace Framework::OstraAsset
