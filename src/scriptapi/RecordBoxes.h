// RecordBoxes: the plain shell records that scripts hold as objects (see SharedBox), with their
// script class names.
#pragma once

#include "engine/lua/bindings/SharedBox.h"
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
