/*
 * Two sources raise m_onClick: the toolkit's click through OnClick, and the OnPress task while the
 * button is held. Both check intervalPassed and write m_lastClickTime, so they share one minimum
 * distance. m_longPress tells OnClick that the press has already raised events, and
 * m_onPointerDown keeps the task's loop alive.
 */
#include "widgets/ButtonEx.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/UIEffectIns.h"

namespace Framework {

void ButtonEx::Awake() {
    Button::Awake();
    // Removed before it is added, so that a repeated Awake leaves a single listener.
    Button::onClick().RemoveListener(kelp::Callback<>::member(this, &ButtonEx::OnClick));
    Button::onClick().AddListener(kelp::Callback<>::member(this, &ButtonEx::OnClick));
    m_press.Setup(transform());
}

void ButtonEx::OnEnable() {
    Button::OnEnable();
    // Writes the state back to itself to bring m_normal and m_disabled in line with it.
    setInteractable(interactable());
}

void ButtonEx::setInteractable(bool on) {
    Button::setInteractable(on);
    if (kelp::isAlive(m_normal)) m_normal->SetActive(on);
    if (kelp::isAlive(m_disabled)) m_disabled->SetActive(!on);
}

void ButtonEx::SetGray(bool enable, bool interactable, float power) {
    // Here `interactable` drives the component's enabled flag, not the interactable property.
    setEnabled(interactable);
    if (kelp::Graphic* g = targetGraphic()) UIEffectIns::SetGray(g, enable, power);
}

void ButtonEx::SetGrayInChildren(bool enable, bool interactable, float power) {
    UIEffectIns::SetGrayInChildren(quarl(), enable, power);
    setEnabled(interactable);
}

void ButtonEx::OnPointerDown(kelp::PointerEvent& e) {
    Button::OnPointerDown(e);
    m_press.Press(IsInteractable());
    if (!m_supportLongPress) return;
    m_onPointerDown = true;
    m_longPress = false;
    StopTask(kPressTask);
    StartTask(OnPress(), kPressTask);
}

void ButtonEx::OnPointerUp(kelp::PointerEvent& e) {
    Button::OnPointerUp(e);
    m_press.Release(IsInteractable());
    m_onPointerDown = false;
    StopTask(kPressTask);
}

void ButtonEx::OnClick() {
    m_onPointerDown = false;
    const double t = kelp::Time::realtimeSinceStartup();
    if (m_longPress) {
        // The release after repeats also restarts the interval, so a tap right behind it is
        // dropped.
        m_lastClickTime = t;
        return;
    }
    if (!intervalPassed(t)) return;
    m_lastClickTime = t;
    m_onClick.Invoke();
}

bool ButtonEx::firstTouchInside() const {
    if (kelp::Input::touchCount() < 1) return false;
    auto* rt = dynamic_cast<kelp::RectTransform*>(transform());
    kelp::Canvas* canvas = quarl()->GetComponentInParent<kelp::Canvas>();
    kelp::Camera* camera = canvas ? canvas->eventCamera() : nullptr;
    return rt && kelp::RectTransformUtility::RectangleContainsScreenPoint(rt, kelp::Input::GetTouch(0).position, camera);
}

bool ButtonEx::intervalPassed(double t) const { return t + kTimeEpsilon >= m_lastClickTime + m_clickIntervalTime; }

kelp::Task ButtonEx::OnPress() {
    // Checks at fixed times after the press, so that frame rounding does not add up.
    const double start = kelp::Time::time() + m_longPressTime;
    co_await kelp::WaitSeconds{m_longPressTime};
    for (int k = 1; m_onPointerDown && enabled(); ++k) {
        // For a press at 0 with the defaults, checks fall due at 2.05, 2.10, 2.15 and so on; a
        // late frame shortens the next wait.
        co_await kelp::WaitSeconds{start + k * kRepeatStep - kelp::Time::time()};
        // Sliding off the button only skips checks, so repeats resume when the finger returns; a
        // release ends the loop.
        if (!m_onPointerDown || !enabled() || !firstTouchInside()) continue;
        const double t = kelp::Time::realtimeSinceStartup();
        if (!intervalPassed(t)) continue;
        m_lastClickTime = t;
        // Set before the event, so that listeners already read longPress as true.
        m_longPress = true;
        m_onClick.Invoke();
    }
}

} // namespace Framework
