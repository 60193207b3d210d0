// BindingHelpers: what the engine's class bindings share: enumerations set by name or number
// (through EnumNames), and rectangles as tables.
#pragma once

#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/core/EnumNames.h"
#include "engine/lua/Binding.h"
#include "engine/lua/MapConvert.h"

namespace kelp::lua {

// An enumeration argument: a member name ("Sliced") or number. Anything else raises
// "unknown Image.Type 'Tiled' (expected Simple, Sliced, Filled or 0..2)".
template <class E>
struct Named {
    E value;
};

template <class E>
struct Convert<Named<E>> {
    static std::string name() { return EnumNames<E>::name; }
    static bool is(lua_State* L, int i) noexcept { return lua_type(L, i) == LUA_TNUMBER || lua_type(L, i) == LUA_TSTRING; }
    static Named<E> get(lua_State* L, int i) {
        std::optional<E> v;
        if (lua_type(L, i) == LUA_TSTRING) {
            std::string_view s = detail::toStringArg(L, i);
            v = enumFromName<E>(s);
            if (!v) throw std::invalid_argument(enumError<E>(s));
        } else if (lua_type(L, i) == LUA_TNUMBER) {
            lua_Number n = lua_tonumber(L, i);
            v = enumFromNumber<E>(static_cast<long long>(n));
            if (!v || static_cast<lua_Number>(static_cast<long long>(n)) != n)
                throw std::invalid_argument(enumError<E>(lua_tostring(L, i)));
        } else {
            throw TypeError(L, i, name() + " name or number");
        }
        return {*v};
    }
};

// Setters of enumerations through Named: enumSet<&Image::setImageType>; enumMember<&Camera::clearFlags>.
template <auto Set> struct EnumSetter;
template <class T, class E, void (T::*Set)(E)>
struct EnumSetter<Set> {
    static void set(T& self, Named<E> v) { (self.*Set)(v.value); }
};
template <auto Set>
constexpr auto enumSet = &EnumSetter<Set>::set;

template <auto M> struct EnumMember;
template <class T, class E, E T::*M>
struct EnumMember<M> {
    static E get(T& self) { return self.*M; }
    static void set(T& self, Named<E> v) { self.*M = v.value; }
};

// Engine.<Class>.<Name> = {Member = number, ...} for an enumeration with EnumNames.
template <class E, size_t... I>
void bindNamedEnum(State& state, const std::string& path, std::string doc, std::index_sequence<I...>) {
    bindEnum(state, path, {{EnumNames<E>::names[I], static_cast<lua_Integer>(I)}...}, std::move(doc));
}
template <class E>
void bindNamedEnum(State& state, const std::string& path, std::string doc) {
    bindNamedEnum<E>(state, path, std::move(doc), std::make_index_sequence<enumCount<E>()>{});
}

// Reads the keys present in a table of named numbers into their places.
template <class V>
void readKeys(const std::unordered_map<std::string, V>& table, std::initializer_list<std::pair<const char*, V*>> keys) {
    for (const auto& [key, out] : keys)
        if (auto it = table.find(key); it != table.end()) *out = it->second;
}

// Rectangles as {x, y, width, height}; keys left out keep the values of `base`.
using RectTable = std::unordered_map<std::string, float>;
inline RectTable rectTable(Rect r) { return {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}}; }
inline Rect rectFrom(const RectTable& t, Rect base) {
    readKeys<float>(t, {{"x", &base.x}, {"y", &base.y}, {"width", &base.width}, {"height", &base.height}});
    return base;
}

} // namespace kelp::lua
