// ObjectBox: the payload of the full userdata that stands for an engine object in Lua. Internal to
// the binding layer; bindings use Stack.h.
#pragma once

#include <cstdint>

#include "engine/core/Object.h"

struct lua_State;

namespace kelp::lua {

struct ObjectBox {
    static constexpr uint64_t kMagic = 0x6b656c702e6f626aULL; // "kelp.obj"
    uint64_t magic;
    Object* object; // retained; null once the userdata was collected
};

// The box at `index` when it is a kelp object userdata, else null.
ObjectBox* toObjectBox(lua_State* L, int index) noexcept;

struct ClassInfo;
// The metatable of the instances of an object class, made when its first object is pushed.
void pushInstanceMetatable(lua_State* L, ClassInfo* cls);

} // namespace kelp::lua
