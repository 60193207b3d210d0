// Stack: the helpers every binding uses to move values between C++ and the Lua stack (checking
// types, pushing engine objects with identity, raising errors without jumping over live C++
// objects) and the stack-balance guards. No binding touches lua_touserdata itself.
#pragma once

#include <lua.hpp>

#include <cassert>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/lua/LuaError.h"
#include "engine/lua/Reference.h"
#include "engine/lua/Value.h"
#include "engine/lua/ValueTypes.h"
#include "engine/lua/VmData.h"

namespace kelp::lua {

// ---------------------------------------------------------------------------------------------
// Errors

// A value of the wrong type at stack slot `index`; becomes a "bad argument" Lua error.
class TypeError : public std::runtime_error {
public:
    TypeError(int index, std::string expected, std::string got)
        : std::runtime_error(expected + " expected, got " + got), m_index(index),
          m_expected(std::move(expected)), m_got(std::move(got)) {}
    TypeError(lua_State* L, int index, std::string expected);
    int index() const noexcept { return m_index; }
    const std::string& expected() const noexcept { return m_expected; }
    const std::string& got() const noexcept { return m_got; }

private:
    int m_index;
    std::string m_expected, m_got;
};

// Thrown by a bound function to raise exactly this message (prefixed with the script position).
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The member described by upvalue 1 of the running binding closure, or null.
const MemberInfo* currentMember(lua_State* L) noexcept;

namespace detail {
// Called inside a catch block: pushes the message for the current exception.
void pushCurrentException(lua_State* L, const MemberInfo* member) noexcept;

template <class F>
int runCaught(lua_State* L, const MemberInfo* member, F& body) noexcept {
    try {
        return body();
    } catch (...) {
        pushCurrentException(L, member ? member : currentMember(L));
        return -1;
    }
}
} // namespace detail

// Runs `body` (returning its number of results) and turns any C++ exception into a Lua error,
// raised after body's scope is closed so that lua_error never jumps over a live C++ object.
// `member` names the function in messages (may be null).
template <class F>
int protect(lua_State* L, const MemberInfo* member, F&& body) {
    int results = detail::runCaught(L, member, body);
    if (results < 0) return lua_error(L);
    return results;
}

// As protect(), naming the member described by upvalue 1 of the running closure; the upvalue
// is read only when an error is reported.
template <class F>
int protectMember(lua_State* L, F&& body) {
    int results = detail::runCaught(L, nullptr, body);
    if (results < 0) return lua_error(L);
    return results;
}

// The caller's position ("file:line: ") followed by `message`, pushed on the stack.
void pushErrorMessage(lua_State* L, std::string_view message);

// ---------------------------------------------------------------------------------------------
// Engine objects: one full userdata per object (kept in a weak registry table) holding a retain.

// The object of a kelp object userdata at `index`, or null (not one, or already collected).
Object* toObject(lua_State* L, int index) noexcept;
bool isObject(lua_State* L, int index) noexcept;
// Pushes the object's unique userdata (created on first push), or nil for null.
void pushObject(lua_State* L, Object* object);
// True for none, nil and destroyed objects.
bool isNull(lua_State* L, int index) noexcept;

// Name of the value's type for messages: the class of an engine object, else Lua's type name.
const char* typeName(lua_State* L, int index) noexcept;

// ---------------------------------------------------------------------------------------------
// Stack guards

// Asserts (in debug builds) that the scope leaves the stack top where it found it, plus `delta`.
class StackGuard {
public:
    explicit StackGuard(lua_State* L, int delta = 0) noexcept : m_L(L), m_top(lua_gettop(L) + delta) {}
    StackGuard(const StackGuard&) = delete;
    StackGuard& operator=(const StackGuard&) = delete;
    ~StackGuard() { assert(balanced() && "Lua stack unbalanced"); }
    bool balanced() const noexcept { return lua_gettop(m_L) == m_top; }

private:
    lua_State* m_L;
    int m_top;
};

// Puts the stack top back where it was on scope exit (for C++ code calling into Lua).
class StackRestore {
public:
    explicit StackRestore(lua_State* L) noexcept : m_L(L), m_top(lua_gettop(L)) {}
    StackRestore(const StackRestore&) = delete;
    StackRestore& operator=(const StackRestore&) = delete;
    ~StackRestore() { lua_settop(m_L, m_top); }
    int top() const noexcept { return m_top; }

private:
    lua_State* m_L;
    int m_top;
};

// ---------------------------------------------------------------------------------------------
// Conversions: Convert<T>::is (exact match, for overloads), get (throws TypeError), push, name.

template <class T, class Enable = void>
struct Convert; // no conversion for this type

template <class T>
concept Convertible = requires { Convert<std::remove_cvref_t<T>>::name(); };

template <>
struct Convert<bool> {
    static std::string name() { return "boolean"; }
    static bool is(lua_State* L, int i) noexcept { return lua_type(L, i) == LUA_TBOOLEAN; }
    static bool get(lua_State* L, int i) {
        if (!is(L, i)) throw TypeError(L, i, name());
        return lua_toboolean(L, i);
    }
    static void push(lua_State* L, bool v) { lua_pushboolean(L, v); }
};

// Integers; a float argument is truncated toward zero.
template <class T>
struct Convert<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                                   !std::is_same_v<T, char32_t>>> {
    static std::string name() { return "integer"; }
    static bool is(lua_State* L, int i) noexcept { return lua_type(L, i) == LUA_TNUMBER; }
    static T get(lua_State* L, int i) {
        int ok = 0;
        lua_Integer v = lua_tointegerx(L, i, &ok);
        if (ok) return static_cast<T>(v);
        if (lua_type(L, i) == LUA_TNUMBER) return static_cast<T>(static_cast<int64_t>(lua_tonumber(L, i)));
        throw TypeError(L, i, "number");
    }
    static void push(lua_State* L, T v) { lua_pushinteger(L, static_cast<lua_Integer>(v)); }
};

template <class T>
struct Convert<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static std::string name() { return "number"; }
    static bool is(lua_State* L, int i) noexcept { return lua_type(L, i) == LUA_TNUMBER; }
    static T get(lua_State* L, int i) {
        int ok = 0;
        lua_Number v = lua_tonumberx(L, i, &ok);
        if (!ok || lua_type(L, i) != LUA_TNUMBER) throw TypeError(L, i, name());
        return static_cast<T>(v);
    }
    static void push(lua_State* L, T v) { lua_pushnumber(L, static_cast<lua_Number>(v)); }
};

