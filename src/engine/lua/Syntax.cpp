#include "engine/lua/Syntax.h"

#include <lua.hpp>

namespace kelp::lua {

std::string SyntaxError(std::string_view source, const std::string& chunkName) {
    lua_State* L = luaL_newstate();
    if (!L) return "out of memory while compiling " + chunkName;
    std::string error;
    if (luaL_loadbufferx(L, source.data(), source.size(), chunkName.c_str(), "t") != LUA_OK) {
        const char* message = lua_tostring(L, -1);
        error = message ? message : "unknown error";
    }
    lua_close(L);
    return error;
}

} // namespace kelp::lua
