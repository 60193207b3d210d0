/*
 * Turns window, script and asset names into load calls on the AssetManager. LoadUI and LoadLua add
 * a prefix and suffix and go through LoadAsset; LoadAsset and LoadFileAsset differ in the pair of
 * manager methods they pass to one shared helper. That helper checks the mode switch, normalizes
 * the path and chooses the asynchronous or synchronous method.
 */
#include "asset/AssetExtensions.h"

#include "asset/AssetManager.h"
#include "engine/asset/AssetKind.h"
#include "shell/App.h"
#include "shell/Const.h"

namespace Framework::OstraAsset {
namespace {

using Loader = kelp::Ref<AsyncAsset> (AssetManager::*)(const std::string&, LoadCallback);
using SyncLoader = kelp::Ref<AsyncAsset> (AssetManager::*)(const std::string&);

// The member pointers let one body serve archives and raw files. The manager's loaders return a
// handle even when the load failed, so a null result means that the mode is off.
kelp::Ref<AsyncAsset> load(AssetManager& manager, const std::string& path, LoadCallback complete, bool async,
                           bool abModeOrLua, Loader asyncLoad, SyncLoader syncLoad) {
    if (!abModeOrLua) return nullptr;
    // Spellings that differ in ASCII case must reach the same address, or they would get separate
    // entries for one file.
    std::string lower = kelp::ToLowerAscii(path);
    if (async) return (manager.*asyncLoad)(lower, std::move(complete));
    kelp::Ref<AsyncAsset> handle = (manager.*syncLoad)(lower);
    // The synchronous loaders take no callback, so it is called here, with the same success test
    // as AsyncAsset::Complete.
    if (complete) complete(handle->ostraAsyncAsset()->error().empty(), handle);
    return handle;
}

} // namespace

kelp::Ref<AsyncAsset> AssetExtensions::LoadUI(AssetManager& manager, const std::string& path, LoadCallback complete,
                                              bool async) {
    // With the prefix res/ui/prefab/, "W0" becomes res/ui/prefab/W0.prefab and is lower-cased in
    // load.
    return LoadAsset(manager, Const::LOADUI + path + ".prefab", std::move(complete), async, App::abMode());
}

kelp::Ref<AsyncAsset> AssetExtensions::LoadLua(AssetManager& manager, const std::string& path, LoadCallback complete,
                                               bool async) {
    return LoadAsset(manager, Const::LOADLUA + path + ".bytes", std::move(complete), async, App::abLua());
}

kelp::Ref<AsyncAsset> AssetExtensions::LoadAsset(AssetManager& manager, const std::string& path,
                                                 LoadCallback complete, bool async, bool abModeOrLua) {
    return load(manager, path, std::move(complete), async, abModeOrLua, &AssetManager::AssetBundleAsyncLoad,
                &AssetManager::AssetBundleLoad);
}

kelp::Ref<AsyncAsset> AssetExtensions::LoadFileAsset(AssetManager& manager, const std::string& path,
                                                     LoadCallback complete, bool async, bool abModeOrLua) {
    return load(manager, path, std::move(complete), async, abModeOrLua, &AssetManager::FileAssetAsyncLoad,
                &AssetManager::FileAssetLoad);
}

} // namespace Framework::OstraAsset
