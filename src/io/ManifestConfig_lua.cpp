// Script binding of ManifestConfig (Framework.IO.ManifestConfig): the manifest of an asset set.
#include "engine/lua/Binding.h"
#include "engine/lua/MapConvert.h"
#include "engine/lua/ReadOnlyView.h"
#include "io/IO_lua.h"

namespace {

using Framework::IO::Manifest;
using Framework::IO::ManifestConfig;
using Box = kelp::lua::SharedBox<ManifestConfig>;

// Gives the binding a plain function whose address can serve as New. It returns a shared_ptr, as
// FromJson does, so both ways of making a config yield the same type.
std::shared_ptr<ManifestConfig> newConfig() { return std::make_shared<ManifestConfig>(); }

// Turns a missing record into an error, because ManifestConfig::Add would ignore it without a
// word. The pointer itself is passed on, so the config refers to the given record, not to a
// duplicate.
void add(Box& b, std::shared_ptr<Manifest> manifest) {
    if (!manifest) throw std::invalid_argument("ManifestConfig.Add needs a Manifest");
    b->Add(std::move(manifest));
}

} // namespace

void ScriptBindings::BindManifestConfig(kelp::lua::State& state) {
    kelp::lua::Class<Box>(state, "Framework.IO.ManifestConfig", "The archives of an asset set and its versions.")
        .function<&newConfig>("New", "A new empty manifest.")
        .function<&ManifestConfig::FromJson>("FromJson", "Parses a manifest text (an error when it does not fit).")
        .property<[](Box& b) { return b->version(); }, [](Box& b, std::string v) { b->setVersion(std::move(v)); }>(
            "version", "Version text of the manifest.")
        .property<[](Box& b) { return b->assetVersion(); }, [](Box& b, std::string v) { b->setAssetVersion(std::move(v)); }>(
            "assetVersion", "Version of the asset set.")
        .readonly<[](Box& b) {
            return kelp::lua::ReadOnly<std::remove_cvref_t<decltype(b->data())>>{b->data(), "ManifestConfig.data is read-only: use Add and Remove"};
        }>("data", "A read-only table: archive name -> Manifest (the records themselves are live).")
        .method<&add>("Add", "Stores a Manifest under its name, replacing one of that name.")
        .method<[](Box& b, const std::string& name) { b->Remove(name); }>("Remove", "Removes an entry when present.")
        .method<[](Box& b, const std::string& name) { return b->Get(name); }>("Get", "The entry, or nil.")
        .method<[](Box& b, const std::string& name) { return b->GetDependencies(name); }>(
            "GetDependencies", "A copy of the entry's dependencies; empty without an entry.")
        .method<[](Box& b, const std::string& name) { return b->Contains(name); }>("Contains", "Whether an entry exists.")
        .method<[](Box& b) { b->Clear(); }>("Clear", "Empties assetVersion and the entries; version stays.")
        .method<[](Box& b) { return b->ToJson(); }>("ToJson", "Compact JSON text of the manifest.");
}
