// AssetManager: turns asset paths into loaded content. Owns one entry per file address (in the
// loading table until complete, then in the complete table) and the callers' handles; each load
// hands out a new handle that holds the entry until it is unloaded. The per-frame tick starts
// waiting raw-file reads, completes finished entries and delivers callbacks, at most maxLoader
// of each. Main thread only.
//
// - A synchronous load that meets an entry still loading completes that entry's pending
//   dependencies first, depth first in dependency order, then the entry: it never waits for a
//   tick that cannot run.
// - A dependency cycle in the manifest is refused at the edge that closes it (error line), and
//   so is an edge that would make a chain deeper than kMaxDependencyDepth archives.
// - Raw-file entries count their holders like archives: the content stays while any handle
//   holds it, and the released entry leaves the complete table so a later load of the path reads
//   the file again.
// - An entry released while still loading (its last waiting handle unloaded) leaves the loading
//   table too, and a later load of the path gets a fresh entry. The abandoned one is not reused:
//   its archive is closed and its dependencies let go during the release, and an entry in
//   Unload state is never loaded again.
// - A waiting handle unloaded by its holder directly (not through UnloadAsset) is dropped by the
//   tick when examined and never called back, as if unloaded through the manager.
// - Entries resolve their files through ContentCheck: a writable copy that fails its manifest
//   MD5 is not opened.
// - While it lives, the manager is the engine's AssetResolver: an asset path referenced by a
//   template or material is found in the complete archive it maps to.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "asset/AsyncAsset.h"
#include "asset/EntryTable.h"
#include "engine/core/Ref.h"
#include "singleton/CairnSingleton.h"

namespace Framework::OstraAsset {

class AssetManager : public Singleton::CairnSingleton<AssetManager> {
    KELP_OBJECT(AssetManager, Singleton::CairnSingleton<AssetManager>)
public:
    AssetManager();
    ~AssetManager() override;

    bool isAllowload() const noexcept { return m_isAllowLoad; }
    void setIsAllowload(bool v) noexcept { m_isAllowLoad = v; }
    int32_t maxLoader() const noexcept { return m_maxLoader; }
    void setMaxLoader(int32_t v) noexcept { m_maxLoader = v; }

    const EntryTable& GetAllComplete() const noexcept { return m_complete; }
    const EntryTable& GetAllLoading() const noexcept { return m_loading; }
    const std::vector<kelp::Ref<AsyncAsset>>& asyncComplete() const noexcept { return m_asyncComplete; }
    const std::vector<kelp::Ref<AsyncAsset>>& asyncLoading() const noexcept { return m_asyncLoading; }

    // An asset of the engine's built-in resources, or none.
    kelp::Ref<kelp::Object> ResourceLoad(const std::string& path, const kelp::TypeInfo* type = nullptr);
    template <class T> kelp::Ref<T> ResourceLoad(const std::string& path) {
        return kelp::as<T>(ResourceLoad(path, &T::staticType()));
    }

    static constexpr size_t kMaxDependencyDepth = 256;
    // The archive entry of `path` with its dependency entries; complete on return when not async.
    OstraAsyncAsset* LoadDependent(const std::string& path, bool asyncLoad);
    kelp::Ref<AsyncAsset> AssetBundleLoad(const std::string& path);
    kelp::Ref<AsyncAsset> AssetBundleAsyncLoad(const std::string& path, LoadCallback complete);
    // The raw-file entry of `path`; complete on return when not async.
    OstraAsyncAsset* LoadFileAsset(const std::string& path, bool asyncLoad);
    kelp::Ref<AsyncAsset> FileAssetLoad(const std::string& path);
    kelp::Ref<AsyncAsset> FileAssetAsyncLoad(const std::string& path, LoadCallback complete);

    // The tick (Launch calls it every frame; not a frame callback of the behaviour). Nothing
    // loading and no handle waiting: nothing to start, complete or call back.
    void Tick() {
        if (m_isAllowLoad && (!m_loading.empty() || !m_asyncLoading.empty())) tickLoads();
    }

    // Unloads every handle and empties every table.
    void UnloadAsset(bool unloadAllLoadedObjects = true);
    // Unloads one handle; a handle still waiting never gets its callback. None is ignored.
    void UnloadAsset(AsyncAsset* asset, bool unloadAllLoadedObjects = false);
    // Removes a releasing entry from the table it stands in (complete, or loading when it was
    // abandoned before completing).
    void UnloadAsset(OstraAsyncAsset* asset);

    const std::vector<std::string>& GetDependencies(const std::string& path) const;
    std::string GetBundlePath(const std::string& path) const;

    // The asset at `path` in the complete archive it maps to (images: `expected` Sprite gives the
    // sprite), or none.
    kelp::Ref<kelp::Object> ResolveAsset(const std::string& path, const kelp::TypeInfo* expected) const;


    void Create() override;

protected:
    void OnDestroy() override;

private:
    void tickLoads();
    // Completes a loading entry now: its pending dependencies first, then the entry itself.
    void CompleteNow(OstraAsyncAsset* entry);
    void Deliver(OstraAsyncAsset* entry);
    kelp::Ref<AsyncAsset> MakeHandle(const std::string& path, OstraAsyncAsset* entry, LoadCallback action, bool async);

    EntryTable m_complete{128};
    EntryTable m_loading{16};
    std::vector<kelp::Ref<OstraAsyncAsset>> m_temp;
    std::vector<kelp::Ref<AsyncAsset>> m_asyncComplete;
    std::vector<kelp::Ref<AsyncAsset>> m_asyncLoading;
    bool m_isAllowLoad = true;
    int32_t m_maxLoader = 1;
    int32_t m_currentMaxLoader = 0;
    // Archive addresses whose dependencies are being created (cycle guard).
    std::vector<std::string> m_creating;
};

} // namespace Framework::OstraAsset
