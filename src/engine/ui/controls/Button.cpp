/*
 * Sends left clicks and submits through one interactable check before raising the click event.
 */
#include "engine/ui/controls/Button.h"

namespace kelp {

void Button::Press() {
    if (IsInteractable()) m_onClick.Invoke();
}

void Button::OnPointerClick(PointerEvent& e) {
    if (e.button == PointerEvent::InputButton::Left) Press();
}

void Button::OnSubmit(EventData&) { Press(); }

} // namespace kelp
