#include "engine/lua/Binding.h"

#include <stdexcept>

#include "engine/lua/ObjectBox.h"

namespace kelp::lua {
namespace {

// Leaves the table at the dotted `path` on the stack, creating missing tables (raw access).
void pushNamespace(lua_State* L, const std::string& path) {
    lua_pushglobaltable(L);
    size_t start = 0;
    // The <= lets a trailing dot or an empty path reach the check for an empty part instead of
    // ending the loop early.
    while (start <= path.size()) {
        size_t dot = path.find('.', start);
        std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (part.empty()) {
            lua_pop(L, 1);
            throw std::invalid_argument("bad Lua path '" + path + "'");
        }
        lua_pushlstring(L, part.data(), part.size());
        int type = lua_rawget(L, -2);
        if (type == LUA_TNIL) {
            lua_pop(L, 1);
            lua_createtable(L, 0, 4);
            // The stack becomes parent, new table, name, new table; the store uses up the last two
            // and leaves the new table on top, like one that was found.
            lua_pushlstring(L, part.data(), part.size());
            lua_pushvalue(L, -2);
            lua_rawset(L, -4);
        } else if (type != LUA_TTABLE) {
            lua_pop(L, 2);
            throw std::invalid_argument("Lua path '" + path + "' runs into a " + lua_typename(L, type));
        }
        lua_remove(L, -2);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
}

ClassInfo* upvalueClass(lua_State* L) { return static_cast<ClassInfo*>(lua_touserdata(L, lua_upvalueindex(1))); }

// For a key that is not a string, the converted text stays on the stack, which keeps the returned
// pointer valid.
const char* keyText(lua_State* L, int index) {
    return lua_type(L, index) == LUA_TSTRING ? lua_tostring(L, index) : luaL_tolstring(L, index, nullptr);
}

int newRef(lua_State* L) { return luaL_ref(L, LUA_REGISTRYINDEX); }

void pushClosure(lua_State* L, lua_CFunction fn, const void* upvalue) {
    lua_pushlightuserdata(L, const_cast<void*>(upvalue));
    lua_pushcclosure(L, fn, 1);
}

// {getter, setter} with the member as upvalue.
void pushAccessors(lua_State* L, lua_CFunction get, lua_CFunction set, const MemberInfo* m) {
    lua_createtable(L, 2, 0);
    pushClosure(L, get, m);
    lua_rawseti(L, -2, 1);
    if (set) {
        pushClosure(L, set, m);
        lua_rawseti(L, -2, 2);
    }
}

// Sets the member in the table on top of the stack.
void putMember(lua_State* L, const InstanceMember& m) {
    lua_pushstring(L, m.info->name);
    if (m.property) pushAccessors(L, m.get, m.set, m.info);
    else pushClosure(L, m.get, m.info);
    lua_rawset(L, -3);
}

// Pushes the members table of an object class, made when first needed: most bound classes are
// never used by a given game.
void pushMembers(lua_State* L, ClassInfo* cls) {
    if (cls->membersRef) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, cls->membersRef);
        return;
    }
    lua_createtable(L, 0, static_cast<int>(cls->instanceMembers.size()));
    for (const InstanceMember& m : cls->instanceMembers) putMember(L, m);
    lua_pushvalue(L, -1);
    cls->membersRef = newRef(L);
}

// Finds `key` (slot 2) in the members of cls and its bases; leaves the entry on the stack and
// returns its type, or LUA_TNIL with nothing pushed. A member found in a base is copied into
// cls's table, so the next lookup takes one step (bindings are complete before scripts run).
int findMember(lua_State* L, ClassInfo* cls) {
    pushMembers(L, cls);
    lua_pushvalue(L, 2);
    int type = lua_rawget(L, -2);
    if (type != LUA_TNIL) {
        lua_remove(L, -2);
        return type;
    }
    lua_pop(L, 1);
    for (ClassInfo* c = cls->parent; c; c = c->parent) {
        pushMembers(L, c);
        lua_pushvalue(L, 2);
        type = lua_rawget(L, -2);
        lua_remove(L, -2);
        if (type != LUA_TNIL) {
            lua_pushvalue(L, 2);
            lua_pushvalue(L, -2);
            lua_rawset(L, -4);
            lua_remove(L, -2);
            return type;
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return LUA_TNIL;
}

// The instance's class for messages (the dynamic one while the object lives).
const char* instanceClass(ObjectBox* box, ClassInfo* cls) {
    // The box holds a reference, so the class name can still be read from an object that is
    // destroyed but not yet released.
    return box && box->object ? box->object->className() : cls->type->name;
}

// Plain C metamethods below: they hold no C++ object when they raise.
int objectIndex(lua_State* L) {
    ClassInfo* cls = upvalueClass(L);
    ObjectBox* box = toObjectBox(L, 1);
    if (!box || !isAlive(box->object))
        return luaL_error(L, "attempt to use destroyed %s (member '%s')", instanceClass(box, cls), keyText(L, 2));
    int type = findMember(L, cls);
    // A table is a property, whose getter is called with the object; a function is returned as it
    // is, and an unknown name reads as nil.
    if (type == LUA_TTABLE) {
        lua_rawgeti(L, -1, 1);
        lua_pushvalue(L, 1);
        lua_call(L, 1, 1);
    } else if (type == LUA_TNIL) {
        lua_pushnil(L);
    }
    return 1;
}

// Stricter than reading: an unknown name raises an error here, as do methods and read-only
// properties.
int objectNewIndex(lua_State* L) {
    ClassInfo* cls = upvalueClass(L);
    ObjectBox* box = toObjectBox(L, 1);
    const char* name = instanceClass(box, cls);
    if (!box || !isAlive(box->object))
        return luaL_error(L, "attempt to use destroyed %s (member '%s')", name, keyText(L, 2));
    int type = findMember(L, cls);
    if (type == LUA_TNIL) return luaL_error(L, "%s has no member '%s'", name, keyText(L, 2));
    if (type != LUA_TTABLE) return luaL_error(L, "cannot assign to method '%s' of %s", keyText(L, 2), name);
    if (lua_rawgeti(L, -1, 2) == LUA_TNIL)
        return luaL_error(L, "property '%s' of %s is read-only", keyText(L, 2), name);
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 3);
    lua_call(L, 2, 0);
    return 0;
}

int objectGc(lua_State* L) {
    if (ObjectBox* box = toObjectBox(L, 1)) {
        // The pointer is cleared before the release, so code that the release may run, or a later
        // use of this box, finds null and not an object that is gone.
        Object* o = box->object;
        box->object = nullptr;
        if (o) o->release();
    }
    return 0;
}

int objectToString(lua_State* L) {
    ObjectBox* box = toObjectBox(L, 1);
    ClassInfo* cls = upvalueClass(L);
    if (!box || !isAlive(box->object)) lua_pushfstring(L, "destroyed %s", instanceClass(box, cls));
    else lua_pushfstring(L, "%s (%s)", box->object->name().c_str(), box->object->className());
    return 1;
}

// Class tables: static properties through their metatable.
// Pushes the {getter, setter} of the static property named at slot 2, if there is one.
bool findStatic(lua_State* L, ClassInfo* cls) {
    if (!cls->staticsRef) return false;
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls->staticsRef);
    lua_pushvalue(L, 2);
    if (lua_rawget(L, -2) == LUA_TTABLE) return true;
    lua_pop(L, 2);
    return false;
}

int staticIndex(lua_State* L) {
    ClassInfo* cls = upvalueClass(L);
    if (!findStatic(L, cls)) {
        lua_pushnil(L);
        return 1;
    }
    lua_rawgeti(L, -1, 1);
    lua_call(L, 0, 1);
    return 1;
}

int staticNewIndex(lua_State* L) {
    ClassInfo* cls = upvalueClass(L);
    if (!findStatic(L, cls)) {
        lua_settop(L, 3);
        lua_rawset(L, 1);
        return 0;
    }
    if (lua_rawgeti(L, -1, 2) == LUA_TNIL)
        return luaL_error(L, "property '%s' of %s is read-only", keyText(L, 2), cls->path.c_str());
    lua_pushvalue(L, 3);
    lua_call(L, 1, 0);
    return 0;
}

int eventGc(lua_State* L) {
    if (lua_type(L, 1) != LUA_TUSERDATA || lua_rawlen(L, 1) != sizeof(detail::EventBox)) return 0;
    auto* box = static_cast<detail::EventBox*>(lua_touserdata(L, 1));
    if (box->magic == detail::EventBox::kMagic && box->owner) {
        Object* o = box->owner;
        box->owner = nullptr;
        o->release();
    }
    return 0;
}

} // namespace

