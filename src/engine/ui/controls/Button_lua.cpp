// Script binding of Button (Engine.Button).
#include "engine/ui/EngineUI_lua.h"
#include "engine/ui/controls/Button.h"

namespace kelp::lua {

// Press is private and not bound, so this adds onClick alone and leaves the interactable check to
// Button.
void BindButton(State& state) {
    Class<Button>(state, "Engine.Button", "A selectable raising onClick when clicked or submitted.")
        .event<&Button::onClick>("onClick", "Raised on a click or submit while interactable; listeners take no arguments.");
}

} // namespace kelp::lua
