#include "engine/lua/BindingRegistry.h"

#include <algorithm>

#include <lua.hpp>

#include "engine/core/World.h"
#include "engine/lua/State.h"

namespace kelp::lua {

BindingRegistry& BindingRegistry::instance() { return World::current().get<BindingRegistry>(); }

void BindingRegistry::add(BindingOpener opener) {
    if (std::find(m_openers.begin(), m_openers.end(), opener) == m_openers.end()) m_openers.push_back(opener);
}

void BindingRegistry::openAll(State& state) const {
    // The groups make tables that all stay reachable: no collection work while they build.
    struct Pause {
        lua_State* L;
        bool running = lua_gc(L, LUA_GCISRUNNING) != 0;
        ~Pause() {
            if (running) lua_gc(L, LUA_GCRESTART);
        }
    } pause{state.L()};
    lua_gc(pause.L, LUA_GCSTOP);
    for (BindingOpener open : m_openers) open(state);
}

} // namespace kelp::lua