TableBuilder::TableBuilder(State& state, std::string path, std::string doc, const TypeInfo* type) : m_L(state.L()) {
    lua_State* L = m_L;
    StackGuard guard(L);
    VmData& data = state.data();
    if (ClassInfo* existing = type ? data.find(type) : data.findPath(path)) {
        m_class = existing;
        if (!doc.empty()) m_class->doc = std::move(doc);
        return;
    }
    pushNamespace(L, path);
    m_class = &data.addClass(std::move(path), std::move(doc), type);
    lua_pushvalue(L, -1);
    m_class->tableRef = newRef(L);

    lua_createtable(L, 0, 2);
    pushClosure(L, staticIndex, m_class);
    lua_setfield(L, -2, "__index");
    pushClosure(L, staticNewIndex, m_class);
    lua_setfield(L, -2, "__newindex");
    lua_setmetatable(L, -2);
    lua_pop(L, 1);
}

void pushInstanceMetatable(lua_State* L, ClassInfo* cls) {
    if (cls->metatableRef) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, cls->metatableRef);
        return;
    }
    lua_createtable(L, 0, 5);
    pushClosure(L, objectIndex, cls);
    lua_setfield(L, -2, "__index");
    pushClosure(L, objectNewIndex, cls);
    lua_setfield(L, -2, "__newindex");
    pushClosure(L, objectToString, cls);
    lua_setfield(L, -2, "__tostring");
    lua_pushcfunction(L, objectGc);
    lua_setfield(L, -2, "__gc");
    lua_pushstring(L, cls->type->name);
    lua_setfield(L, -2, "__name");
    lua_pushvalue(L, -1);
    cls->metatableRef = newRef(L);
}

