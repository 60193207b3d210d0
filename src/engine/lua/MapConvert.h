// MapConvert: string-keyed maps as Lua tables (a new table out; a table of string keys in).
#pragma once

#include <unordered_map>

#include "engine/lua/Stack.h"

namespace kelp::lua {

template <class V>
struct Convert<std::unordered_map<std::string, V>> {
    static std::string name() { return "{string: " + Convert<V>::name() + "}"; }
    static bool is(lua_State* L, int i) noexcept { return lua_type(L, i) == LUA_TTABLE; }
    static std::unordered_map<std::string, V> get(lua_State* L, int i) {
        if (!is(L, i)) throw TypeError(L, i, name());
        // A negative index would point at another slot once the loop pushes keys and values, so it
        // is made absolute first.
        i = lua_absindex(L, i);
        std::unordered_map<std::string, V> out;
        StackRestore restore(L);
        lua_pushnil(L);
        while (lua_next(L, i)) {
            // This check also protects the traversal: lua_tostring on a number key would turn it
            // into a string in place and confuse the following lua_next.
            if (lua_type(L, -2) != LUA_TSTRING) throw TypeError(i, name(), std::string("a ") + luaL_typename(L, -2) + " key");
            try {
                out.emplace(lua_tostring(L, -2), Convert<V>::get(L, -1));
            } catch (const TypeError& e) {
                // Reports the failure against the whole table's argument slot and adds the key, as
                // in "... at key 'hp'".
                throw TypeError(i, name(), e.got() + " at key '" + lua_tostring(L, -2) + "'");
            }
            // Drops the value but leaves the key, from which lua_next continues.
            lua_pop(L, 1);
        }
        return out;
    }
    static void push(lua_State* L, const std::unordered_map<std::string, V>& map) {
        lua_createtable(L, 0, static_cast<int>(map.size()));
        for (const auto& [key, value] : map) {
            lua_pushlstring(L, key.data(), key.size());
            Convert<V>::push(L, value);
            lua_rawset(L, -3);
        }
    }
};

} // namespace kelp::lua
