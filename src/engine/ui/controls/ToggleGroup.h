// ToggleGroup: keeps at most one of its toggles on; without allowSwitchOff one of them stays on.
#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"

namespace kelp {

class Toggle;

class ToggleGroup : public Behaviour {
    KELP_OBJECT(ToggleGroup, Behaviour)
public:
    bool allowSwitchOff() const noexcept { return m_allowSwitchOff; }
    void setAllowSwitchOff(bool on) { m_allowSwitchOff = on; }

    // Turns every other toggle off after `toggle` went on.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    // Turns all off, even without allowSwitchOff.
    void SetAllTogglesOff(bool sendCallback = true);
    // Without allowSwitchOff: turns the first toggle on when none is; keeps only one on.
    void EnsureValidState();
    const std::vector<Toggle*>& toggles() const noexcept { return m_toggles; }

protected:
    void Start() override { EnsureValidState(); }
    void OnEnable() override { EnsureValidState(); }

private:
    std::vector<Toggle*> m_toggles;
    bool m_allowSwitchOff = false;
    bool m_clearing = false;
};

} // namespace kelp
