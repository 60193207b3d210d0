// Script binding of LuaHelperAssets: asset loading and pools, in the global LuaHelper table.
// `async` arguments may be left out (true).
#include "engine/graphics/Shader.h"
#include "engine/lua/Binding.h"
#include "scriptapi/LuaHelperAssets.h"
#include "scriptapi/ScriptBindings.h"

namespace {

using H = LuaHelperAssets;

auto loadAsset(const std::string& name, H::LoadCallback complete, std::optional<bool> async) {
    return H::LoadAsset(name, std::move(complete), async.value_or(true));
}
void loadFromPool(const std::string& name, H::GoCallback complete, std::optional<bool> async) {
    H::LoadFromPool(name, std::move(complete), async.value_or(true));
}
auto loadAssetFromPool(const std::string& name, H::LoadCallback complete, std::optional<bool> async) {
    return H::LoadAssetFromPool(name, std::move(complete), async.value_or(true));
}
void loadObjectFromPool(const std::string& name, H::ObjCallback complete, std::optional<bool> async) {
    H::LoadObjectFromPool(name, std::move(complete), async.value_or(true));
}
void unloadAsset(H::AsyncAsset* asset, std::optional<bool> unloadAll) { H::UnloadAsset(asset, unloadAll.value_or(false)); }
void unloadAssets(std::optional<bool> unloadAll) { H::UnloadAssets(unloadAll.value_or(true)); }

} // namespace

void ScriptBindings::BindLuaHelperAssets(kelp::lua::State& state) {
    kelp::lua::StaticClass(state, "LuaHelper", "")
        .function<&H::AssetBundleLoadFromMemory>(
            "AssetBundleLoadFromMemory",
            "Opens an archive from the string's bytes, calls `action(asset)` with its asset `name` (nil when absent), "
            "then unloads the archive and every asset loaded from it.")
        .function<&H::AssetBundleLoad>("AssetBundleLoad", "Loads an archive at once; returns its AsyncAsset.")
        .function<&H::AssetBundleAsyncLoad>("AssetBundleAsyncLoad", "Loads an archive; `complete(success, asset)` fires from a later frame.")
        .function<&loadAsset>("LoadAsset", "LoadAsset(name, complete, async = true): an asset by path through its archive.")
        .function<&H::FileAssetLoad>("FileAssetLoad", "Reads a raw file at once; returns its AsyncAsset.")
        .function<&H::FileAssetAsyncLoad>("FileAssetAsyncLoad", "Reads a raw file; `complete(success, asset)` fires from a later frame.")
        .function<&unloadAsset>("UnloadAsset", "UnloadAsset(asset, unloadAllLoadedObjects = false): releases one handle.")
        .function<&unloadAssets>("UnloadAssets", "UnloadAssets(unloadAllLoadedObjects = true): releases every handle.")
        .function<&loadFromPool>("LoadFromPool", "LoadFromPool(name, complete(go), async = true): a clone of the template.")
        .function<&H::UnloadToPool>("UnloadToPool", "Parks a clone under its own name.")
        .function<&loadAssetFromPool>("LoadAssetFromPool", "LoadAssetFromPool(name, complete, async = true): the shared handle.")
        .function<&H::UnloadAssetToPool>("UnloadAssetToPool", "Gives back the shared handle of a name.")
        .function<&loadObjectFromPool>("LoadObjectFromPool", "LoadObjectFromPool(name, complete(asset), async = true): the shared main asset.")
        .function<&H::UnloadObjectToPool>("UnloadObjectToPool", "Gives back the shared main asset of a name.")
        .function<&H::InitShader>("InitShader", "Fills the shader cache from a table of assets.")
        .function<&H::InitMaterial>("InitMaterial", "Fills the material cache from a table of assets.")
        .function<&H::GetShader>("GetShader", "The cached shader of a name, or nil.");
}
