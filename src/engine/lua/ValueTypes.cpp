/*
 * Exposes three small float structs to Lua as userdata, each boxed behind a magic number that is
 * checked before the value is touched. pushBox creates a box and attaches the metatable that
 * makeMetatable stored in the registry; toBox is the way back for the metamethods and the public
 * to... and read... functions. Arithmetic reads its operands as copies and pushes a new box, while
 * assigning a field writes into the existing box, so Lua variables sharing it see the change.
 * openValueTypes must run first in a VM, or pushed values come without a metatable.
 */
#include "engine/lua/ValueTypes.h"

#include <lua.hpp>

#include <cstdio>
#include <cstring>

namespace kelp::lua {
namespace {

// Payload of a value-type userdata: a magic number naming the type, then the struct.
template <class T, uint64_t Magic>
struct Box {
    static constexpr uint64_t kMagic = Magic;
    uint64_t magic;
    T value;
};
using Vector2Box = Box<Vector2, 0x6b656c702e763200ULL>;
using Vector3Box = Box<Vector3, 0x6b656c702e763300ULL>;
using ColorBox = Box<Color, 0x6b656c702e636f6cULL>;

char kVector2Meta, kVector3Meta, kColorMeta; // registry keys of the metatables

// The size is compared before the magic is read, so a userdata smaller than a box is not read past
// its end. Boxes of different types can have equal sizes, so the magic decides between them.
// Nothing is raised or pushed, and the metatable is not looked at.
template <class B>
B* toBox(lua_State* L, int index) noexcept {
    if (lua_type(L, index) != LUA_TUSERDATA || lua_rawlen(L, index) != sizeof(B)) return nullptr;
    auto* box = static_cast<B*>(lua_touserdata(L, index));
    return box->magic == B::kMagic ? box : nullptr;
}

// The box at `index`, or a type error naming `name` (metamethods are callable with any self).
template <class B>
B& checkBox(lua_State* L, int index, const char* name) {
    B* box = toBox<B>(L, index);
    // luaL_typeerror raises and does not return, so the dereference below never sees null.
    if (!box) luaL_typeerror(L, index, name);
    return *box;
}

// Leaves the new box on top of the stack. No __gc is registered for these values, so a boxed type
// must need no destructor.
template <class B>
void pushBox(lua_State* L, const decltype(B::value)& v, const void* metaKey) {
    auto* box = static_cast<B*>(lua_newuserdatauv(L, sizeof(B), 0));
    box->magic = B::kMagic;
    box->value = v;
    // When the key has no metatable yet this pushes nil, and lua_setmetatable then leaves the box
    // without one.
    lua_rawgetp(L, LUA_REGISTRYINDEX, metaKey);
    lua_setmetatable(L, -2);
}

// Lua numbers are normally doubles while the structs hold floats: after v.x = 0.1, v.x reads back
// as about 0.100000001 and v.x == 0.1 is false. Numeric strings are accepted, as luaL_checknumber
// converts them.
float checkFloat(lua_State* L, int index) { return static_cast<float>(luaL_checknumber(L, index)); }
// The default stands in for a missing or nil argument; an argument of a wrong type still raises an
// error.
float optFloat(lua_State* L, int index, float def) { return static_cast<float>(luaL_optnumber(L, index, def)); }

// Index of a one-letter field among `fields` ("xy", "xyz", "rgba"), or -1.
int fieldIndex(lua_State* L, int keyIndex, const char* fields) {
    // The position in `fields` doubles as the offset of the float in the struct: "z" in "xyz"
    // gives 2, and vectorIndex then reads (&v.x)[2].
    size_t n = 0;
    const char* key = lua_tolstring(L, keyIndex, &n);
    if (!key || n != 1) return -1;
    const char* at = std::strchr(fields, key[0]);
    return at ? static_cast<int>(at - fields) : -1;
}

// Builds "(1, 0.5, 0)" from the floats 1, 0.5 and 0; `count` must be at least 1. %g keeps six
// significant digits and needs at most 12 characters for a float, as in -1.17549e-38, so four
// values with their separators take at most 56 of the 160 bytes.
void pushFormatted(lua_State* L, const float* v, int count) {
    char buf[160];
    int len = std::snprintf(buf, sizeof buf, "(%g", v[0]);
    for (int i = 1; i < count; ++i) len += std::snprintf(buf + len, sizeof buf - len, ", %g", v[i]);
    std::snprintf(buf + len, sizeof buf - len, ")");
    lua_pushstring(L, buf);
}

// Vector2 and Vector3 share their metamethods through the traits below.
template <class V> struct VectorTraits;
// B serves the metamethods that need the very box, `read` those content with a converted copy.
// `fields` must list the floats in the order they lie in the struct, starting at x.
template <> struct VectorTraits<Vector2> {
    using B = Vector2Box;
    static constexpr const char* name = "Vector2";
    static constexpr const char* fields = "xy";
    static const void* meta() { return &kVector2Meta; }
    static bool read(lua_State* L, int i, Vector2& out) { return readVector2(L, i, out); }
};
template <> struct VectorTraits<Vector3> {
    using B = Vector3Box;
    static constexpr const char* name = "Vector3";
    static constexpr const char* fields = "xyz";
    static const void* meta() { return &kVector3Meta; }
    static bool read(lua_State* L, int i, Vector3& out) { return readVector3(L, i, out); }
};

// Takes either vector type and returns a copy as V, so the operands of an arithmetic metamethod
// may be mixed; a number, nil or Color raises a type error.
template <class V>
V checkVector(lua_State* L, int i) {
    V v;
    if (!VectorTraits<V>::read(L, i, v)) luaL_typeerror(L, i, VectorTraits<V>::name);
    return v;
}

template <class V>
void pushVector(lua_State* L, const V& v) {
    pushBox<typename VectorTraits<V>::B>(L, v, VectorTraits<V>::meta());
}

template <class V>
int vectorIndex(lua_State* L) {
    const V& v = checkBox<typename VectorTraits<V>::B>(L, 1, VectorTraits<V>::name).value;
    int f = fieldIndex(L, 2, VectorTraits<V>::fields);
    if (f >= 0) {
        lua_pushnumber(L, (&v.x)[f]);
        return 1;
    }
    // Longer keys land here: "magnitude" is computed on each read, and an unknown name gives nil,
    // unlike assignment, which raises an error.
    const char* key = lua_tostring(L, 2);
    if (key && std::strcmp(key, "magnitude") == 0) {
        lua_pushnumber(L, v.magnitude());
        return 1;
    }
    lua_pushnil(L);
    return 1;
}

template <class V>
int vectorNewIndex(lua_State* L) {
    // A reference into the userdata itself, so the write below changes the value in place. A copy
    // from checkVector would lose the write.
    V& v = checkBox<typename VectorTraits<V>::B>(L, 1, VectorTraits<V>::name).value;
    int f = fieldIndex(L, 2, VectorTraits<V>::fields);
    // "magnitude" ends here too, which makes it read-only. luaL_tolstring turns a key of any type
    // into text for the message.
    if (f < 0) return luaL_error(L, "%s has no field '%s'", VectorTraits<V>::name, luaL_tolstring(L, 2, nullptr));
    (&v.x)[f] = checkFloat(L, 3);
    return 0;
}

// Lua looks for __add on the left operand first, and that fixes V: Vector2(1, 2) + Vector3(1, 1,
// 5) gives the Vector2 (2, 3), while the operands swapped give the Vector3 (2, 3, 5).
template <class V>
int vectorAdd(lua_State* L) {
    pushVector(L, checkVector<V>(L, 1) + checkVector<V>(L, 2));
    return 1;
}

template <class V>
int vectorSub(lua_State* L) {
    pushVector(L, checkVector<V>(L, 1) - checkVector<V>(L, 2));
    return 1;
}

// Lua calls this for 2 * v as well as v * 2 and keeps the operands in source order, so the number
// may be argument 1. Two vectors fail in checkFloat: there is no vector product here.
template <class V>
int vectorMul(lua_State* L) {
    if (lua_type(L, 1) == LUA_TNUMBER) pushVector(L, checkVector<V>(L, 2) * checkFloat(L, 1));
    else pushVector(L, checkVector<V>(L, 1) * checkFloat(L, 2));
    return 1;
}

// Vector / number only: in 1 / v the number is argument 1, and checkVector raises a type error.
template <class V>
int vectorDiv(lua_State* L) {
    pushVector(L, checkVector<V>(L, 1) / checkFloat(L, 2));
    return 1;
}

template <class V>
int vectorUnm(lua_State* L) {
    pushVector(L, -checkVector<V>(L, 1));
    return 1;
}

// Uses toBox, so it neither raises nor converts: a Vector2 never equals a Vector3, even one with z
// = 0. For v == 1 Lua answers false without calling this, as the operand types differ.
template <class V>
int vectorEq(lua_State* L) {
    auto* a = toBox<typename VectorTraits<V>::B>(L, 1);
    auto* b = toBox<typename VectorTraits<V>::B>(L, 2);
    lua_pushboolean(L, a && b && a->value == b->value);
    return 1;
}

template <class V>
int vectorToString(lua_State* L) {
    const V& v = checkBox<typename VectorTraits<V>::B>(L, 1, VectorTraits<V>::name).value;
    pushFormatted(L, &v.x, static_cast<int>(std::strlen(VectorTraits<V>::fields)));
    return 1;
}

// Engine.Vector2(x, y) and Engine.Vector3(x, y, z): called through the class table's __call.
int newVector2(lua_State* L) {
    // Argument 1 is the class table that __call passes along, so x is argument 2. Vector2(3) gives
    // (3, 0).
    pushVector2(L, {optFloat(L, 2, 0), optFloat(L, 3, 0)});
    return 1;
}
int newVector3(lua_State* L) {
    pushVector3(L, {optFloat(L, 2, 0), optFloat(L, 3, 0), optFloat(L, 4, 0)});
    return 1;
}

// Unlike checkVector this converts nothing: a Vector3 raises a type error.
Color checkColor(lua_State* L, int i) {
    const Color* c = toColor(L, i);
    if (!c) luaL_typeerror(L, i, "Color");
    return *c;
}

int colorIndex(lua_State* L) {
    const Color& c = checkBox<ColorBox>(L, 1, "Color").value;
    int f = fieldIndex(L, 2, "rgba");
    if (f >= 0) lua_pushnumber(L, (&c.r)[f]);
    else lua_pushnil(L);
    return 1;
}

int colorNewIndex(lua_State* L) {
    Color& c = checkBox<ColorBox>(L, 1, "Color").value;
    int f = fieldIndex(L, 2, "rgba");
    if (f < 0) return luaL_error(L, "Color has no field '%s'", luaL_tolstring(L, 2, nullptr));
    (&c.r)[f] = checkFloat(L, 3);
    return 0;
}

int colorAdd(lua_State* L) {
    pushColor(L, checkColor(L, 1) + checkColor(L, 2));
    return 1;
}
int colorSub(lua_State* L) {
    pushColor(L, checkColor(L, 1) - checkColor(L, 2));
    return 1;
}
// Tries number * color, then color * number, then color * color. The numbers are tested first
// because checkColor would raise an error on them.
int colorMul(lua_State* L) {
    if (lua_type(L, 1) == LUA_TNUMBER) pushColor(L, checkColor(L, 2) * checkFloat(L, 1));
    else if (lua_type(L, 2) == LUA_TNUMBER) pushColor(L, checkColor(L, 1) * checkFloat(L, 2));
    else pushColor(L, checkColor(L, 1) * checkColor(L, 2));
    return 1;
}
int colorEq(lua_State* L) {
    const Color* a = toColor(L, 1);
    const Color* b = toColor(L, 2);
    lua_pushboolean(L, a && b && *a == *b);
    return 1;
}
int colorToString(lua_State* L) {
    pushFormatted(L, &checkBox<ColorBox>(L, 1, "Color").value.r, 4);
    return 1;
}
int newColor(lua_State* L) {
    // Alpha alone defaults to 1: Color(1, 0, 0) gives (1, 0, 0, 1).
    pushColor(L, {optFloat(L, 2, 0), optFloat(L, 3, 0), optFloat(L, 4, 0), optFloat(L, 5, 1)});
    return 1;
}

// Leaves the stack as it found it. __name lets Lua's type errors say "Vector3" instead of
// "userdata"; the 12 slots have room for the nine vector metamethods and __name.
void makeMetatable(lua_State* L, const void* key, const char* name, const luaL_Reg* methods) {
    lua_createtable(L, 0, 12);
    luaL_setfuncs(L, methods, 0);
    lua_pushstring(L, name);
    lua_setfield(L, -2, "__name");
    lua_rawsetp(L, LUA_REGISTRYINDEX, key);
}

// Engine[name] = a table whose __call is the constructor.
void makeConstructor(lua_State* L, int engineIndex, const char* name, lua_CFunction ctor) {
    // This table stays empty, and its own metatable holds just __call; the metamethods of the
    // values live in the separate metatable in the registry.
    lua_createtable(L, 0, 0);
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, ctor);
    lua_setfield(L, -2, "__call");
    lua_setmetatable(L, -2);
    lua_setfield(L, engineIndex, name);
}

template <class V>
void openVector(lua_State* L, int engineIndex, lua_CFunction ctor) {
    // luaL_setfuncs stops at the null entry and copies the function pointers, so the array may be
    // local.
    const luaL_Reg methods[] = {
        {"__index", vectorIndex<V>},  {"__newindex", vectorNewIndex<V>}, {"__add", vectorAdd<V>},
        {"__sub", vectorSub<V>},      {"__mul", vectorMul<V>},           {"__div", vectorDiv<V>},
        {"__unm", vectorUnm<V>},      {"__eq", vectorEq<V>},             {"__tostring", vectorToString<V>},
        {nullptr, nullptr},
    };
    makeMetatable(L, VectorTraits<V>::meta(), VectorTraits<V>::name, methods);
    makeConstructor(L, engineIndex, VectorTraits<V>::name, ctor);
}

} // namespace

