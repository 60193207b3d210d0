/*
 * Keeps a list of toggles without duplicates and switches them through Set and setIsOn.
 * Notification and clearing walk a copy of that list, so a callback that registers or unregisters
 * a toggle can't invalidate the loop.
 */
#include "engine/ui/controls/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/controls/Toggle.h"

namespace kelp {

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    auto others = m_toggles;
    for (Toggle* t : others)
        if (t != toggle && isAlive(t)) t->Set(false, sendCallback);
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (toggle && std::find(m_toggles.begin(), m_toggles.end(), toggle) == m_toggles.end()) m_toggles.push_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) { std::erase(m_toggles, toggle); }

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(m_toggles.begin(), m_toggles.end(), [](Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : m_toggles)
        if (t->isOn()) on.push_back(t);
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool allow = m_allowSwitchOff;
    // allowSwitchOff() reads true while the callbacks run; the earlier value comes back after the
    // loop.
    m_allowSwitchOff = true;
    auto all = m_toggles;
    for (Toggle* t : all) t->Set(false, sendCallback);
    m_allowSwitchOff = allow;
}

void ToggleGroup::EnsureValidState() {
    if (m_toggles.empty()) return;
    if (!m_allowSwitchOff && !AnyTogglesOn()) m_toggles.front()->setIsOn(true);
    auto on = ActiveToggles();
    // List order decides who stays on: if the second and third toggles are on, the third is turned
    // off.
    for (size_t i = 1; i < on.size(); ++i) on[i]->setIsOn(false);
}

} // namespace kelp
