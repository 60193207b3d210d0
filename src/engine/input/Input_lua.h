// Input_lua: script binding of the frame's key state (Engine.Input), in Input_lua.cpp.
#pragma once

#include "engine/lua/Binding.h"

namespace kelp::lua {

void BindInput(State& state);

} // namespace kelp::lua
