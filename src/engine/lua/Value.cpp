/*
 * Copies Lua values into C++ and pushes them back. Nil, booleans, numbers and strings are held
 * inline and need no VM to be read. Other types go through a Reference, so object and isNull push
 * the value on its VM's stack for a moment to inspect it. On a type mismatch number, integer and
 * string return a neutral value.
 */
#include "engine/lua/Value.h"

#include <cstring>
#include <lua.hpp>

#include "engine/lua/LuaFunction.h"
#include "engine/lua/LuaTable.h"
#include "engine/lua/Stack.h"

namespace kelp::lua {
namespace {
// string() returns a reference, so its empty result needs storage that outlives the call.
const std::string kEmpty;
}

// An empty Reference becomes Nil, so it compares equal to other nils.
Value::Value(const Reference& r) : m_type(r.hasValue() ? Type::Ref : Type::Nil), m_ref(r) {}

Value Value::fromStack(lua_State* L, int index) {
    switch (lua_type(L, index)) {
    case LUA_TNONE:
    case LUA_TNIL: return {};
    case LUA_TBOOLEAN: return Value(static_cast<bool>(lua_toboolean(L, index)));
    case LUA_TNUMBER:
        // Keeps Lua's two number subtypes apart: 3 is stored as Integer, 3.0 as Number.
        if (lua_isinteger(L, index)) return Value(static_cast<int64_t>(lua_tointeger(L, index)));
        return Value(static_cast<double>(lua_tonumber(L, index)));
    case LUA_TSTRING: {
        size_t n = 0;
        const char* s = lua_tolstring(L, index, &n);
        // Built with the length, so zero bytes inside the string survive.
        return Value(std::string(s, n));
    }
    default: return Value(Reference(L, index));
    }
}

void Value::push(lua_State* L) const {
    switch (m_type) {
    case Type::Nil: lua_pushnil(L); break;
    case Type::Boolean: lua_pushboolean(L, m_int != 0); break;
    case Type::Integer: lua_pushinteger(L, m_int); break;
    case Type::Number: lua_pushnumber(L, m_number); break;
    case Type::String: lua_pushlstring(L, m_string.data(), m_string.size()); break;
    case Type::Ref: m_ref.push(L); break;
    }
}

int Value::luaType() const noexcept {
    switch (m_type) {
    case Type::Nil: return LUA_TNIL;
    case Type::Boolean: return LUA_TBOOLEAN;
    case Type::Integer:
    case Type::Number: return LUA_TNUMBER;
    case Type::String: return LUA_TSTRING;
    case Type::Ref: return m_ref.luaType();
    }
    return LUA_TNIL;
}

const char* Value::typeName() const noexcept { return lua_typename(nullptr, luaType()); }

bool Value::truthy() const noexcept {
    if (m_type == Type::Nil) return false;
    if (m_type == Type::Boolean) return m_int != 0;
    return true;
}

double Value::number() const noexcept {
    if (m_type == Type::Integer) return static_cast<double>(m_int);
    return m_type == Type::Number ? m_number : 0.0;
}

int64_t Value::integer() const noexcept {
    if (m_type == Type::Integer) return m_int;
    return m_type == Type::Number ? static_cast<int64_t>(m_number) : 0;
}

const std::string& Value::string() const noexcept { return m_type == Type::String ? m_string : kEmpty; }

LuaTable Value::table() const { return LuaTable(m_ref); }

LuaFunction Value::function() const { return LuaFunction(m_ref); }

Object* Value::object() const {
    lua_State* L = m_ref.state();
    if (!L || m_ref.luaType() != LUA_TUSERDATA) return nullptr;
    StackRestore restore(L);
    m_ref.push(L);
    return toObject(L, -1);
}

bool Value::isNull() const {
    if (m_type == Type::Nil) return true;
    if (m_ref.luaType() != LUA_TUSERDATA) return false;
    lua_State* L = m_ref.state();
    StackRestore restore(L);
    m_ref.push(L);
    // isObject comes first because other userdata, such as a Vector2, is no engine object and
    // counts as not null. The lua:: prefix is needed, as the member hides the namespace function.
    return isObject(L, -1) && lua::isNull(L, -1);
}

bool Value::operator==(const Value& o) const noexcept {
    if (m_type != o.m_type) {
        // An Integer and a Number compare by value, so 2 equals 2.0. A Boolean also lives in m_int
        // but differs in type, so true does not equal 1.
        if (isNumber() && o.isNumber()) return number() == o.number();
        return false;
    }
    switch (m_type) {
    case Type::Nil: return true;
    case Type::Boolean:
    case Type::Integer: return m_int == o.m_int;
    case Type::Number: return m_number == o.m_number;
    case Type::String: return m_string == o.m_string;
    case Type::Ref: return m_ref == o.m_ref;
    }
    return false;
}

} // namespace kelp::lua
