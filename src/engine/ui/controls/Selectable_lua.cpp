// Script binding of Selectable (Engine.Selectable).
#include "engine/ui/EngineUI_lua.h"
#include "engine/ui/controls/Selectable.h"

namespace kelp::lua {
namespace {

// Gives scripts a selectable's state and flattens its ColorBlock into separate properties. The two
// templates take a pointer to a colour member as their argument, so one getter and one setter
// serve all five tints; writes go through setColors with a whole block.
template <Color ColorBlock::*M>
Color tintOf(Selectable& s) {
    return s.colors().*M;
}
template <Color ColorBlock::*M>
void setTint(Selectable& s, Color c) {
    // colors() returns a const reference, so the block is copied, one member replaced and the
    // whole handed to setColors; the other tints and the multiplier keep their values.
    ColorBlock b = s.colors();
    b.*M = c;
    s.setColors(b);
}
float multiplier(Selectable& s) { return s.colors().colorMultiplier; }
// Same copy and write-back as setTint, which cannot serve here because its template takes Color
// members and the multiplier is a float.
void setMultiplier(Selectable& s, float m) {
    ColorBlock b = s.colors();
    b.colorMultiplier = m;
    s.setColors(b);
}

} // namespace

void BindSelectable(State& state) {
    using S = Selectable;
    using B = ColorBlock;
    // The header names only Transition through KELP_ENUM_NAMES, so SelectionState is written out
    // here; the numbers 0 to 4 must stay equal to the enum's declaration order, or scripts would
    // match currentSelectionState with the wrong name.
    Class<S>(state, "Engine.Selectable", "The base of interactive controls: interactable flag, state and colour tint.")
        .enumeration("SelectionState", {{"Normal", 0}, {"Highlighted", 1}, {"Pressed", 2}, {"Selected", 3}, {"Disabled", 4}},
                     "States of a selectable.")
        .property<&S::interactable, &S::setInteractable>("interactable", "Whether it reacts to input.")
        .method<&S::IsInteractable>("IsInteractable", "Interactable, active and enabled.")
        .property<&S::transition, enumSet<&S::setTransition>>("transition", "Engine.Selectable.Transition: None or ColorTint.")
        .property<&S::targetGraphic, &S::setTargetGraphic>("targetGraphic", "The graphic tinted by the state.")
        .property<&tintOf<&B::normalColor>, &setTint<&B::normalColor>>("normalColor", "Tint when nothing happens.")
        .property<&tintOf<&B::highlightedColor>, &setTint<&B::highlightedColor>>("highlightedColor", "Tint under the pointer.")
        .property<&tintOf<&B::pressedColor>, &setTint<&B::pressedColor>>("pressedColor", "Tint while pressed.")
        .property<&tintOf<&B::selectedColor>, &setTint<&B::selectedColor>>("selectedColor", "Tint while selected.")
        .property<&tintOf<&B::disabledColor>, &setTint<&B::disabledColor>>("disabledColor", "Tint when not interactable.")
        .property<&multiplier, &setMultiplier>("colorMultiplier", "Multiplies the tint.")
        .readonly<&S::currentSelectionState>("currentSelectionState", "Engine.Selectable.SelectionState now.")
        .readonly<&S::isPointerInside>("isPointerInside", "A pointer is over it.")
        .readonly<&S::isPointerDown>("isPointerDown", "A pointer pressed it and is still down.")
        .method<&S::Select>("Select", "Makes it the event system's selected object.");
    bindNamedEnum<S::Transition>(state, "Engine.Selectable.Transition", "How a selectable shows its state.");
}

} // namespace kelp::lua
