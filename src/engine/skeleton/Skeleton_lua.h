// Skeleton_lua: script bindings of the skeleton components under Engine
// (Engine.SkeletonRenderer, Engine.SkeletonAnimation).
#pragma once

#include "engine/lua/BindingHelpers.h"

namespace kelp::lua {

// Every binding below, bases first.
void BindSkeleton(State& state);

void BindSkeletonRenderer(State& state);
void BindSkeletonAnimation(State& state);

} // namespace kelp::lua
