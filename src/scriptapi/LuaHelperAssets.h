// LuaHelperAssets: the script functions that load content: archives and raw files through the
// asset manager, pooled clones and shared assets through the asset pool, and the material and
// shader caches. Stateless; scripts see these functions in the LuaHelper table. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "asset/AsyncAsset.h"
#include "pool/AssetPool.h"

namespace kelp {
class Shader;
}

class LuaHelperAssets {
public:
    using AsyncAsset = Framework::OstraAsset::AsyncAsset;
    using LoadCallback = Framework::OstraAsset::LoadCallback;
    using GoCallback = Framework::Pool::AssetPool::GoCallback;
    using ObjCallback = Framework::Pool::AssetPool::ObjCallback;

    // Opens an archive from the bytes, calls `action` with its asset `name` (none when absent;
    // "assets/" + name is tried too), then unloads the archive with every asset loaded from it,
    // also when `action` fails. Bytes that are not an archive throw std::runtime_error and
    // `action` is not called. The archive never passes through the asset manager.
    static void AssetBundleLoadFromMemory(std::vector<uint8_t> data, const std::string& name, const ObjCallback& action);

    static kelp::Ref<AsyncAsset> AssetBundleLoad(const std::string& path);
    static kelp::Ref<AsyncAsset> AssetBundleAsyncLoad(const std::string& path, LoadCallback complete);
    // Through AssetExtensions with App.abMode: none, and never a callback, when it is off.
    static kelp::Ref<AsyncAsset> LoadAsset(const std::string& name, LoadCallback complete, bool async);
    static kelp::Ref<AsyncAsset> FileAssetLoad(const std::string& path);
    static kelp::Ref<AsyncAsset> FileAssetAsyncLoad(const std::string& path, LoadCallback complete);
    static void UnloadAsset(AsyncAsset* asyncAsset, bool unloadAllLoadedObjects);
    static void UnloadAssets(bool unloadAllLoadedObjects);

    static void LoadFromPool(const std::string& name, GoCallback complete, bool async);
    static void UnloadToPool(kelp::Quarl* go);
    static kelp::Ref<AsyncAsset> LoadAssetFromPool(const std::string& name, LoadCallback complete, bool async);
    static void UnloadAssetToPool(const std::string& name);
    static void LoadObjectFromPool(const std::string& name, ObjCallback complete, bool async);
    static void UnloadObjectToPool(const std::string& name);

    static void InitShader(const std::vector<kelp::Ref<kelp::Object>>& shaders);
    static void InitMaterial(const std::vector<kelp::Ref<kelp::Object>>& materials);
    static kelp::Shader* GetShader(const std::string& name);
};
