/*
 * Builds the view as an empty proxy table whose metatable sends reads to the real table through
 * __index. As the proxy holds no keys, an ordinary assignment reaches __newindex and raises the
 * hint. Length and pairs find the data through that same __index field.
 */
#include "engine/lua/ReadOnlyView.h"

namespace kelp::lua {
namespace {

// Plain C: no C++ object is alive when these raise.
int refuseWrite(lua_State* L) {
    return luaL_error(L, "%s", lua_tostring(L, lua_upvalueindex(1)));
}

int viewLength(lua_State* L) {
    lua_getmetatable(L, 1);
    lua_getfield(L, -1, "__index");
    lua_pushinteger(L, static_cast<lua_Integer>(lua_rawlen(L, -1)));
    return 1;
}

int viewPairs(lua_State* L) {
    lua_pushcfunction(L, [](lua_State* S) -> int {
        // Exactly two slots, table and previous key, so that lua_next finds the key on top.
        lua_settop(S, 2);
        return lua_next(S, 1) ? 2 : 0;
    });
    lua_getmetatable(L, 1);
    lua_getfield(L, -1, "__index");
    lua_remove(L, -2);
    lua_pushnil(L);
    return 3;
}

} // namespace

void pushReadOnlyView(lua_State* L, const char* hint) {
    int data = lua_absindex(L, -1);
    lua_newtable(L);  // the view
    lua_createtable(L, 0, 5);
    lua_pushvalue(L, data);
    lua_setfield(L, -2, "__index");
    lua_pushstring(L, hint);
    lua_pushcclosure(L, refuseWrite, 1);
    lua_setfield(L, -2, "__newindex");
    lua_pushcfunction(L, viewLength);
    lua_setfield(L, -2, "__len");
    lua_pushcfunction(L, viewPairs);
    lua_setfield(L, -2, "__pairs");
    lua_pushliteral(L, "read-only");
    // With this field set, getmetatable returns the string and setmetatable raises an error.
    lua_setfield(L, -2, "__metatable");
    lua_setmetatable(L, -2);
    lua_replace(L, data);
}

} // namespace kelp::lua
