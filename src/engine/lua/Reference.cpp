/*
 * Claims a registry slot when a value is first held and frees it when the last copy's Slot dies.
 */
#include "engine/lua/Reference.h"

#include <lua.hpp>

#include "engine/lua/VmData.h"

namespace kelp::lua {

Reference::Reference(lua_State* L, int index) {
    int type = lua_type(L, index);
    if (type == LUA_TNIL || type == LUA_TNONE) return;
    auto slot = std::make_shared<Slot>();
    slot->link = VmData::of(L).link();
    slot->type = type;
    slot->address = lua_topointer(L, index);
    // luaL_ref pops what it stores, so a copy is pushed to leave the caller's stack unchanged.
    lua_pushvalue(L, index);
    slot->ref = luaL_ref(L, LUA_REGISTRYINDEX);
    m_slot = std::move(slot);
}

Reference::Slot::~Slot() {
    // A closed VM has no registry left to release into.
    if (link->L) luaL_unref(link->L, LUA_REGISTRYINDEX, ref);
}

bool Reference::push(lua_State* L) const {
    if (!valid()) {
        lua_pushnil(L);
        return false;
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_slot->ref);
    return true;
}

int Reference::luaType() const noexcept { return valid() ? m_slot->type : LUA_TNIL; }

} // namespace kelp::lua
