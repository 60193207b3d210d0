// Script binding of ToggleGroup (Engine.ToggleGroup).
#include "engine/ui/EngineUI_lua.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/controls/ToggleGroup.h"

namespace kelp::lua {

// The two lambdas exist because default arguments are lost when a method is bound by pointer: a
// script that leaves out sendCallback gives an empty optional, which value_or turns into true.
// RegisterToggle and UnregisterToggle are not bound here, so this table offers scripts the toggle
// list for reading but no call that adds or removes one.
void BindToggleGroup(State& state) {
    using G = ToggleGroup;
    Class<G>(state, "Engine.ToggleGroup", "Keeps at most one of its toggles on.")
        .property<&G::allowSwitchOff, &G::setAllowSwitchOff>("allowSwitchOff", "Whether all toggles may be off.")
        .readonly<&G::toggles>("toggles", "Its toggles.")
        .method<&G::AnyTogglesOn>("AnyTogglesOn", "Whether a toggle is on.")
        .method<&G::ActiveToggles>("ActiveToggles", "The toggles that are on.")
        .method<[](G& g, Toggle* t, std::optional<bool> notify) { g.NotifyToggleOn(t, notify.value_or(true)); }>(
            "NotifyToggleOn", "NotifyToggleOn(toggle, sendCallback = true): turns every other toggle off.")
        .method<[](G& g, std::optional<bool> notify) { g.SetAllTogglesOff(notify.value_or(true)); }>(
            "SetAllTogglesOff", "SetAllTogglesOff(sendCallback = true): turns all off.")
        .method<&G::EnsureValidState>("EnsureValidState", "Without allowSwitchOff, keeps exactly one on.");
}

} // namespace kelp::lua
