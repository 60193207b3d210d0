/*
 * Maps asset paths to shared entries and wraps each load in a new handle. A synchronous load
 * drives a pending entry to completion through CompleteNow, while an asynchronous one leaves it to
 * tickLoads; both finish in Deliver, which moves the entry from the loading table to the complete
 * one. Handles move between two lists of their own in the same way. Callbacks can re-enter the
 * manager, so the code holds references and works on copies around them.
 */
#include "asset/AssetManager.h"

#include <algorithm>

#include "asset/BundleAsset.h"
#include "asset/FileAsset.h"
#include "engine/asset/AssetKind.h"
#include "engine/asset/AssetResolver.h"
#include "engine/asset/Resources.h"
#include "engine/core/Log.h"
#include "shell/App.h"

namespace Framework::OstraAsset {
namespace {

// Without an installed manifest, archives depend on nothing.
const std::vector<std::string> kNoDependencies;

} // namespace

AssetManager::AssetManager() {
    m_asyncComplete.reserve(32);
    m_asyncLoading.reserve(8);
    m_temp.reserve(16);
}

AssetManager::~AssetManager() = default;

void AssetManager::Create() {
    CairnSingleton::Create();
    kelp::AssetResolver::Set([](const std::string& path, const kelp::TypeInfo* expected) -> kelp::Ref<kelp::Object> {
        return hasInstance() ? instance()->ResolveAsset(path, expected) : nullptr;
    });
}

void AssetManager::OnDestroy() {
    // A second manager being destroyed must leave the resolver alone while another one is the
    // instance; it still releases its own handles below.
    if (!hasInstance() || instance() == this) kelp::AssetResolver::Set({});
    // Handles and entries hold each other until unloaded: release them with the manager.
    UnloadAsset(true);
}

// Looks only in archives that are already complete and starts no load. If "res/a.png" maps to
// archive X, a request for "Res/A.png" is lowered, X is found in the complete table and is asked
// for "assets/res/a.png".
kelp::Ref<kelp::Object> AssetManager::ResolveAsset(const std::string& path, const kelp::TypeInfo* expected) const {
    std::string lower = kelp::ToLowerAscii(path);
    auto* entry = kelp::as<BundleAsset>(m_complete.Find(GetBundlePath(lower)));
    if (!entry || !entry->bundle()) return nullptr;
    return entry->bundle()->LoadAsset("assets/" + lower, expected);
}

kelp::Ref<kelp::Object> AssetManager::ResourceLoad(const std::string& path, const kelp::TypeInfo* type) {
    return kelp::Resources::Load(path, type);
}

namespace {

// True once the mapping holds more than the start scripts it is prepared with.
bool gameMappingInstalled() {
    const auto& mapping = App::manifestMapping();
    if (!mapping) return false;
    for (const auto& [asset, archive] : mapping->data())
        if (asset != "res/lua/main.bytes" && asset != "res/lua/global.bytes") return true;
    return false;
}

} // namespace

// Walks the dependencies depth first, with m_creating as the stack of archives being built. An
// address already in either table is shared, so two archives that need the same third one get the
// same entry.
OstraAsyncAsset* AssetManager::LoadDependent(const std::string& path, bool asyncLoad) {
    std::string address = GetBundlePath(path);
    if (OstraAsyncAsset* done = m_complete.Find(address)) return done;
    OstraAsyncAsset* entry = m_loading.Find(address);
    if (!entry) {
        // Without the game's mapping an asset path is read as an archive name, which fails.
        if (address == path && !address.ends_with(".ostra3d") && !gameMappingInstalled())
            kelp::Log::Error("AssetManager: no asset mapping is installed, so " + path + " is looked for as an archive "
                             "of its own: a game installs the Manifest.json and ManifestMapping.json kelp pack wrote "
                             "(LuaHelper.UpdateManifestConfig and LuaHelper.UpdateManifestMappingConfig at start; see "
                             "docs/assets.md)");
        kelp::Ref<OstraAsyncAsset> created = kelp::makeRef<BundleAsset>(address);
        // Pushed before the walk so that the entry counts as its own ancestor. If A needs B and B
        // needs A, the stack is A, B when B's list is read; A is found in it, and B is built
        // without that edge.
        m_creating.push_back(address);
        // The manifest may be replaced by a callback meanwhile: keep this one for the walk.
        auto manifest = App::manifest();
        for (const std::string& name : manifest ? manifest->GetDependencies(address) : kNoDependencies) {
            std::string depAddress = GetBundlePath(name);
            if (std::find(m_creating.begin(), m_creating.end(), depAddress) != m_creating.end()) {
                kelp::Log::Error("AssetManager: " + address + " depends on " + depAddress +
                                 " in a cycle; that dependency is left out");
                continue;
            }
            if (m_creating.size() >= kMaxDependencyDepth) {
                kelp::Log::Error("AssetManager: " + address + " depends on " + depAddress + " more than " +
                                 std::to_string(kMaxDependencyDepth) + " archives deep; that dependency is left out");
                continue;
            }
            OstraAsyncAsset* dep = LoadDependent(name, asyncLoad);
            // The link is made both ways: the reference keeps the dependency loaded while this
            // archive needs it, and the dependent list is what isDone waits on and what Unload
            // walks to give the reference back.
            dep->AddReference(created.get());
            created->AddDependent(dep);
        }
        m_creating.pop_back();
        entry = created.get();
        m_loading.Add(std::move(created));
        entry->AsyncLoad();
    }
    if (!asyncLoad) CompleteNow(entry);
    return entry;
}

OstraAsyncAsset* AssetManager::LoadFileAsset(const std::string& path, bool asyncLoad) {
    std::string address = GetBundlePath(path);
    if (OstraAsyncAsset* done = m_complete.Find(address)) return done;
    OstraAsyncAsset* entry = m_loading.Find(address);
    if (!entry) {
        kelp::Ref<OstraAsyncAsset> created = kelp::makeRef<FileAsset>(address);
        entry = created.get();
        m_loading.Add(std::move(created));
    }
    if (!asyncLoad) CompleteNow(entry);
    return entry;
}

// For A needing B needing C, all pending, the delivery order is C, B, A. The local reference keeps
// the entry alive while it changes tables.
void AssetManager::CompleteNow(OstraAsyncAsset* entry) {
    kelp::Ref<OstraAsyncAsset> keep(entry);
    for (const auto& dep : entry->GetDependentList())
        if (!dep->loadComplete() && m_loading.Find(dep->url()) == dep.get()) CompleteNow(dep.get());
    if (entry->loadComplete()) return;
    if (entry->loadState() == OstraAsyncAsset::LoadState::Wait) entry->AsyncLoad();
    entry->Finish();
    Deliver(entry);
}

// The tables are switched before Complete runs, so a lookup made from inside it already finds the
// entry as complete.
void AssetManager::Deliver(OstraAsyncAsset* entry) {
    kelp::Ref<OstraAsyncAsset> keep(entry);
    m_loading.Remove(entry);
    m_complete.Add(keep);
    entry->Complete();
}

kelp::Ref<AsyncAsset> AssetManager::MakeHandle(const std::string& path, OstraAsyncAsset* entry, LoadCallback action,
                                               bool async) {
    auto handle = kelp::makeRef<AsyncAsset>(path, kelp::Ref<OstraAsyncAsset>(entry), std::move(action));
    if (async) {
        // Queued even when the entry is already complete, so an asynchronous caller gets its
        // callback from a tick and not from inside the load call.
        m_asyncLoading.push_back(handle);
    } else {
        m_asyncComplete.push_back(handle);
        handle->Complete();
    }
    return handle;
}

kelp::Ref<AsyncAsset> AssetManager::AssetBundleLoad(const std::string& path) {
    return MakeHandle(path, LoadDependent(path, false), nullptr, false);
}

kelp::Ref<AsyncAsset> AssetManager::AssetBundleAsyncLoad(const std::string& path, LoadCallback complete) {
    return MakeHandle(path, LoadDependent(path, true), std::move(complete), true);
}

kelp::Ref<AsyncAsset> AssetManager::FileAssetLoad(const std::string& path) {
    return MakeHandle(path, LoadFileAsset(path, false), nullptr, false);
}

kelp::Ref<AsyncAsset> AssetManager::FileAssetAsyncLoad(const std::string& path, LoadCallback complete) {
    return MakeHandle(path, LoadFileAsset(path, true), std::move(complete), true);
}

// Entries are started or delivered first and handles second, so an entry finished here can reach
// its callback in the same tick. The limit applies to each pass separately, and zero or less stops
// both.
void AssetManager::tickLoads() {
    m_currentMaxLoader = std::min<int32_t>(m_maxLoader, static_cast<int32_t>(m_loading.size()));
    if (m_currentMaxLoader > 0) {
        // Only the first n are examined: the copy needs no more.
        m_temp.assign(m_loading.begin(), m_loading.begin() + m_currentMaxLoader);
        for (size_t i = 0; i < m_temp.size() && m_currentMaxLoader > 0; ++i, --m_currentMaxLoader) {
            OstraAsyncAsset* entry = m_temp[i].get();
            // An entry takes one step per tick: one started here is delivered by a later tick,
            // unless a synchronous load completes it sooner.
            if (entry->loadState() == OstraAsyncAsset::LoadState::Wait) {
                entry->AsyncLoad();
            } else if (entry->loadState() == OstraAsyncAsset::LoadState::Loading && !entry->loadComplete() &&
                       entry->isDone()) {
                Deliver(entry);
            }
        }
        m_temp.clear();
    }
    int32_t k = std::min<int32_t>(m_maxLoader, static_cast<int32_t>(m_asyncLoading.size()));
    // Counts down so that erasing index i leaves the smaller indices in place: with a limit of 3
    // and 5 handles waiting, 2, 1 and 0 are examined.
    for (int32_t i = k - 1; i >= 0; --i) {
        // A callback may unload other waiting handles.
        if (static_cast<size_t>(i) >= m_asyncLoading.size()) continue;
        kelp::Ref<AsyncAsset> handle = m_asyncLoading[i];
        if (handle->unloadComplete()) {
            // Unloaded by its holder, not through the manager: it is never called back.
            m_asyncLoading.erase(m_asyncLoading.begin() + i);
            continue;
        }
        OstraAsyncAsset* entry = handle->ostraAsyncAsset();
        if (!entry || !entry->loadComplete()) continue;
        m_asyncLoading.erase(m_asyncLoading.begin() + i);
        m_asyncComplete.push_back(handle);
        handle->Complete();
    }
}

void AssetManager::UnloadAsset(bool unloadAllLoadedObjects) {
    // The lists are emptied first because unloading a handle can come back into the manager; the
    // loops run over locals that such calls do not change.
    auto delivered = std::move(m_asyncComplete);
    auto waiting = std::move(m_asyncLoading);
    m_asyncComplete.clear();
    m_asyncLoading.clear();
    for (auto& h : delivered) h->Unload(unloadAllLoadedObjects);
    for (auto& h : waiting) h->Unload(unloadAllLoadedObjects);
    // Drops the entries that did not take themselves out, for instance when hasInstance() is
    // already false and BundleAsset::Unload skips the manager.
    m_complete.Clear();
    m_loading.Clear();
}

void AssetManager::UnloadAsset(AsyncAsset* asset, bool unloadAllLoadedObjects) {
    if (!asset) return;
    kelp::Ref<AsyncAsset> keep(asset);
    auto drop = [asset](std::vector<kelp::Ref<AsyncAsset>>& list) {
        auto it = std::find(list.begin(), list.end(), asset);
        if (it == list.end()) return false;
        list.erase(it);
        return true;
    };
    if (!drop(m_asyncComplete)) drop(m_asyncLoading);
    asset->Unload(unloadAllLoadedObjects);
}

// Only takes the entry out of its table; BundleAsset::Unload calls this in the middle of its own
// release and does the rest itself.
void AssetManager::UnloadAsset(OstraAsyncAsset* asset) {
    if (!m_complete.Remove(asset)) m_loading.Remove(asset);
}

const std::vector<std::string>& AssetManager::GetDependencies(const std::string& path) const {
    const auto& manifest = App::manifest();
    return manifest ? manifest->GetDependencies(path) : kNoDependencies;
}

std::string AssetManager::GetBundlePath(const std::string& path) const {
    const auto& mapping = App::manifestMapping();
    return mapping ? mapping->Get(path) : path;
}


} // namespace Framework::OstraAsset