void TableBuilder::addFunction(const char* name, lua_CFunction fn, Describe describe, const char* doc) {
    StackGuard guard(m_L);
    const MemberInfo* m = VmData::of(m_L).addMember(*m_class, {{}, name, "function", doc, describe});
    pushTable();
    lua_pushstring(m_L, name);
    pushClosure(m_L, fn, m);
    lua_rawset(m_L, -3);
    lua_pop(m_L, 1);
}

void TableBuilder::addStaticProperty(const char* name, lua_CFunction get, lua_CFunction set, Describe describe,
                                     const char* doc) {
    StackGuard guard(m_L);
    const MemberInfo* m = VmData::of(m_L).addMember(
        *m_class, {{}, name, set ? "static property" : "static read-only property", doc, describe});
    if (!m_class->staticsRef) {
        lua_createtable(m_L, 0, 4);
        m_class->staticsRef = newRef(m_L);
    }
    lua_rawgeti(m_L, LUA_REGISTRYINDEX, m_class->staticsRef);
    pushAccessors(m_L, get, set, m);
    lua_setfield(m_L, -2, name);
    lua_pop(m_L, 1);
}

void TableBuilder::addMethod(const char* name, lua_CFunction fn, Describe describe, const char* doc) {
    const MemberInfo* m = VmData::of(m_L).addMember(*m_class, {{}, name, "method", doc, describe});
    addInstanceMember({m, fn, nullptr, false});
}

void TableBuilder::addProperty(const char* name, lua_CFunction get, lua_CFunction set, Describe describe,
                               const char* doc) {
    const MemberInfo* m =
        VmData::of(m_L).addMember(*m_class, {{}, name, set ? "property" : "read-only property", doc, describe});
    addInstanceMember({m, get, set, true});
}

void TableBuilder::addInstanceMember(const InstanceMember& member) {
    m_class->instanceMembers.push_back(member);
    if (!m_class->membersRef) return;
    StackGuard guard(m_L);
    lua_rawgeti(m_L, LUA_REGISTRYINDEX, m_class->membersRef);
    putMember(m_L, member);
    lua_pop(m_L, 1);
}

void TableBuilder::addEnum(const char* name, std::initializer_list<std::pair<const char*, lua_Integer>> values,
                           const char* doc) {
    StackGuard guard(m_L);
    std::string signature = std::string(name) + " {";
    pushTable();
    lua_pushstring(m_L, name);
    lua_createtable(m_L, 0, static_cast<int>(values.size()));
    for (const auto& [key, value] : values) {
        lua_pushinteger(m_L, value);
        lua_setfield(m_L, -2, key);
        signature += std::string(signature.back() == '{' ? " " : ", ") + key + " = " + std::to_string(value);
    }
    lua_rawset(m_L, -3);
    lua_pop(m_L, 1);
    VmData::of(m_L).addMember(*m_class, {{}, name, "enum", doc, nullptr, signature + " }"});
}

