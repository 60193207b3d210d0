/*
 * Non-template half of the protected calls: the trampolines do lookups that may run metamethods,
 * so errors there reach the message handler instead of escaping into C++. That handler joins
 * message and traceback into one string, which throwCallError splits again into the two parts of a
 * LuaError.
 */
#include "engine/lua/Call.h"

namespace kelp::lua::detail {
namespace {
constexpr std::string_view kTracebackHeader = "\nstack traceback:";
} // namespace

int traceback(lua_State* L) {
    const char* msg = lua_tostring(L, 1);
    if (!msg) {
        if (luaL_callmeta(L, 1, "__tostring") && lua_type(L, -1) == LUA_TSTRING) msg = lua_tostring(L, -1);
        else msg = lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
    }
    luaL_traceback(L, L, msg, 1);
    return 1;
}

void throwCallError(lua_State* L) {
    size_t n = 0;
    const char* s = lua_tolstring(L, -1, &n);
    // Copied before the throw, because unwinding pops the error object and Lua may then collect
    // its string.
    std::string text = s ? std::string(s, n) : std::string("(error object is not a string)");
    // Searches from the end, since the message may itself contain a traceback; at + 1 drops the
    // header's leading newline.
    size_t at = text.rfind(kTracebackHeader);
    if (at == std::string::npos) throw LuaError(std::move(text), {});
    throw LuaError(text.substr(0, at), text.substr(at + 1));
}

void throwStackOverflow() { throw LuaError("stack overflow (cannot grow the Lua stack)", {}); }

template <int Mode>
int callByName(lua_State* L) {
    lua_pushvalue(L, 2);
    lua_gettable(L, 1);
    if (!lua_isfunction(L, -1) && !luaL_getmetafield(L, -1, "__call")) {
        const char* what = Mode == 2 ? "global" : Mode == 1 ? "method" : "field";
        return luaL_error(L, "attempt to call a %s value (%s '%s')", luaL_typename(L, -1), what, lua_tostring(L, 2));
    }
    if (!lua_isfunction(L, -1)) lua_pop(L, 1); // __call found: keep the callable itself
    lua_replace(L, 2);                          // [t, f, args...]
    if (Mode == 1) {
        // Swaps slots 1 and 2 through copies, so the arguments above stay in place.
        lua_pushvalue(L, 1);
        lua_pushvalue(L, 2);
        lua_replace(L, 1);
        lua_replace(L, 2);                      // [f, t, args...]
    } else {
        lua_remove(L, 1);                       // [f, args...]
    }
    // The call consumes the function in slot 1, so the top afterwards is the result count.
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}
template int callByName<0>(lua_State*);
template int callByName<1>(lua_State*);
template int callByName<2>(lua_State*);

int getTrampoline(lua_State* L) {
    lua_settop(L, 2);
    lua_gettable(L, 1);
    return 1;
}

int setTrampoline(lua_State* L) {
    lua_settop(L, 3);
    lua_settable(L, 1);
    return 0;
}

void throwBadResult(const TypeError& e) {
    throw LuaError("bad result (" + e.expected() + " expected, got " + e.got() + ")", {});
}

} // namespace kelp::lua::detail
