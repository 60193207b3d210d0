/*
 * Flips an on/off state, lets an active group overrule the change, then updates the checkmark and
 * raises the event. Clicks, submits and setters all meet in Set. Group membership follows the
 * enabled state: joined in OnEnable or setGroup, left in OnDisable.
 */
#include "engine/ui/controls/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/controls/ToggleGroup.h"

namespace kelp {

Graphic* Toggle::graphic() const { return isAlive(m_graphic) ? m_graphic.get() : nullptr; }

void Toggle::setGraphic(Graphic* g) {
    m_graphic = g;
    showGraphic();
}

ToggleGroup* Toggle::group() const { return isAlive(m_group) ? m_group.get() : nullptr; }

void Toggle::setGroup(ToggleGroup* group) {
    // Leaves the old group while the reference to it still exists. An inactive toggle only stores
    // the new one and registers in OnEnable.
    if (ToggleGroup* old = this->group()) old->UnregisterToggle(this);
    m_group = group;
    if (group && isActiveAndEnabled()) {
        group->RegisterToggle(this);
        if (m_isOn && group->isActiveAndEnabled()) group->NotifyToggleOn(this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group()) {
        g->RegisterToggle(this);
        if (m_isOn && g->isActiveAndEnabled()) g->NotifyToggleOn(this);
    }
    showGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group()) g->UnregisterToggle(this);
}

void Toggle::Set(bool on, bool notify) {
    if (m_isOn == on) return;
    m_isOn = on;
    ToggleGroup* g = group();
    // The new state is already stored when the group is asked. Without an active group, or on an
    // inactive toggle, the change simply stands.
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // The last toggle on in a group that does not allow switching off stays on.
        if (m_isOn || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
            // A refused switch-off restores the state and returns before the graphic and event, so
            // listeners notice nothing.
            bool refused = !on;
            m_isOn = true;
            if (refused) return;
            g->NotifyToggleOn(this, notify);
        }
    }
    showGraphic();
    if (notify) m_onValueChanged.Invoke(m_isOn);
}

void Toggle::showGraphic() {
    if (Graphic* g = graphic()) g->setEnabled(m_isOn);
}

void Toggle::OnPointerClick(PointerEvent& e) {
    if (e.button == PointerEvent::InputButton::Left && IsInteractable()) setIsOn(!m_isOn);
}

void Toggle::OnSubmit(EventData&) {
    if (IsInteractable()) setIsOn(!m_isOn);
}

} // namespace kelp
