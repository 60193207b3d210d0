// IO_lua: script bindings of the resource manifests (Framework.IO.Manifest, ManifestConfig and
// ManifestMappingConfig), which scripts hold as boxed records (see SharedBox).
#pragma once

#include "engine/lua/Binding.h"
#include "engine/lua/SharedBox.h"
#include "io/Manifest.h"
#include "io/ManifestConfig.h"
#include "io/ManifestMappingConfig.h"

namespace kelp::lua {

template <> struct BoxName<Framework::IO::Manifest> { static constexpr const char* value = "Manifest"; };
template <> struct BoxName<Framework::IO::ManifestConfig> { static constexpr const char* value = "ManifestConfig"; };
template <> struct BoxName<Framework::IO::ManifestMappingConfig> {
    static constexpr const char* value = "ManifestMappingConfig";
};


} // namespace kelp::lua

namespace ScriptBindings {

void BindManifest(kelp::lua::State& state);
void BindManifestConfig(kelp::lua::State& state);
void BindManifestMappingConfig(kelp::lua::State& state);

} // namespace ScriptBindings