void TableBuilder::addConstant(const char* name, std::string type, const char* doc) {
    StackGuard guard(m_L, -1);
    pushTable();
    lua_pushstring(m_L, name);
    lua_rotate(m_L, -3, -1);
    lua_rawset(m_L, -3);
    lua_pop(m_L, 1);
    VmData::of(m_L).addMember(*m_class, {{}, name, "constant", doc, nullptr, std::string(name) + ": " + type});
}

void TableBuilder::addAlias(const char* globalName) {
    StackGuard guard(m_L);
    pushTable();
    lua_setglobal(m_L, globalName);
}

void TableBuilder::pushTable() { lua_rawgeti(m_L, LUA_REGISTRYINDEX, m_class->tableRef); }

void bindEnum(State& state, const std::string& path, std::initializer_list<std::pair<const char*, lua_Integer>> values,
              std::string doc) {
    lua_State* L = state.L();
    StackGuard guard(L);
    TableBuilder table(state, path, std::move(doc));
    ClassInfo* cls = state.data().findPath(path);
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls->tableRef);
    for (const auto& [key, value] : values) {
        lua_pushstring(L, key);
        lua_pushinteger(L, value);
        lua_rawset(L, -3);
    }
    lua_pop(L, 1);
    for (const auto& [key, value] : values)
        state.data().addMember(*cls, {{}, key, "value", "", nullptr, std::string(key) + " = " + std::to_string(value)});
}

namespace detail {

Object* checkSelf(lua_State* L, const TypeInfo& type) {
    ObjectBox* box = toObjectBox(L, 1);
    if (!box || !box->object || !box->object->type().isA(type)) throw TypeError(L, 1, type.name);
    if (!box->object->alive()) {
        const MemberInfo* m = currentMember(L);
        throw ScriptError(std::string("attempt to use destroyed ") + box->object->className() + " (member '" +
                          (m ? m->name : "?") + "')");
    }
    return box->object;
}

void throwNoOverload(lua_State* L) {
    std::string types;
    for (int i = 1, top = lua_gettop(L); i <= top; ++i) types += std::string(i > 1 ? ", " : "") + typeName(L, i);
    const MemberInfo* m = currentMember(L);
    throw ScriptError("no overload of '" + (m ? m->qualified() : std::string("?")) + "' takes (" + types + ")");
}

void pushEventBox(lua_State* L, Object* owner, void* event, const MemberInfo* member, const void* signature,
                  const luaL_Reg* methods) {
    auto* box = static_cast<EventBox*>(lua_newuserdatauv(L, sizeof(EventBox), 0));
    *box = {EventBox::kMagic, signature, owner, event, member};
    // Given back by eventGc. Only the owner is retained, not the event, so checkEvent tests the
    // owner before handing out the event pointer.
    owner->retain();
    // The address in `signature` is the registry key of a metatable shared by the boxes of that
    // signature. It is built on first use, so methods passed later for the same signature are not
    // looked at.
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, signature) != LUA_TTABLE) {
        lua_pop(L, 1);
        lua_createtable(L, 0, 3);
        lua_createtable(L, 0, 4);
        luaL_setfuncs(L, methods, 0);
        lua_setfield(L, -2, "__index");
        lua_pushcfunction(L, eventGc);
        lua_setfield(L, -2, "__gc");
        lua_pushliteral(L, "Event");
        lua_setfield(L, -2, "__name");
        lua_pushvalue(L, -1);
        lua_rawsetp(L, LUA_REGISTRYINDEX, signature);
    }
    lua_setmetatable(L, -2);
}

void* checkEvent(lua_State* L, const void* signature) {
    EventBox* box = nullptr;
    if (lua_type(L, 1) == LUA_TUSERDATA && lua_rawlen(L, 1) == sizeof(EventBox)) {
        box = static_cast<EventBox*>(lua_touserdata(L, 1));
        if (box->magic != EventBox::kMagic || box->signature != signature) box = nullptr;
    }
    if (!box || !box->owner) throw TypeError(L, 1, "Event");
    if (!box->owner->alive())
        throw ScriptError(std::string("attempt to use destroyed ") + box->owner->className() + " (member '" +
                          (box->member ? box->member->name : "?") + "')");
    return box->event;
}

} // namespace detail
} // namespace kelp::lua
