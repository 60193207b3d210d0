/*
 * Works on a held table by raw access, so no metamethod runs here. Reads of an empty or closed
 * reference act as on an empty table, while setMetatable goes through checked() and throws.
 */
#include "engine/lua/LuaTable.h"

namespace kelp::lua {

size_t LuaTable::length() const {
    lua_State* L = state();
    if (!L) return 0;
    StackRestore restore(L);
    push(L);
    return static_cast<size_t>(lua_rawlen(L, -1));
}

void LuaTable::forEach(const std::function<void(const Value& key, const Value& value)>& fn) const {
    lua_State* L = state();
    if (!L) return;
    std::vector<std::pair<Value, Value>> entries;
    {
        StackRestore restore(L);
        push(L);
        lua_pushnil(L);
        while (lua_next(L, -2)) {
            entries.emplace_back(Value::fromStack(L, -2), Value::fromStack(L, -1));
            // Drops only the value; the key must stay, as lua_next resumes from it.
            lua_pop(L, 1);
        }
    }
    // Called after the walk, so fn may change the table.
    for (const auto& [k, v] : entries) fn(k, v);
}

void LuaTable::setMetatable(const LuaTable& meta) const {
    lua_State* L = checked();
    StackRestore restore(L);
    push(L);
    meta.push(L);
    // An empty `meta` was pushed as nil, which clears the metatable.
    lua_setmetatable(L, -2);
}

} // namespace kelp::lua
