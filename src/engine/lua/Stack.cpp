/*
 * Carries values between C++ and Lua: engine objects as userdata boxes, code points as UTF-8
 * strings or numbers, and C++ exceptions as error text. Pushing an object looks it up by address
 * in a weak registry table, so it keeps one userdata for as long as that entry lives. Reading goes
 * through a box check on size and magic. A failed conversion throws TypeError, which
 * pushCurrentException words with the bound member's name and the script position.
 */
#include "engine/lua/Stack.h"

#include "engine/core/Utf8.h"
#include "engine/lua/ObjectBox.h"

namespace kelp::lua {
namespace {

char kObjectsKey; // registry key of the weak table: object address -> its userdata

void pushUtf8(lua_State* L, char32_t cp) {
    lua_pushfstring(L, "%U", static_cast<long>(cp));
}

// Turns a stack slot into the argument number a script author would count. For a method slot 1 is
// self, so a bad value in slot 3 is reported as argument #2; for other kinds the slot number
// stands.
std::string argumentMessage(const MemberInfo* m, const TypeError& e) {
    std::string detail = "(" + e.expected() + " expected, got " + e.got() + ")";
    if (!m) return "bad argument #" + std::to_string(e.index()) + " " + detail;
    std::string_view kind = m->kind;
    if (kind.find("property") != std::string_view::npos)
        return "bad value for property '" + std::string(m->name) + "' of " + std::string(m->owner->name()) + " " + detail;
    int index = e.index();
    if (kind == "method") {
        if (index == 1) return "calling '" + std::string(m->name) + "' on bad self " + detail;
        --index;
    }
    return "bad argument #" + std::to_string(index) + " to '" + m->qualified() + "' " + detail;
}

} // namespace

// Relies on the running C closure carrying its MemberInfo pointer as upvalue 1.
const MemberInfo* currentMember(lua_State* L) noexcept {
    return static_cast<const MemberInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
}

ObjectBox* toObjectBox(lua_State* L, int index) noexcept {
    // The size is compared before the magic is read, so a smaller userdata from elsewhere is not
    // read past its end.
    if (lua_type(L, index) != LUA_TUSERDATA || lua_rawlen(L, index) != sizeof(ObjectBox)) return nullptr;
    auto* box = static_cast<ObjectBox*>(lua_touserdata(L, index));
    return box->magic == ObjectBox::kMagic ? box : nullptr;
}

TypeError::TypeError(lua_State* L, int index, std::string expected)
    : TypeError(index, std::move(expected), lua_type(L, index) == LUA_TNONE ? "no value" : typeName(L, index)) {}

void pushErrorMessage(lua_State* L, std::string_view message) {
    // The nearest script position: accessors run below a metamethod, one level further up.
    lua_Debug ar;
    int level = 1;
    // C functions report a current line of -1, so the search skips them and stops at the first Lua
    // frame. If none of the three levels has a line, level 1 is used.
    for (int k = 1; k <= 3 && lua_getstack(L, k, &ar); ++k) {
        lua_getinfo(L, "l", &ar);
        if (ar.currentline > 0) {
            level = k;
            break;
        }
    }
    luaL_where(L, level);
    lua_pushlstring(L, message.data(), message.size());
    lua_concat(L, 2);
}

// Call it only from inside a catch block: the bare throw rethrows the exception being handled, and
// with none it would terminate. LuaError derives from std::runtime_error, so its handler must stay
// ahead of the std::exception one, or the message would gain a second position.
void detail::pushCurrentException(lua_State* L, const MemberInfo* member) noexcept {
    try {
        throw;
    } catch (const TypeError& e) {
        pushErrorMessage(L, argumentMessage(member, e));
    } catch (const ScriptError& e) {
        pushErrorMessage(L, e.what());
    } catch (const LuaError& e) {
        // Already carries the script position; its traceback is the one of the inner call.
        lua_pushlstring(L, e.message().data(), e.message().size());
    } catch (const std::exception& e) {
        pushErrorMessage(L, member ? member->qualified() + ": " + e.what() : std::string(e.what()));
    } catch (...) {
        pushErrorMessage(L, member ? member->qualified() + ": unknown C++ exception" : "unknown C++ exception");
    }
}

Object* toObject(lua_State* L, int index) noexcept {
    ObjectBox* box = toObjectBox(L, index);
    return box ? box->object : nullptr;
}

bool isObject(lua_State* L, int index) noexcept { return toObjectBox(L, index) != nullptr; }

void pushObject(lua_State* L, Object* object) {
    if (!object) {
        lua_pushnil(L);
        return;
    }
    // The table is made on first use. Its "v" mode keeps the cache from holding userdata alive, so
    // unused ones can still be collected.
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kObjectsKey) != LUA_TTABLE) {
        lua_pop(L, 1);
        lua_createtable(L, 0, 64);
        lua_createtable(L, 0, 1);
        lua_pushliteral(L, "v");
        lua_setfield(L, -2, "__mode");
        lua_setmetatable(L, -2);
        lua_pushvalue(L, -1);
        lua_rawsetp(L, LUA_REGISTRYINDEX, &kObjectsKey);
    }
    // On a hit only the cached userdata stays on the stack; the table beneath it is removed.
    if (lua_rawgetp(L, -1, object) == LUA_TUSERDATA) {
        lua_remove(L, -2);
        return;
    }
    lua_pop(L, 1);
    ClassInfo* cls = VmData::of(L).nearest(&object->type());
    assert(cls && "kelp::Object is bound by State");
    auto* box = static_cast<ObjectBox*>(lua_newuserdatauv(L, sizeof(ObjectBox), 0));
    box->magic = ObjectBox::kMagic;
    box->object = object;
    // The box holds its own reference, so the object outlives any C++ owner that lets go first.
    object->retain();
    pushInstanceMetatable(L, cls);
    lua_setmetatable(L, -2);
    // lua_rawsetp pops the value it stores, so a copy is cached and the original remains as the
    // result.
    lua_pushvalue(L, -1);
    lua_rawsetp(L, -3, object);
    lua_remove(L, -2);
}

