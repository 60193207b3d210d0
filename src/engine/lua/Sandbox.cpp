#include "engine/lua/Sandbox.h"

#include <initializer_list>

#include <lua.hpp>

namespace kelp::lua {
namespace {

// load(chunk [, chunkname [, mode [, env]]]) with the mode forced to "t": a binary chunk is
// refused by the VM's own check, so mutated bytecode never runs. Upvalue 1: the library's load.
int textOnlyLoad(lua_State* L) {
    int n = lua_gettop(L);
    if (n < 3) lua_settop(L, n = 3);
    lua_pushliteral(L, "t");
    lua_replace(L, 3);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, n, LUA_MULTRET);
    return lua_gettop(L);
}

// Keeps only `keep` (nullptr-terminated) in the table on top of the stack.
void keepOnly(lua_State* L, const char* const* keep) {
    lua_newtable(L);
    for (const char* const* k = keep; *k; ++k) {
        lua_getfield(L, -2, *k);
        lua_setfield(L, -2, *k);
    }
    lua_replace(L, -2);
}

void openLib(lua_State* L, const char* name, lua_CFunction open) {
    luaL_requiref(L, name, open, 1);
    lua_pop(L, 1);
}

} // namespace

void openSandboxedLibs(lua_State* L) {
    openLib(L, LUA_GNAME, luaopen_base);
    openLib(L, LUA_LOADLIBNAME, luaopen_package);
    openLib(L, LUA_COLIBNAME, luaopen_coroutine);
    openLib(L, LUA_TABLIBNAME, luaopen_table);
    openLib(L, LUA_STRLIBNAME, luaopen_string);
    openLib(L, LUA_MATHLIBNAME, luaopen_math);
    openLib(L, LUA_UTF8LIBNAME, luaopen_utf8);

    for (const char* name : {"dofile", "loadfile"}) {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
    lua_getglobal(L, "load");
    lua_pushcclosure(L, textOnlyLoad, 1);
    lua_setglobal(L, "load");

    // package: the preload searcher only; the host adds its own after it.
    lua_getglobal(L, LUA_LOADLIBNAME);
    for (const char* name : {"loadlib", "searchpath"}) {
        lua_pushnil(L);
        lua_setfield(L, -2, name);
    }
    for (const char* name : {"path", "cpath"}) {
        lua_pushliteral(L, "");
        lua_setfield(L, -2, name);
    }
    lua_getfield(L, -1, "searchers");
    for (lua_Integer i = static_cast<lua_Integer>(lua_rawlen(L, -1)); i >= 2; --i) {
        lua_pushnil(L);
        lua_rawseti(L, -2, i);
    }
    lua_pop(L, 2);

    static const char* const osKeep[] = {"time", "clock", "date", "difftime", nullptr};
    luaL_requiref(L, LUA_OSLIBNAME, luaopen_os, 0);
    keepOnly(L, osKeep);
    lua_setglobal(L, LUA_OSLIBNAME);

    static const char* const debugKeep[] = {"traceback", nullptr};
    luaL_requiref(L, LUA_DBLIBNAME, luaopen_debug, 0);
    keepOnly(L, debugKeep);
    lua_setglobal(L, LUA_DBLIBNAME);

    // The full libraries luaL_requiref registered must not stay reachable through package.loaded.
    lua_getfield(L, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
    for (const char* name : {LUA_OSLIBNAME, LUA_DBLIBNAME}) {
        lua_getglobal(L, name);
        lua_setfield(L, -2, name);
    }
    lua_pop(L, 1);
}

} // namespace kelp::lua