void pushVector2(lua_State* L, Vector2 v) { pushBox<Vector2Box>(L, v, &kVector2Meta); }
void pushVector3(lua_State* L, Vector3 v) { pushBox<Vector3Box>(L, v, &kVector3Meta); }
void pushColor(lua_State* L, Color c) { pushBox<ColorBox>(L, c, &kColorMeta); }

// The pointer leads into memory owned by Lua: it holds only while the userdata stays reachable
// there, and a later field assignment shows through it.
const Vector2* toVector2(lua_State* L, int index) noexcept {
    auto* b = toBox<Vector2Box>(L, index);
    return b ? &b->value : nullptr;
}
const Vector3* toVector3(lua_State* L, int index) noexcept {
    auto* b = toBox<Vector3Box>(L, index);
    return b ? &b->value : nullptr;
}
const Color* toColor(lua_State* L, int index) noexcept {
    auto* b = toBox<ColorBox>(L, index);
    return b ? &b->value : nullptr;
}

// The exact type is tried first, then the conversion. `out` is left untouched when the result is
// false.
bool readVector2(lua_State* L, int index, Vector2& out) noexcept {
    if (const Vector2* v = toVector2(L, index)) out = *v;
    else if (const Vector3* v3 = toVector3(L, index)) out = v3->xy();
    else return false;
    return true;
}

bool readVector3(lua_State* L, int index, Vector3& out) noexcept {
    if (const Vector3* v = toVector3(L, index)) out = *v;
    else if (const Vector2* v2 = toVector2(L, index)) out = Vector3(*v2);
    else return false;
    return true;
}

void openValueTypes(lua_State* L, int engineIndex) {
    // The calls below push tables, after which a relative index such as -1 would point at another
    // slot.
    engineIndex = lua_absindex(L, engineIndex);
    openVector<Vector2>(L, engineIndex, newVector2);
    openVector<Vector3>(L, engineIndex, newVector3);
    const luaL_Reg colorMethods[] = {
        {"__index", colorIndex}, {"__newindex", colorNewIndex}, {"__add", colorAdd},
        {"__sub", colorSub},     {"__mul", colorMul},           {"__eq", colorEq},
        {"__tostring", colorToString}, {nullptr, nullptr},
    };
    makeMetatable(L, &kColorMeta, "Color", colorMethods);
    makeConstructor(L, engineIndex, "Color", newColor);
}

} // namespace kelp::lua