// Enumerations travel as their integer values.
template <class T>
struct Convert<T, std::enable_if_t<std::is_enum_v<T>>> {
    using U = std::underlying_type_t<T>;
    static std::string name() { return "integer"; }
    static bool is(lua_State* L, int i) noexcept { return lua_type(L, i) == LUA_TNUMBER; }
    static T get(lua_State* L, int i) { return static_cast<T>(Convert<U>::get(L, i)); }
    static void push(lua_State* L, T v) { lua_pushinteger(L, static_cast<lua_Integer>(v)); }
};

namespace detail {
// A string argument: a Lua string, or a number (converted in place, as Lua's own API does).
inline std::string_view toStringArg(lua_State* L, int i) {
    size_t n = 0;
    const char* s = lua_tolstring(L, i, &n);
    if (!s) throw TypeError(L, i, "string");
    return {s, n};
}
} // namespace detail

// Views and pointers into Lua strings are valid while the argument is on the stack (the call).
template <>
struct Convert<std::string_view> {
    static std::string name() { return "string"; }
    static bool is(lua_State* L, int i) noexcept { return lua_type(L, i) == LUA_TSTRING; }
    static std::string_view get(lua_State* L, int i) { return detail::toStringArg(L, i); }
    static void push(lua_State* L, std::string_view s) { lua_pushlstring(L, s.data(), s.size()); }
};

template <>
struct Convert<std::string> {
    static std::string name() { return "string"; }
    static bool is(lua_State* L, int i) noexcept { return lua_type(L, i) == LUA_TSTRING; }
    static std::string get(lua_State* L, int i) { return std::string(detail::toStringArg(L, i)); }
    static void push(lua_State* L, const std::string& s) { lua_pushlstring(L, s.data(), s.size()); }
};

template <>
struct Convert<const char*> {
    static std::string name() { return "string"; }
    static bool is(lua_State* L, int i) noexcept { return lua_type(L, i) == LUA_TSTRING; }
    static const char* get(lua_State* L, int i) { return detail::toStringArg(L, i).data(); }
    static void push(lua_State* L, const char* s) {
        if (s) lua_pushstring(L, s);
        else lua_pushnil(L);
    }
};

