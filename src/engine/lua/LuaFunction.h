// LuaFunction: a script function held from C++ (callbacks). Equal when it is the same Lua
// function, hashable; released with its last copy; calling it once its VM is closed does nothing.
#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/lua/Call.h"

namespace kelp::lua {

class LuaFunction : public Reference {
public:
    static constexpr int kLuaType = LUA_TFUNCTION;

    LuaFunction() noexcept = default;
    // Holds the function at `index` (nil or another type gives an empty function).
    LuaFunction(lua_State* L, int index) : Reference(lua_type(L, index) == LUA_TFUNCTION ? Reference(L, index) : Reference()) {}
    explicit LuaFunction(const Reference& r) : Reference(r.luaType() == LUA_TFUNCTION ? r : Reference()) {}

    // Calls the function in protected mode; a script error throws LuaError. R may be void, a
    // convertible type (first result), std::tuple<...> or std::vector<Value> (all results).
    // An empty function throws "attempt to call a nil value"; after the VM closed, returns R{}.
    template <class R = void, class... A>
    R call(const A&... args) const {
        lua_State* L = state();
        if (!L) {
            if (hasValue()) return R();
            throw LuaError("attempt to call a nil value", {});
        }
        return detail::protectedCall<R>(L, [&] {
            lua_rawgeti(L, LUA_REGISTRYINDEX, registryRef());
            return 1;
        }, args...);
    }

    // The identity key an Event uses for this function.
    CallbackKey key() const noexcept { return CallbackKey::fromId(link(), reinterpret_cast<uintptr_t>(identity())); }
};

// A C++ callback calling `fn`, equal to every callback made from the same Lua function.
template <class... Args>
Callback<Args...> makeCallback(const LuaFunction& fn) {
    return Callback<Args...>(fn.key(), [fn](Args... a) { fn.call(a...); });
}

// Callbacks with identity from Lua functions (nil gives an empty callback).
template <class... Args>
struct Convert<Callback<Args...>> {
    static std::string name() { return "function"; }
    static bool is(lua_State* L, int i) noexcept { return lua_isnoneornil(L, i) || lua_isfunction(L, i); }
    static Callback<Args...> get(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return {};
        if (!lua_isfunction(L, i)) throw TypeError(L, i, name());
        return makeCallback<Args...>(LuaFunction(L, i));
    }
};

// Plain std::function callbacks from Lua functions (nil gives an empty function).
template <class R, class... Args>
struct Convert<std::function<R(Args...)>> {
    static std::string name() { return "function"; }
    static bool is(lua_State* L, int i) noexcept { return lua_isnoneornil(L, i) || lua_isfunction(L, i); }
    static std::function<R(Args...)> get(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return {};
        if (!lua_isfunction(L, i)) throw TypeError(L, i, name());
        return [fn = LuaFunction(L, i)](Args... a) -> R { return fn.call<R>(a...); };
    }
};

} // namespace kelp::lua

template <>
struct std::hash<kelp::lua::LuaFunction> : std::hash<kelp::lua::Reference> {};
