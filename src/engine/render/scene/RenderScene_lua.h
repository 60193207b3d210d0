// RenderScene_lua: script bindings of the cameras, renderers and colliders under Engine
// (Engine.Camera, Engine.SpriteRenderer...), one registration table per class in the
// <Class>_lua.cpp beside it.
#pragma once

#include "engine/lua/BindingHelpers.h"

namespace kelp::lua {

// Every binding below, bases first.
void BindRenderScene(State& state);

void BindCamera(State& state);
void BindRenderer(State& state);
void BindSpriteRenderer(State& state);
void BindParticleSystem(State& state);
void BindPolygonCollider(State& state);

} // namespace kelp::lua
