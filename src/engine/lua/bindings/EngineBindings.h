// EngineBindings: the engine classes scripts use, under the global Engine table: Object's
// destruction, Component, Behaviour, Transform, RectTransform, Quarl, Time and TextAsset. One registration
// table per class, each in its <Class>_lua.cpp here.
#pragma once

#include "engine/lua/State.h"

namespace kelp {
struct TypeInfo;
}

namespace kelp::lua {

void BindObjectLifetime(State& state);
void BindComponent(State& state);
void BindBehaviour(State& state);
void BindTransform(State& state);
void BindRectTransform(State& state);
void BindQuarl(State& state);
void BindTime(State& state);
void BindTextAsset(State& state);

// All of the above, bases first.
void OpenEngineBindings(State& state);

// The bound object class named by the value at `index`: a class name ("Image"), a dotted path
// ("Engine.Transform") or a class table. Throws TypeError when it names none.
const TypeInfo& CheckClassArg(lua_State* L, int index);

} // namespace kelp::lua
