/*
 * Maps a script value to the kind of format argument that CompositeFormat tells apart, by its Lua
 * type.
 */
#include "shell/CompositeFormat_lua.h"

#include "engine/lua/Binding.h"

#include "engine/core/Object.h"

namespace ScriptBindings {

FormatValue FormatValueOf(const kelp::lua::Value& v) {
    switch (v.luaType()) {
    case LUA_TNIL: return std::monostate{};
    case LUA_TBOOLEAN: return v.truthy();
    case LUA_TNUMBER:
        // 3.0 becomes the integer 3, which the D and X formats require; 3.5 stays a double.
        if (v.number() == static_cast<double>(v.integer())) return v.integer();
        return v.number();
    case LUA_TSTRING: return v.string();
    default:
        if (kelp::Object* o = v.object()) return o->name() + " (" + o->className() + ")";
        return std::string(v.typeName());
    }
}

} // namespace ScriptBindings
