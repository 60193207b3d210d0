/*
 * Keeps two decorations in step with the toggle's value through a value-changed listener and
 * forwards presses to the scale effect.
 */
#include "widgets/ToggleEx.h"

namespace Framework {

void ToggleEx::Awake() {
    Toggle::Awake();
    OnAddListener();
    m_press.Setup(transform());
}

// The listener reports changes only, so the decorations are set from the current value on
// enabling.
void ToggleEx::OnEnable() {
    Toggle::OnEnable();
    OnToggleChanged(isOn());
}

void ToggleEx::OnPointerDown(kelp::PointerEvent& e) {
    Toggle::OnPointerDown(e);
    m_press.Press(IsInteractable());
}

void ToggleEx::OnPointerUp(kelp::PointerEvent& e) {
    Toggle::OnPointerUp(e);
    m_press.Release(IsInteractable());
}

void ToggleEx::OnToggleChanged(bool on) {
    if (kelp::isAlive(m_background)) m_background->SetActive(!on);
    if (kelp::isAlive(m_checkmark)) m_checkmark->SetActive(on);
}

void ToggleEx::OnAddListener() {
    if (!kelp::isAlive(m_background) && !kelp::isAlive(m_checkmark)) return;
    auto cb = kelp::Callback<bool>::member(this, &ToggleEx::OnToggleChanged);
    // Removing the equal callback first keeps a single subscription however often this is called.
    onValueChanged().RemoveListener(cb);
    onValueChanged().AddListener(cb);
}

} // namespace Framework
