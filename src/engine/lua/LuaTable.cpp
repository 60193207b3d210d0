#include "engine/lua/LuaTable.h"

namespace kelp::lua {

size_t LuaTable::length() const {
    lua_State* L = state();
    if (!L) return 0;
    StackRestore restore(L);
    push(L);
    return static_cast<size_t>(lua_rawlen(L, -1));
}

void LuaTable::setMetatable(const LuaTable& meta) const {
    lua_State* L = checked();
    StackRestore restore(L);
    push(L);
    meta.push(L);
    lua_setmetatable(L, -2);
}

} // namespace kelp::lua
