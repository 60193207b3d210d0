/*
 * Keeps the current World's openers in a vector, where add scans for an equal function pointer
 * first, so openAll runs each opener once per State.
 */
#include "engine/lua/BindingRegistry.h"

#include <algorithm>

#include "engine/core/World.h"

namespace kelp::lua {

BindingRegistry& BindingRegistry::instance() { return World::current().get<BindingRegistry>(); }

void BindingRegistry::add(BindingOpener opener) {
    if (std::find(m_openers.begin(), m_openers.end(), opener) == m_openers.end()) m_openers.push_back(opener);
}

void BindingRegistry::openAll(State& state) const {
    for (BindingOpener open : m_openers) open(state);
}

} // namespace kelp::lua
