/*
 * Resolves a script argument, either a class name or the class table itself, to its TypeInfo by
 * scanning the VM's registered classes. The first match wins, entries without a type are skipped,
 * and anything unmatched raises a TypeError.
 */
#include "engine/lua/ClassArg.h"

#include <string>
#include <string_view>

#include "engine/lua/VmData.h"

namespace kelp::lua {

namespace {

std::string_view lastSegment(std::string_view path) {
    size_t dot = path.rfind('.');
    return dot == std::string_view::npos ? path : path.substr(dot + 1);
}

// Whether the value at `index` is the class table at the dotted `path` (raw lookups only).
bool isClassTable(lua_State* L, int index, const std::string& path) {
    StackRestore restore(L);
    lua_pushglobaltable(L);
    // For "Engine.Quarl", the first pass fetches "Engine" from the globals, the second fetches
    // "Quarl" from that table and compares it by identity.
    for (size_t start = 0;;) {
        size_t dot = path.find('.', start);
        std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (lua_type(L, -1) != LUA_TTABLE) return false;
        lua_pushlstring(L, part.data(), part.size());
        lua_rawget(L, -2);
        if (dot == std::string::npos) return lua_rawequal(L, -1, index);
        start = dot + 1;
    }
}

} // namespace

const TypeInfo& CheckClassArg(lua_State* L, int index) {
    // Made absolute because isClassTable pushes values, which would shift a negative index.
    index = lua_absindex(L, index);
    int t = lua_type(L, index);
    if (t == LUA_TSTRING) {
        std::string_view name = lua_tostring(L, index);
        // "Engine.Quarl" matches by full path or as "Quarl".
        for (const ClassInfo& c : VmData::of(L).classes())
            if (c.type && (c.path == name || lastSegment(c.path) == name || name == c.type->name)) return *c.type;
    } else if (t == LUA_TTABLE) {
        for (const ClassInfo& c : VmData::of(L).classes())
            if (c.type && isClassTable(L, index, c.path)) return *c.type;
    }
    throw TypeError(L, index, "class name or class table");
}

} // namespace kelp::lua
