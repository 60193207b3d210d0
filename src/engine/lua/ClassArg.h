// CheckClassArg: the bound object class a script names by a class name, dotted path or class table.
#pragma once

#include "engine/lua/Stack.h"

namespace kelp::lua {

// The bound object class named by the value at `index`: a class name ("Image"), a dotted path
// ("Engine.Transform") or a class table. Throws TypeError when it names none.
const TypeInfo& CheckClassArg(lua_State* L, int index);

} // namespace kelp::lua
