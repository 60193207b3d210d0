// AssetResolver: the process-wide lookup of assets by asset path ("res/ui/x.png"), which the
// shell installs so templates and materials find assets of the archives they depend on.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"

namespace kelp {

using AssetResolverFn = std::function<Ref<Object>(const std::string& assetPath, const TypeInfo* expected)>;

class AssetResolver {
public:
    // Replaces the installed resolver (an empty function removes it).
    static void Set(AssetResolverFn resolver);
    // The installed resolver's answer, or none without a resolver.
    static Ref<Object> Resolve(const std::string& assetPath, const TypeInfo* expected);
};

} // namespace kelp
