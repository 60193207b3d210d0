// ToggleEx: the toggle of windows: shows m_background while off and m_checkmark while on, and has
// the press-scale effect of ButtonEx.
#pragma once

#include "engine/scene/Quarl.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/controls/ToggleGroup.h"
#include "widgets/PressScale.h"

namespace Framework {

class ToggleEx : public kelp::Toggle {
    KELP_OBJECT(ToggleEx, kelp::Toggle)
public:
    void OnPointerDown(kelp::PointerEvent& e) override;
    void OnPointerUp(kelp::PointerEvent& e) override;
    // Shows the decoration of state `on`.
    void OnToggleChanged(bool on);
    // Subscribes OnToggleChanged to the value-changed event once, when a decoration is set.
    void OnAddListener();

    kelp::Ref<kelp::Quarl> m_background;
    kelp::Ref<kelp::Quarl> m_checkmark;
    PressScale m_press;

protected:
    void Awake() override;
    void OnEnable() override;
};

} // namespace Framework
