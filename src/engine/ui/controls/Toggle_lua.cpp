// Script binding of Toggle (Engine.Toggle).
#include "engine/ui/EngineUI_lua.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/controls/ToggleGroup.h"

namespace kelp::lua {

// The accessors are template arguments, so renaming a Toggle member stops this from compiling. The
// quoted names are what scripts use; changing one compiles and then breaks the scripts that rely
// on it. Register new members in the same chain.
void BindToggle(State& state) {
    using T = Toggle;
    Class<T>(state, "Engine.Toggle", "A selectable with an on/off state flipped by clicks.")
        .property<&T::isOn, &T::setIsOn>("isOn", "The state; setting it raises onValueChanged when it changes.")
        .method<&T::SetIsOnWithoutNotify>("SetIsOnWithoutNotify", "Sets the state without raising onValueChanged.")
        .property<&T::graphic, &T::setGraphic>("graphic", "The checkmark shown while on.")
        .property<&T::group, &T::setGroup>("group", "The ToggleGroup it belongs to, or nil.")
        .event<&T::onValueChanged>("onValueChanged", "Raised with the new state (boolean).");
}

} // namespace kelp::lua
