/*
 * Keeps a number within a range and shows it through the anchors of a fill and a handle. Pointer
 * input becomes a 0..1 position along the axis, then a value, and ends in Set, which clamps,
 * stores, redraws and notifies. Changes to the range run the current value through Set again.
 */
#include "engine/ui/controls/Slider.h"

#include <cmath>

#include "engine/ui/RectTransformUtility.h"

namespace kelp {
namespace {

float component(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void setComponent(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }
RectTransform* parentRect(RectTransform* r) { return r ? as<RectTransform>(r->parent()) : nullptr; }

} // namespace

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings the stored value into range without raising the event. Set returns early when nothing
    // changed, hence the separate redraw after it.
    Set(m_value, false);
    updateVisuals();
}

void Slider::setMinValue(float v) {
    m_minValue = v;
    // A new limit can move the value and so raise the event: with the value at 0.2, a minimum of
    // 0.5 makes it 0.5. Even an unchanged value needs the redraw, as its share of the range is
    // different.
    Set(m_value, true);
    updateVisuals();
}

void Slider::setMaxValue(float v) {
    m_maxValue = v;
    Set(m_value, true);
    updateVisuals();
}

void Slider::setWholeNumbers(bool on) {
    m_wholeNumbers = on;
    Set(m_value, true);
    updateVisuals();
}

void Slider::setDirection(Direction d) {
    m_direction = d;
    updateVisuals();
}

RectTransform* Slider::fillRect() const { return isAlive(m_fillRect) ? m_fillRect.get() : nullptr; }
void Slider::setFillRect(RectTransform* r) {
    m_fillRect = r;
    updateVisuals();
}
RectTransform* Slider::handleRect() const { return isAlive(m_handleRect) ? m_handleRect.get() : nullptr; }
void Slider::setHandleRect(RectTransform* r) {
    m_handleRect = r;
    updateVisuals();
}

float Slider::clampValue(float v) const {
    // The limits may be given in either order: with minimum 10 and maximum 0, a value of 12
    // becomes 10.
    float lo = std::fmin(m_minValue, m_maxValue), hi = std::fmax(m_minValue, m_maxValue);
    v = Clamp(v, lo, hi);
    if (m_wholeNumbers) v = std::round(v);
    return v;
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero below, so it counts as position 0.
    if (Approximately(m_minValue, m_maxValue)) return 0;
    return Clamp01((m_value - m_minValue) / (m_maxValue - m_minValue));
}

void Slider::setNormalizedValue(float v) { setValue(Lerp(m_minValue, m_maxValue, Clamp01(v))); }

void Slider::Set(float v, bool notify) {
    // NaN and infinities are dropped and the old value stays.
    if (!std::isfinite(v)) return;
    float clamped = clampValue(v);
    if (m_value == clamped) return;
    // Value and visuals are updated before listeners run, so a handler reads the new state, and
    // one that sets the same value again stops at the comparison above.
    m_value = clamped;
    updateVisuals();
    if (notify) m_onValueChanged.Invoke(m_value);
}

void Slider::updateVisuals() {
    const int a = axis();
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect()) {
        Vector2 lo = fill->anchorMin(), hi = fill->anchorMax();
        // At n = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
        setComponent(lo, a, reversed() ? 1 - n : 0);
        setComponent(hi, a, reversed() ? 1 : n);
        if (!(fill->anchorMin() == lo)) fill->setAnchorMin(lo);
        if (!(fill->anchorMax() == hi)) fill->setAnchorMax(hi);
    }
    if (RectTransform* handle = handleRect()) {
        Vector2 lo = handle->anchorMin(), hi = handle->anchorMax();
        // Both anchors get the same point, so the handle is moved along the axis and not
        // stretched.
        setComponent(lo, a, reversed() ? 1 - n : n);
        setComponent(hi, a, reversed() ? 1 - n : n);
        if (!(handle->anchorMin() == lo)) handle->setAnchorMin(lo);
        if (!(handle->anchorMax() == hi)) handle->setAnchorMax(hi);
    }
}

bool Slider::mayDrag(const PointerEvent& e) const {
    return IsInteractable() && e.button == PointerEvent::InputButton::Left;
}

void Slider::updateDrag(const PointerEvent& e, Camera* camera) {
    // The handle's parent is the track; the fill's parent stands in when there is no handle. With
    // neither, dragging has no effect.
    RectTransform* area = parentRect(handleRect());
    if (!area) area = parentRect(fillRect());
    if (!area) return;
    const int a = axis();
    Rect r = area->rect();
    float length = component(r.size(), a);
    if (length <= 0) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, camera, local)) return;
    // Measures from the lower left corner of the track. For a length of 200 starting at -100, a
    // local 30 becomes 130; less a grip offset of 10 that is 120 / 200 = 0.6, or 0.4 when
    // reversed.
    local -= r.min();
    float t = Clamp01((component(local, a) - component(m_offset, a)) / length);
    setNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEvent& e) {
    if (!mayDrag(e)) return;
    Selectable::OnPointerDown(e);
    // Forgets the grip of the previous press; otherwise a press on the track would land beside the
    // pointer.
    m_offset = {};
    RectTransform* handle = handleRect();
    // Pressing the handle keeps the grip point under the pointer; elsewhere the value jumps.
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(handle, e.position, e.enterEventCamera())) {
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, e.position, e.pressEventCamera(), local))
            m_offset = local;
    } else {
        updateDrag(e, e.pressEventCamera());
    }
}

void Slider::OnDrag(PointerEvent& e) {
    // Checked on each drag event, so a slider made non-interactable during a drag stops following.
    if (mayDrag(e)) updateDrag(e, e.pressEventCamera());
}

void Slider::OnInitializePotentialDrag(PointerEvent& e) { e.useDragThreshold = false; }

} // namespace kelp
