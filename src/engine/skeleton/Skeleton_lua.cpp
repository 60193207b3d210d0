/*
 * Binds SkeletonRenderer before SkeletonAnimation, which derives from it.
 */
#include "engine/skeleton/Skeleton_lua.h"

namespace kelp::lua {

void BindSkeleton(State& state) {
    BindSkeletonRenderer(state);
    BindSkeletonAnimation(state);
}

} // namespace kelp::lua
