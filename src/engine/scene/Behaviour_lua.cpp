// Script binding of Behaviour (Engine.Behaviour).
#include "engine/lua/Binding.h"
#include "engine/scene/Scene_lua.h"
#include "engine/scene/Behaviour.h"

namespace kelp::lua {

void BindBehaviour(State& state) {
    // A script's write to enabled goes through setEnabled and so reaches the runtime too.
    // isActiveAndEnabled reports whether OnEnable has run without a matching OnDisable.
    Class<Behaviour>(state, "Engine.Behaviour", "A component with an enabled flag and frame callbacks.")
        .property<&Behaviour::enabled, &Behaviour::setEnabled>("enabled", "Whether it takes part in frames.")
        .readonly<&Behaviour::isActiveAndEnabled>("isActiveAndEnabled", "Enabled and its object active.");
}

} // namespace kelp::lua
