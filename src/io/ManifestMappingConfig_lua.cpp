// Script binding of ManifestMappingConfig (Framework.IO.ManifestMappingConfig): asset path ->
// archive name.
#include "engine/lua/Binding.h"
#include "engine/lua/MapConvert.h"
#include "engine/lua/ReadOnlyView.h"
#include "io/IO_lua.h"

namespace {

using Framework::IO::ManifestMappingConfig;
using Box = kelp::lua::SharedBox<ManifestMappingConfig>;

// The makers have separate names so that each has an unambiguous address to list under New.
std::shared_ptr<ManifestMappingConfig> newEmpty() { return std::make_shared<ManifestMappingConfig>(); }
// With false this gives the same result as newEmpty.
std::shared_ptr<ManifestMappingConfig> newPrepared(bool isPrepare) { return std::make_shared<ManifestMappingConfig>(isPrepare); }
// The constructor copies the entries, so later changes to data do not reach the mapping.
std::shared_ptr<ManifestMappingConfig> newFrom(const ManifestMappingConfig::Map& data) {
    return std::make_shared<ManifestMappingConfig>(data);
}

} // namespace

void ScriptBindings::BindManifestMappingConfig(kelp::lua::State& state) {
    kelp::lua::Class<Box>(state, "Framework.IO.ManifestMappingConfig", "Maps asset paths to archive names.")
        .function<&newEmpty, &newPrepared, &newFrom>(
            "New", "New(): empty; New(isPrepare): with the two start scripts when true; New(table): a copy of path -> archive.")
        .function<&ManifestMappingConfig::FromJson>("FromJson", "Parses a mapping text (an error when it does not fit).")
        .readonly<[](Box& b) {
            return kelp::lua::ReadOnly<ManifestMappingConfig::Map>{b->data(),
                                                                  "ManifestMappingConfig.data is read-only: use Add or TryAdd"};
        }>("data", "A read-only table: asset path -> archive name.")
        .method<[](Box& b, const std::string& asset, const std::string& bundle) { b->Add(asset, bundle); }>(
            "Add", "Adds a mapping; a name already mapped logs \"资源名: {0} 重复\" and keeps the old one.")
        .method<[](Box& b, const std::string& asset, const std::string& bundle) { b->TryAdd(asset, bundle); }>(
            "TryAdd", "As Add, silently skipping a name already mapped.")
        .method<[](Box& b, const std::string& asset) { return b->Get(asset); }>(
            "Get", "The archive name, or the path itself when unmapped.")
        .method<[](Box& b, const std::string& asset) { return b->Contains(asset); }>("Contains", "Whether the path is mapped.")
        .method<[](Box& b) { return b->ToJson(); }>("ToJson", "Compact JSON text of the mapping.");
}
