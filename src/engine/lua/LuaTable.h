// LuaTable: a script table held from C++: read and write fields (metamethods apply), call its
// functions by name and read their results. Released with its last copy.
#pragma once

#include <functional>

#include "engine/lua/Call.h"

namespace kelp::lua {

class LuaTable : public Reference {
public:
    static constexpr int kLuaType = LUA_TTABLE;

    LuaTable() noexcept = default;
    // Holds the table at `index` (nil or another type gives an empty table reference).
    LuaTable(lua_State* L, int index) : Reference(lua_type(L, index) == LUA_TTABLE ? Reference(L, index) : Reference()) {}
    explicit LuaTable(const Reference& r) : Reference(r.luaType() == LUA_TTABLE ? r : Reference()) {}

    // table[key], in protected mode (an __index error throws LuaError).
    template <class R = Value, class K>
    R get(const K& key) const {
        lua_State* L = checked();
        return detail::protectedCall<R>(L, [&] {
            lua_pushcfunction(L, detail::getTrampoline);
            push(L);
            return 2;
        }, key);
    }

    // table[key] = value, in protected mode.
    template <class K, class V>
    void set(const K& key, const V& value) const {
        lua_State* L = checked();
        detail::protectedCall<void>(L, [&] {
            lua_pushcfunction(L, detail::setTrampoline);
            push(L);
            return 2;
        }, key, value);
    }

    // rawget(table, key): no metamethods, no call.
    template <class R = Value, class K>
    R rawGet(const K& key) const {
        lua_State* L = checked();
        StackRestore restore(L);
        push(L);
        pushResult(L, key);
        lua_rawget(L, -2);
        return detail::Results<R>::read(L, lua_gettop(L));
    }

    // table[name](args...) and table[name](table, args...).
    template <class R = void, class... A>
    R call(const char* name, const A&... args) const { return callByName<R, 0>(name, args...); }
    template <class R = void, class... A>
    R callMethod(const char* name, const A&... args) const { return callByName<R, 1>(name, args...); }

    // True when table[name] is not nil (metamethods apply).
    bool has(const char* name) const { return !get<Value>(name).isNil(); }
    // Calls fn(key, value) for every raw entry, in next() order.
    void forEach(const std::function<void(const Value& key, const Value& value)>& fn) const;
    // The raw length (#) of the sequence part.
    size_t length() const;
    // Sets (or with an empty table removes) the metatable.
    void setMetatable(const LuaTable& meta) const;

private:
    lua_State* checked() const {
        lua_State* L = state();
        if (!L) throw LuaError(hasValue() ? "Lua VM is closed" : "attempt to index a nil value", {});
        return L;
    }
    template <class R, int Mode, class... A>
    R callByName(const char* name, const A&... args) const {
        lua_State* L = state();
        if (!L) {
            if (hasValue()) return R();
            throw LuaError(std::string("attempt to index a nil value (calling '") + name + "')", {});
        }
        return detail::protectedCall<R>(L, [&] {
            lua_pushcfunction(L, detail::callByName<Mode>);
            push(L);
            lua_pushstring(L, name);
            return 3;
        }, args...);
    }
};

} // namespace kelp::lua

template <>
struct std::hash<kelp::lua::LuaTable> : std::hash<kelp::lua::Reference> {};
