// Vector2, Vector3 and Color as Lua values: full userdata holding the struct, with fields, a
// constructor under Engine and arithmetic metamethods. Userdata rather than tables: creation costs
// the same, a value crossing into C++ and back is over twice as fast (no field lookups by name),
// and it takes less than half the memory; a field read from Lua is slower (bench/lua_binding.cpp).
#pragma once

#include "engine/core/Math.h"

struct lua_State;

namespace kelp::lua {

void pushVector2(lua_State* L, Vector2 v);
void pushVector3(lua_State* L, Vector3 v);
void pushColor(lua_State* L, Color c);

// The value at `index` when it is exactly that type, or null.
const Vector2* toVector2(lua_State* L, int index) noexcept;
const Vector3* toVector3(lua_State* L, int index) noexcept;
const Color* toColor(lua_State* L, int index) noexcept;
// Reads a Vector2 or a Vector3 into either (z = 0 or dropped), as the engine converts them.
bool readVector2(lua_State* L, int index, Vector2& out) noexcept;
bool readVector3(lua_State* L, int index, Vector3& out) noexcept;

// Creates the metatables and Engine.Vector2 / Engine.Vector3 / Engine.Color on the table at
// `engineIndex`.
void openValueTypes(lua_State* L, int engineIndex);

} // namespace kelp::lua
