// Script binding of AsyncAsset (Framework.OstraAsset.AsyncAsset): a caller's handle on a loaded
// archive or raw file. `text` and `bytes` both arrive as Lua strings: `text` is the content as
// text, `bytes` the raw bytes (the same for UTF-8 files).
#include "asset/AsyncAsset.h"
#include "engine/lua/Binding.h"
#include "engine/lua/MapConvert.h"
#include "engine/scene/Quarl.h"
#include "asset/AsyncAsset_lua.h"

namespace {

namespace lua = kelp::lua;
using Framework::OstraAsset::AsyncAsset;

// Copies the span with its explicit length, so zero bytes inside the content are kept and the
// string does not depend on the entry staying loaded.
std::string bytes(AsyncAsset& a) {
    std::span<const uint8_t> b = a.bytes();
    return {reinterpret_cast<const char*>(b.data()), b.size()};
}

// The result is a copy: a script that changes its table leaves the entry's map as it was, while
// the copied references keep the assets alive. An entry without a map gives an empty table, not
// nil.
std::unordered_map<std::string, kelp::Ref<kelp::Object>> allAssets(AsyncAsset& a) {
    const Framework::OstraAsset::AssetMap* map = a.GetAllAsset();
    if (!map) return {};
    return {map->begin(), map->end()};
}

// userData keeps any script value; values set from C++ read as nil.
lua::Value userData(AsyncAsset& a) {
    // The pointer form of any_cast returns null on an empty slot or another type, where the
    // reference form would throw.
    const lua::Value* v = std::any_cast<lua::Value>(&a.userData());
    return v ? *v : lua::Value();
}
// Stored as exactly lua::Value, the type the getter above casts to.
void setUserData(AsyncAsset& a, lua::Value v) { a.setUserData(std::move(v)); }

// A nil name becomes the empty string, which Instantiate treats as no name given.
kelp::Ref<kelp::Quarl> instantiate(AsyncAsset& a, std::optional<std::string> name) { return a.Instantiate(name.value_or("")); }

} // namespace

// The local wrappers stand in where the member's own type does not suit a script: a span, a map
// pointer, a std::any and a defaulted argument. Unload is bound straight to the handle, so a
// waiting handle stays in the manager's list until a tick examines it.
void ScriptBindings::BindAsyncAsset(lua::State& state) {
    lua::Class<AsyncAsset>(state, "Framework.OstraAsset.AsyncAsset", "A caller's handle on a loaded archive or raw file.")
        .readonly<&AsyncAsset::assetName>("assetName", "The lower-case path asked for.")
        .readonly<&AsyncAsset::url>("url", "The entry's address.")
        .readonly<&AsyncAsset::fullUrl>("fullUrl", "The entry's resolved file.")
        .readonly<&AsyncAsset::loadComplete>("loadComplete", "True once the content is usable (or failed).")
        .readonly<&AsyncAsset::isDone>("isDone", "The entry's done flag.")
        .readonly<&AsyncAsset::progress>("progress", "Load progress, 0..1.")
        .readonly<&AsyncAsset::error>("error", "\"\" on success, else the reason.")
        .readonly<&AsyncAsset::text>("text", "The content as text (a raw file, or the text asset named assetName).")
        .readonly<&bytes>("bytes", "The content as raw bytes, in a string.")
        .readonly<&AsyncAsset::mainAsset>("mainAsset", "The archive's asset named assetName, or nil.")
        .method<&allAssets>("GetAllAsset", "A new table: asset name -> asset (empty for raw files).")
        .method<&AsyncAsset::LoadAllAssets>("LoadAllAssets", "Every asset of the archive, as a sequence.")
        .method<&AsyncAsset::Complete>("Complete", "Fires the load callback again.")
        .method<&AsyncAsset::Unload>("Unload", "Stops holding the entry (once).")
        .method<&instantiate>("Instantiate", "Instantiate(name = nil): a clone of the main template, or nil.")
        .function<&AsyncAsset::Destroy>("Destroy", "Destroys a scene object.")
        .property<&userData, &setUserData>("userData", "A free slot for any script value.");
}
