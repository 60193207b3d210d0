/*
 * Runs the scene's class registrations in one fixed order, so Component is bound before Transform.
 */
#include "engine/scene/Scene_lua.h"

namespace kelp::lua {

void BindScene(State& state) {
    BindObjectLifetime(state);
    BindComponent(state);
    BindBehaviour(state);
    BindTransform(state);
    BindRectTransform(state);
    BindQuarl(state);
}

} // namespace kelp::lua
