/*
 * Carries script requests for content to the shared asset manager, the asset pool and the shader
 * and material caches, and keeps no state itself. Most functions pass their arguments on and
 * return what they get back, so ownership and timing are decided by the target. Opening an archive
 * from memory is different: the whole load, callback and unload happens here, within one call.
 * What was taken from the manager goes back through the manager, and what was taken from the pool
 * goes back through the pool. The manager and pool instances are dereferenced directly, so both
 * have to exist before scripts call in.
 */
#include "scriptapi/LuaHelperAssets.h"

#include <stdexcept>

#include "asset/AssetExtensions.h"
#include "asset/AssetManager.h"
#include "engine/asset/Archive.h"
#include "pool/MaterialPool.h"
#include "pool/ShaderPool.h"
#include "shell/App.h"

using Framework::OstraAsset::AssetExtensions;
using Framework::OstraAsset::AssetManager;
using Framework::Pool::AssetPool;

namespace {

// Unloads the archive with its assets when the scope ends, however it ends.
struct UnloadAtEnd {
    // Only a reference, so the guard has to be destroyed before the Ref that keeps the archive
    // alive.
    kelp::Archive& archive;
    ~UnloadAtEnd() { archive.Unload(true); }
};

} // namespace

// Runs load, lookup, callback and unload in that order before returning. The asset handed to
// `action` is therefore usable only during the callback; a pointer kept for later refers to an
// unloaded asset.
void LuaHelperAssets::AssetBundleLoadFromMemory(std::vector<uint8_t> data, const std::string& name, const ObjCallback& action) {
    std::string error;
    kelp::Ref<kelp::Archive> archive = kelp::Archive::LoadFromMemory(std::move(data), &error);
    // Thrown before the guard below exists, so no unload is attempted on a null archive.
    if (!archive) throw std::runtime_error("AssetBundleLoadFromMemory: the bytes are not an asset archive (" + error + ")");
    // Its place between `archive` and `asset` matters: locals are destroyed in reverse order, so
    // the asset reference is dropped first, then the archive unloads, and last its own Ref goes.
    UnloadAtEnd unload{*archive};
    kelp::Ref<kelp::Object> asset;
    // The exact name wins over the prefixed one. For "ui/icon.png" the archive is asked for that
    // name and then for "assets/ui/icon.png"; if it holds neither, `asset` stays null and the
    // callback receives null.
    if (archive->Contains(name)) asset = archive->LoadAsset(name);
    else if (archive->Contains("assets/" + name)) asset = archive->LoadAsset("assets/" + name);
    // An empty callback is skipped, and the load and unload still take place.
    if (action) action(asset.get());
}

kelp::Ref<LuaHelperAssets::AsyncAsset> LuaHelperAssets::AssetBundleLoad(const std::string& path) {
    return AssetManager::instance()->AssetBundleLoad(path);
}

kelp::Ref<LuaHelperAssets::AsyncAsset> LuaHelperAssets::AssetBundleAsyncLoad(const std::string& path, LoadCallback complete) {
    return AssetManager::instance()->AssetBundleAsyncLoad(path, std::move(complete));
}

// Unlike its neighbours, this passes through AssetExtensions and reads App's abMode on every call,
// so a changed mode applies from the next load.
kelp::Ref<LuaHelperAssets::AsyncAsset> LuaHelperAssets::LoadAsset(const std::string& name, LoadCallback complete, bool async) {
    return AssetExtensions::LoadAsset(*AssetManager::instance(), name, std::move(complete), async, Framework::App::abMode());
}

kelp::Ref<LuaHelperAssets::AsyncAsset> LuaHelperAssets::FileAssetLoad(const std::string& path) {
    return AssetManager::instance()->FileAssetLoad(path);
}

kelp::Ref<LuaHelperAssets::AsyncAsset> LuaHelperAssets::FileAssetAsyncLoad(const std::string& path, LoadCallback complete) {
    return AssetManager::instance()->FileAssetAsyncLoad(path, std::move(complete));
}

void LuaHelperAssets::UnloadAsset(AsyncAsset* asyncAsset, bool unloadAllLoadedObjects) {
    AssetManager::instance()->UnloadAsset(asyncAsset, unloadAllLoadedObjects);
}

// Picks the manager's overload without a handle, which releases every handle; the two-argument
// form above releases a single one.
void LuaHelperAssets::UnloadAssets(bool unloadAllLoadedObjects) { AssetManager::instance()->UnloadAsset(unloadAllLoadedObjects); }

void LuaHelperAssets::LoadFromPool(const std::string& name, GoCallback complete, bool async) {
    AssetPool::instance()->LoadFromPool(name, std::move(complete), async);
}

// The second argument is left empty, so the clone is parked under its own name.
void LuaHelperAssets::UnloadToPool(kelp::Quarl* go) { AssetPool::instance()->UnloadToPool(go, {}); }

kelp::Ref<LuaHelperAssets::AsyncAsset> LuaHelperAssets::LoadAssetFromPool(const std::string& name, LoadCallback complete,
                                                                          bool async) {
    return AssetPool::instance()->LoadAssetFromPool(name, std::move(complete), async);
}

void LuaHelperAssets::UnloadAssetToPool(const std::string& name) { AssetPool::instance()->UnloadAssetToPool(name); }

void LuaHelperAssets::LoadObjectFromPool(const std::string& name, ObjCallback complete, bool async) {
    AssetPool::instance()->LoadObjectFromPool(name, std::move(complete), async);
}

void LuaHelperAssets::UnloadObjectToPool(const std::string& name) { AssetPool::instance()->UnloadObjectToPool(name); }

// Has to run before GetShader can find these shaders, since lookups go to the cache filled here.
void LuaHelperAssets::InitShader(const std::vector<kelp::Ref<kelp::Object>>& shaders) {
    Framework::Pool::ShaderPool::instance().Init(shaders);
}

void LuaHelperAssets::InitMaterial(const std::vector<kelp::Ref<kelp::Object>>& materials) {
    Framework::Pool::MaterialPool::instance().Init(materials);
}

kelp::Shader* LuaHelperAssets::GetShader(const std::string& name) { return Framework::Pool::ShaderPool::instance().GetShader(name); }