// Byte arrays are Lua strings.
template <>
struct Convert<std::vector<uint8_t>> {
    static std::string name() { return "string"; }
    static bool is(lua_State* L, int i) noexcept { return lua_type(L, i) == LUA_TSTRING; }
    static std::vector<uint8_t> get(lua_State* L, int i) {
        std::string_view s = detail::toStringArg(L, i);
        return {s.begin(), s.end()};
    }
    static void push(lua_State* L, const std::vector<uint8_t>& b) {
        lua_pushlstring(L, reinterpret_cast<const char*>(b.data()), b.size());
    }
};

template <>
struct Convert<std::span<const uint8_t>> {
    static std::string name() { return "string"; }
    static bool is(lua_State* L, int i) noexcept { return lua_type(L, i) == LUA_TSTRING; }
    static std::span<const uint8_t> get(lua_State* L, int i) {
        std::string_view s = detail::toStringArg(L, i);
        return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
    }
    static void push(lua_State* L, std::span<const uint8_t> b) {
        lua_pushlstring(L, reinterpret_cast<const char*>(b.data()), b.size());
    }
};

// One character: a one-character string (UTF-8) or its code as an integer.
template <>
struct Convert<char32_t> {
    static std::string name() { return "character"; }
    static bool is(lua_State* L, int i) noexcept;
    static char32_t get(lua_State* L, int i);
    static void push(lua_State* L, char32_t c);
};

// Character arrays: a sequence of characters, or a string of them.
template <>
struct Convert<std::vector<char32_t>> {
    static std::string name() { return "string or {character}"; }
    static bool is(lua_State* L, int i) noexcept {
        return lua_type(L, i) == LUA_TSTRING || lua_type(L, i) == LUA_TTABLE;
    }
    static std::vector<char32_t> get(lua_State* L, int i);
    static void push(lua_State* L, const std::vector<char32_t>& chars);
};

// Arrays: a Lua sequence in, a new Lua sequence out.
template <class T>
struct Convert<std::vector<T>, std::enable_if_t<!std::is_same_v<T, uint8_t> && !std::is_same_v<T, char32_t> &&
                                                !std::is_same_v<T, std::string_view>>> {
    static std::string name() { return "{" + Convert<T>::name() + "}"; }
    static bool is(lua_State* L, int i) noexcept { return lua_type(L, i) == LUA_TTABLE; }
    static std::vector<T> get(lua_State* L, int i) {
        if (!is(L, i)) throw TypeError(L, i, name());
        i = lua_absindex(L, i);
        lua_Unsigned n = lua_rawlen(L, i);
        std::vector<T> out;
        out.reserve(n);
        for (lua_Unsigned k = 1; k <= n; ++k) {
            lua_rawgeti(L, i, static_cast<lua_Integer>(k));
            try {
                out.push_back(Convert<T>::get(L, -1));
            } catch (const TypeError& e) {
                throw TypeError(i, name(), e.got() + " at element " + std::to_string(k));
            }
            lua_pop(L, 1);
        }
        return out;
    }
    static void push(lua_State* L, const std::vector<T>& v) {
        lua_createtable(L, static_cast<int>(v.size()), 0);
        for (size_t k = 0; k < v.size(); ++k) {
            Convert<T>::push(L, v[k]);
            lua_rawseti(L, -2, static_cast<lua_Integer>(k + 1));
        }
    }
};

// Optional values: nil (or a missing argument) is nullopt.
template <class T>
struct Convert<std::optional<T>> {
    static std::string name() { return Convert<T>::name() + "?"; }
    static bool is(lua_State* L, int i) noexcept { return lua_isnoneornil(L, i) || Convert<T>::is(L, i); }
    static std::optional<T> get(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return std::nullopt;
        return Convert<T>::get(L, i);
    }
    static void push(lua_State* L, const std::optional<T>& v) {
        if (v) Convert<T>::push(L, *v);
        else lua_pushnil(L);
    }
};

namespace detail {
template <class T>
T* getObject(lua_State* L, int i) {
    if (lua_isnoneornil(L, i)) return nullptr;
    Object* o = toObject(L, i);
    if (!o || !o->is<T>()) throw TypeError(L, i, T::staticType().name);
    return static_cast<T*>(o);
}
template <class T>
bool isObjectOf(lua_State* L, int i) noexcept {
    if (lua_isnoneornil(L, i)) return true;
    Object* o = toObject(L, i);
    return o && o->is<T>();
}
} // namespace detail