// A box whose object is no longer alive counts as null just like nil; a value that is no object,
// such as a number, does not.
bool isNull(lua_State* L, int index) noexcept {
    if (lua_isnoneornil(L, index)) return true;
    ObjectBox* box = toObjectBox(L, index);
    return box && !isAlive(box->object);
}

const char* typeName(lua_State* L, int index) noexcept {
    if (ObjectBox* box = toObjectBox(L, index)) return box->object ? box->object->className() : "collected object";
    if (toVector2(L, index)) return "Vector2";
    if (toVector3(L, index)) return "Vector3";
    if (toColor(L, index)) return "Color";
    return luaL_typename(L, index);
}

// A string qualifies only if decoding one code point uses it up: a two-byte "é" ends at 2 of 2,
// while "ab" stops at 1 of 2 and is refused.
bool Convert<char32_t>::is(lua_State* L, int i) noexcept {
    if (lua_type(L, i) == LUA_TNUMBER) return true;
    if (lua_type(L, i) != LUA_TSTRING) return false;
    size_t n = 0;
    const char* s = lua_tolstring(L, i, &n);
    size_t pos = 0;
    if (n == 0) return false;
    DecodeUtf8({s, n}, pos);
    return pos == n;
}

char32_t Convert<char32_t>::get(lua_State* L, int i) {
    if (!is(L, i)) throw TypeError(L, i, name());
    if (lua_type(L, i) == LUA_TNUMBER) return static_cast<char32_t>(lua_tointeger(L, i));
    size_t n = 0;
    const char* s = lua_tolstring(L, i, &n);
    size_t pos = 0;
    return DecodeUtf8({s, n}, pos);
}

void Convert<char32_t>::push(lua_State* L, char32_t c) { pushUtf8(L, c); }

std::vector<char32_t> Convert<std::vector<char32_t>>::get(lua_State* L, int i) {
    std::vector<char32_t> out;
    if (lua_type(L, i) == LUA_TSTRING) {
        size_t n = 0;
        const char* s = lua_tolstring(L, i, &n);
        std::string_view text(s, n);
        // DecodeUtf8 moves pos forward itself, and the loop ends only because of that. The three
        // bytes of "aé" take pos to 1, then 3, giving two elements.
        for (size_t pos = 0; pos < n;) out.push_back(DecodeUtf8(text, pos));
        return out;
    }
    if (lua_type(L, i) != LUA_TTABLE) throw TypeError(L, i, name());
    i = lua_absindex(L, i);
    lua_Unsigned n = lua_rawlen(L, i);
    for (lua_Unsigned k = 1; k <= n; ++k) {
        lua_rawgeti(L, i, static_cast<lua_Integer>(k));
        // Tested before the conversion so that the error names the table's argument slot and the
        // element, not the temporary slot -1.
        if (!Convert<char32_t>::is(L, -1))
            throw TypeError(i, name(), std::string(typeName(L, -1)) + " at element " + std::to_string(k));
        out.push_back(Convert<char32_t>::get(L, -1));
        lua_pop(L, 1);
    }
    return out;
}

void Convert<std::vector<char32_t>>::push(lua_State* L, const std::vector<char32_t>& chars) {
    lua_createtable(L, static_cast<int>(chars.size()), 0);
    for (size_t k = 0; k < chars.size(); ++k) {
        pushUtf8(L, chars[k]);
        // Lua sequences start at 1, so chars[0] goes to element 1.
        lua_rawseti(L, -2, static_cast<lua_Integer>(k + 1));
    }
}

} // namespace kelp::lua
