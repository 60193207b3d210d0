// Lua_lua: script binding of the Lua host (Lua.instance and its calls).
#pragma once

#include "engine/lua/Binding.h"

namespace ScriptBindings {

void BindLua(kelp::lua::State& state);

} // namespace ScriptBindings
