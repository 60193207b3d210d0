// ButtonEx: the button of windows: a debounced click event of its own, a long press that repeats
// the click while held, the press-scale effect, normal/disabled decoration objects and gray.
// A release after a press that repeated raises no click; longPress stays set until the next press.
#pragma once

#include <limits>

#include "engine/core/Event.h"
#include "engine/scene/Quarl.h"
#include "engine/ui/controls/Button.h"
#include "widgets/PressScale.h"

namespace Framework {

class ButtonEx : public kelp::Button {
    KELP_OBJECT(ButtonEx, kelp::Button)
public:
    // The own click event (debounced, long-press repeats); the toolkit's event only feeds OnClick.
    ButtonClickedEvent& onClick() noexcept { return m_onClick; }
    bool interactable() const noexcept { return Button::interactable(); }
    // Also shows m_normal while interactable and m_disabled while not.
    void setInteractable(bool on);
    bool longPress() const noexcept { return m_longPress; }
    bool pointerHeld() const noexcept { return m_onPointerDown; }

    void SetGray(bool enable, bool interactable, float power);
    void SetGrayInChildren(bool enable, bool interactable, float power);

    void OnPointerDown(kelp::PointerEvent& e) override;
    void OnPointerUp(kelp::PointerEvent& e) override;
    // Run by the toolkit's click event.
    void OnClick();

    static constexpr const char* kPressTask = "OnPress";
    static constexpr float kRepeatStep = 0.05f;

    float m_clickIntervalTime = 0.2f;
    float m_longPressTime = 2;
    bool m_supportLongPress = false;
    kelp::Ref<kelp::Quarl> m_normal;
    kelp::Ref<kelp::Quarl> m_disabled;
    PressScale m_press;
    // No click yet: the first one is never dropped.
    double m_lastClickTime = -std::numeric_limits<double>::infinity();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    kelp::Task OnPress();
    bool firstTouchInside() const;
    // Whether a click at real time `t` keeps the interval (clock rounding forgiven).
    bool intervalPassed(double t) const;
    static constexpr double kTimeEpsilon = 1e-6;
    ButtonClickedEvent m_onClick;
    bool m_onPointerDown = false;
    bool m_longPress = false;
};

} // namespace Framework
