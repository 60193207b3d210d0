// Scene_lua: script bindings of the scene under Engine: Object's destruction, Component, Behaviour,
// Transform, RectTransform and Quarl, one registration table per class in the <Class>_lua.cpp
// beside it.
#pragma once

#include "engine/lua/Binding.h"

namespace kelp::lua {

// Every binding below, bases first.
void BindScene(State& state);

void BindObjectLifetime(State& state);
void BindComponent(State& state);
void BindBehaviour(State& state);
void BindTransform(State& state);
void BindRectTransform(State& state);
void BindQuarl(State& state);

} // namespace kelp::lua
