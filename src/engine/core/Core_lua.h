// Core_lua: script binding of the engine clocks (Engine.Time), in Time_lua.cpp.
#pragma once

#include "engine/lua/Binding.h"

namespace kelp::lua {

void BindTime(State& state);

} // namespace kelp::lua
