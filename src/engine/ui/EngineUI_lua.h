// EngineUI_lua: script bindings of the UI, event and scene-rendering components under Engine
// (Engine.Image, Engine.Button, Engine.Camera...), one registration table per class in the
// <Class>_lua.cpp beside it, and the helpers they share: enumerations set by name or number, and
// rectangles as tables.
#pragma once

#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/lua/Binding.h"
#include "engine/lua/bindings/MapConvert.h"
#include "engine/ui/UiEnumNames.h"

namespace kelp::lua {

// Every binding below, bases first.
void BindEngineUI(State& state);

void BindGraphic(State& state);
void BindMaskableGraphic(State& state);
void BindImage(State& state);
void BindRawImage(State& state);
void BindText(State& state);
void BindCanvas(State& state);
void BindCanvasScaler(State& state);
void BindRectMask(State& state);
void BindMeshEffect(State& state);
void BindGradient(State& state);
void BindLayoutGroup(State& state);
void BindHorizontalOrVerticalLayoutGroup(State& state);
void BindGridLayoutGroup(State& state);
void BindLayoutElement(State& state);
void BindContentSizeFitter(State& state);
void BindLogViewer(State& state);
void BindSelectable(State& state);
void BindButton(State& state);
void BindToggle(State& state);
void BindToggleGroup(State& state);
void BindSlider(State& state);
void BindInputField(State& state);
void BindScrollView(State& state);
void BindEventSystem(State& state);
void BindUIRaycaster(State& state);
void BindEventTrigger(State& state);
void BindCamera(State& state);
void BindRenderer(State& state);
void BindSpriteRenderer(State& state);
void BindParticleSystem(State& state);
void BindPolygonCollider(State& state);
void BindMask(State& state);
void BindSkeletonRenderer(State& state);
void BindSkeletonAnimation(State& state);

// An enumeration argument: a member name ("Sliced") or number. Anything else raises
// "unknown Image.Type 'Tiled' (expected Simple, Sliced, Filled or 0..2)".
template <class E>
struct Named {
    E value;
};

template <class E>
struct Convert<Named<E>> {
    static std::string name() { return UiEnumNames<E>::name; }
    static bool is(lua_State* L, int i) noexcept { return lua_type(L, i) == LUA_TNUMBER || lua_type(L, i) == LUA_TSTRING; }
    static Named<E> get(lua_State* L, int i) {
        std::optional<E> v;
        if (lua_type(L, i) == LUA_TSTRING) {
            std::string_view s = detail::toStringArg(L, i);
            v = uiEnumFromName<E>(s);
            if (!v) throw std::invalid_argument(uiEnumError<E>(s));
        } else if (lua_type(L, i) == LUA_TNUMBER) {
            lua_Number n = lua_tonumber(L, i);
            v = uiEnumFromNumber<E>(static_cast<long long>(n));
            if (!v || static_cast<lua_Number>(static_cast<long long>(n)) != n)
                throw std::invalid_argument(uiEnumError<E>(lua_tostring(L, i)));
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

// Engine.<Class>.<Name> = {Member = number, ...} for an enumeration of UiEnumNames.
template <class E, size_t... I>
void bindUiEnum(State& state, const std::string& path, std::string doc, std::index_sequence<I...>) {
    bindEnum(state, path, {{UiEnumNames<E>::names[I], static_cast<lua_Integer>(I)}...}, std::move(doc));
}
template <class E>
void bindUiEnum(State& state, const std::string& path, std::string doc) {
    bindUiEnum<E>(state, path, std::move(doc), std::make_index_sequence<uiEnumCount<E>()>{});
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