// Engine objects: nil is null; a destroyed object passes as it is (APIs test isAlive).
template <class T>
struct Convert<T*, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    static std::string name() { return T::staticType().name; }
    static bool is(lua_State* L, int i) noexcept { return detail::isObjectOf<T>(L, i); }
    static T* get(lua_State* L, int i) { return detail::getObject<T>(L, i); }
    static void push(lua_State* L, const T* o) { pushObject(L, const_cast<T*>(o)); }
};

template <class T>
struct Convert<Ref<T>> {
    static std::string name() { return T::staticType().name; }
    static bool is(lua_State* L, int i) noexcept { return detail::isObjectOf<T>(L, i); }
    static Ref<T> get(lua_State* L, int i) { return Ref<T>(detail::getObject<T>(L, i)); }
    static void push(lua_State* L, const Ref<T>& o) { pushObject(L, o.get()); }
};

// Script references (LuaFunction, LuaTable): nil is an empty reference.
template <class T>
struct Convert<T, std::enable_if_t<std::is_base_of_v<Reference, T> && !std::is_same_v<T, Reference>>> {
    static std::string name() { return lua_typename(nullptr, T::kLuaType); }
    static bool is(lua_State* L, int i) noexcept { return lua_isnoneornil(L, i) || lua_type(L, i) == T::kLuaType; }
    static T get(lua_State* L, int i) {
        if (!is(L, i)) throw TypeError(L, i, name());
        return T(L, i);
    }
    static void push(lua_State* L, const T& r) { r.push(L); }
};

template <>
struct Convert<Value> {
    static std::string name() { return "any"; }
    static bool is(lua_State*, int) noexcept { return true; }
    static Value get(lua_State* L, int i) { return Value::fromStack(L, i); }
    static void push(lua_State* L, const Value& v) { v.push(L); }
};

template <>
struct Convert<Vector2> {
    static std::string name() { return "Vector2"; }
    static bool is(lua_State* L, int i) noexcept { return toVector2(L, i) != nullptr; }
    static Vector2 get(lua_State* L, int i) {
        Vector2 v;
        if (!readVector2(L, i, v)) throw TypeError(L, i, name());
        return v;
    }
    static void push(lua_State* L, Vector2 v) { pushVector2(L, v); }
};

template <>
struct Convert<Vector3> {
    static std::string name() { return "Vector3"; }
    static bool is(lua_State* L, int i) noexcept { return toVector3(L, i) != nullptr; }
    static Vector3 get(lua_State* L, int i) {
        Vector3 v;
        if (!readVector3(L, i, v)) throw TypeError(L, i, name());
        return v;
    }
    static void push(lua_State* L, Vector3 v) { pushVector3(L, v); }
};

template <>
struct Convert<Color> {
    static std::string name() { return "Color"; }
    static bool is(lua_State* L, int i) noexcept { return toColor(L, i) != nullptr; }
    static Color get(lua_State* L, int i) {
        const Color* c = toColor(L, i);
        if (!c) throw TypeError(L, i, name());
        return *c;
    }
    static void push(lua_State* L, Color c) { pushColor(L, c); }
};

namespace detail {
template <class T> struct IsTuple : std::false_type {};
template <class... T> struct IsTuple<std::tuple<T...>> : std::true_type {};
} // namespace detail

// Pushes a value; returns how many were pushed. A std::tuple pushes its elements, an object
// reference its object.
template <class T>
int pushResult(lua_State* L, const T& v) {
    if constexpr (std::is_same_v<T, Spread>) {
        for (const Value& e : v.values) e.push(L);
        return static_cast<int>(v.values.size());
    } else if constexpr (detail::IsTuple<T>::value) {
        return std::apply([L](const auto&... e) { return (0 + ... + pushResult(L, e)); }, v);
    } else if constexpr (std::is_array_v<T> && std::is_same_v<std::remove_cv_t<std::remove_extent_t<T>>, char>) {
        lua_pushstring(L, v);
        return 1;
    } else if constexpr (std::is_base_of_v<Object, T>) {
        pushObject(L, const_cast<T*>(&v));
        return 1;
    } else {
        Convert<T>::push(L, v);
        return 1;
    }
}

} // namespace kelp::lua
