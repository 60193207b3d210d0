/*
 * Turns pointer, selection and enable events into one visual state and tints a graphic to match.
 * Handlers only record flags and then call UpdateState, which derives the state afresh and writes
 * the colour if it differs. Selection takes a detour: Select asks the event system, and the flag
 * changes only when OnSelect or OnDeselect comes back.
 */
#include "engine/ui/controls/Selectable.h"

#include "engine/scene/Quarl.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/events/EventSystem.h"

namespace kelp {

void Selectable::Awake() {
    // A graphic assigned before Awake is kept; the search on the same object is only the fallback.
    if (!m_targetGraphic) setTargetGraphic(GetComponent<Graphic>());
}

void Selectable::OnEnable() { UpdateState(); }

void Selectable::OnDisable() {
    // Clears the flags so that a press, hover or selection from before does not show again on the
    // next enable.
    m_pointerInside = m_pointerDown = m_hasSelection = false;
    UpdateState();
}

void Selectable::setInteractable(bool on) {
    if (m_interactable == on) return;
    m_interactable = on;
    if (!on) {
        // Gives up the selection only when this object holds it, so disabling one control leaves
        // another's selection alone.
        EventSystem* es = EventSystem::current();
        if (es && es->currentSelectedObject() == quarl()) es->SetSelectedObject(nullptr);
    }
    UpdateState();
}

bool Selectable::IsInteractable() const { return m_interactable && isActiveAndEnabled(); }

void Selectable::setTransition(Transition t) {
    m_transition = t;
    UpdateState();
}

void Selectable::setColors(const ColorBlock& c) {
    m_colors = c;
    UpdateState();
}

Graphic* Selectable::targetGraphic() const { return isAlive(m_targetGraphic) ? m_targetGraphic.get() : nullptr; }

void Selectable::setTargetGraphic(Graphic* g) {
    m_targetGraphic = g;
    // Tints are multiplied onto this stored colour, not onto the current one, so repeated state
    // changes do not darken the graphic step by step.
    if (g) m_baseColor = g->color();
    UpdateState();
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order of the tests is the priority. A selected control under a held pointer is Pressed;
    // once the pointer slides off it shows Selected, though the button is still down.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (m_pointerDown && m_pointerInside) return SelectionState::Pressed;
    if (m_hasSelection) return SelectionState::Selected;
    if (m_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::UpdateState() {
    Graphic* g = targetGraphic();
    if (!g || m_transition != Transition::ColorTint) return;
    Color tint = m_colors.normalColor;
    switch (currentSelectionState()) {
        case SelectionState::Normal: break;
        case SelectionState::Highlighted: tint = m_colors.highlightedColor; break;
        case SelectionState::Pressed: tint = m_colors.pressedColor; break;
        case SelectionState::Selected: tint = m_colors.selectedColor; break;
        case SelectionState::Disabled: tint = m_colors.disabledColor; break;
    }
    // With a base red of 0.5, a pressed red of 0.78 and a multiplier of 1, the result is 0.39.
    Color c = m_baseColor * (tint * m_colors.colorMultiplier);
    if (!(g->color() == c)) g->setColor(c);
}

void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    // Does nothing while a selection change is already running, so a handler of that change cannot
    // start another inside it.
    if (es && !es->alreadySelecting()) es->SetSelectedObject(quarl());
}

void Selectable::OnPointerDown(PointerEvent& e) {
    if (e.button != PointerEvent::InputButton::Left) return;
    if (IsInteractable()) Select();
    m_pointerDown = true;
    UpdateState();
}

void Selectable::OnPointerUp(PointerEvent& e) {
    if (e.button != PointerEvent::InputButton::Left) return;
    m_pointerDown = false;
    UpdateState();
}

void Selectable::OnPointerEnter(PointerEvent&) {
    m_pointerInside = true;
    UpdateState();
}

void Selectable::OnPointerExit(PointerEvent&) {
    m_pointerInside = false;
    UpdateState();
}

void Selectable::OnSelect(EventData&) {
    m_hasSelection = true;
    UpdateState();
}

void Selectable::OnDeselect(EventData&) {
    m_hasSelection = false;
    UpdateState();
}

} // namespace kelp
