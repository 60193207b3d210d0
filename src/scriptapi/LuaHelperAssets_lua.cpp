// Script binding of LuaHelperAssets: asset loading and pools, in the global LuaHelper table.
// `async` arguments may be left out (true). Script callbacks fired from a frame tick log their
// errors (ScriptCallback).
#include "engine/graphics/Shader.h"
#include "engine/lua/Binding.h"
#include "scriptapi/LuaHelperAssets.h"
#include "scriptapi/ScriptBindings.h"
#include "shell/ScriptCallback.h"

namespace {

using H = LuaHelperAssets;
using Fn = kelp::lua::LuaFunction;

// The one place that fixes the script signature complete(success, asset); the four wrappers that
// hand out an AsyncAsset to a callback share it.
H::LoadCallback loadCallback(const Fn& fn) { return ScriptCallback::From<bool, const kelp::Ref<H::AsyncAsset>&>(fn); }

void fromMemory(std::vector<uint8_t> data, const std::string& name, Fn action) {
    // This callback receives only the asset, with no success flag, so an absent asset shows as a
    // null object. It runs inside this call: when the script gets control back, the action has
    // finished and the archive is unloaded.
    H::AssetBundleLoadFromMemory(std::move(data), name, ScriptCallback::From<kelp::Object*>(action));
}
// The wrapper is there to turn the Lua function into a LoadCallback; the immediate AssetBundleLoad
// takes no callback and is bound directly.
auto bundleAsync(const std::string& path, Fn complete) { return H::AssetBundleAsyncLoad(path, loadCallback(complete)); }
auto loadAsset(const std::string& name, Fn complete, std::optional<bool> async) {
    // Only a missing `async` turns into true; an explicit false is kept and passed on.
    return H::LoadAsset(name, loadCallback(complete), async.value_or(true));
}
auto fileAsync(const std::string& path, Fn complete) { return H::FileAssetAsyncLoad(path, loadCallback(complete)); }
void loadFromPool(const std::string& name, Fn complete, std::optional<bool> async) {
    // The pool hands over the clone alone, so the adapter is typed for one kelp::Quarl* instead of
    // the success and asset pair.
    H::LoadFromPool(name, ScriptCallback::From<kelp::Quarl*>(complete), async.value_or(true));
}
auto loadAssetFromPool(const std::string& name, Fn complete, std::optional<bool> async) {
    // Takes the two-argument callback again, because the pool returns a shared AsyncAsset here and
    // not a clone.
    return H::LoadAssetFromPool(name, loadCallback(complete), async.value_or(true));
}
void loadObjectFromPool(const std::string& name, Fn complete, std::optional<bool> async) {
    // Same pattern as loadFromPool, but typed for a kelp::Object*, since the script receives the
    // main asset itself.
    H::LoadObjectFromPool(name, ScriptCallback::From<kelp::Object*>(complete), async.value_or(true));
}
// The default differs from unloadAssets on purpose of scope: UnloadAsset(a) passes false for the
// loaded objects, while UnloadAssets() passes true. Scripts that leave the flag out depend on both
// values.
void unloadAsset(H::AsyncAsset* asset, std::optional<bool> unloadAll) { H::UnloadAsset(asset, unloadAll.value_or(false)); }
void unloadAssets(std::optional<bool> unloadAll) { H::UnloadAssets(unloadAll.value_or(true)); }

} // namespace

// Adds the asset functions to the same LuaHelper table that the application and window bindings
// fill, so the names must stay distinct across the three. Functions with a script callback or an
// optional flag are bound through the wrappers above, the others straight to LuaHelperAssets.
void ScriptBindings::BindLuaHelperAssets(kelp::lua::State& state) {
    // The description is empty here; the other two bindings of this table carry the text.
    kelp::lua::StaticClass(state, "LuaHelper", "")
        .function<&fromMemory>(
            "AssetBundleLoadFromMemory",
            "Opens an archive from the string's bytes, calls `action(asset)` with its asset `name` (nil when absent), "
            "then unloads the archive and every asset loaded from it.")
        .function<&H::AssetBundleLoad>("AssetBundleLoad", "Loads an archive at once; returns its AsyncAsset.")
        .function<&bundleAsync>("AssetBundleAsyncLoad", "Loads an archive; `complete(success, asset)` fires from a later frame.")
        .function<&loadAsset>("LoadAsset", "LoadAsset(name, complete, async = true): an asset by path through its archive.")
        .function<&H::FileAssetLoad>("FileAssetLoad", "Reads a raw file at once; returns its AsyncAsset.")
        .function<&fileAsync>("FileAssetAsyncLoad", "Reads a raw file; `complete(success, asset)` fires from a later frame.")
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
