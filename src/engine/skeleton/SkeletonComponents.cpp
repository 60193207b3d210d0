/*
 * Describes the two skeleton components to the registry as named fields, each with a getter and a
 * setter.
 */
#include "engine/skeleton/SkeletonComponents.h"

#include "engine/asset/ComponentRegistry.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace kelp {

void RegisterSkeletonComponents(ComponentRegistry& r) {
    // The data goes through its virtual setter, so assigning it rebuilds the skeleton and, on a
    // SkeletonAnimation, the state.
    r.add<SkeletonRenderer>()
        .field("skeletonDataAsset", &SkeletonRenderer::skeletonDataAsset,
               [](SkeletonRenderer& s, SkeletonData* d) { s.setSkeletonDataAsset(d); })
        .field("color", [](const SkeletonRenderer& s) { return s.color; }, [](SkeletonRenderer& s, Color c) { s.color = c; });
    // These setters only store values; animationName and loop are read in Start.
    r.add<SkeletonAnimation>()
        .field("animationName", [](const SkeletonAnimation& s) { return s.animationName; },
               [](SkeletonAnimation& s, const std::string& n) { s.animationName = n; })
        .field("loop", [](const SkeletonAnimation& s) { return s.loop; }, [](SkeletonAnimation& s, bool l) { s.loop = l; })
        .field("timeScale", [](const SkeletonAnimation& s) { return s.timeScale; },
               [](SkeletonAnimation& s, float t) { s.timeScale = t; });
}

} // namespace kelp
