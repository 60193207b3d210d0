/*
 * Moves a content rectangle behind a viewport by drag, wheel, inertia or a normalized position.
 * The handlers and LateUpdate measure both rectangles in viewport space with updateBounds, and
 * calculateOffset tells how far the content must go back to cover the view. Drags and the wheel
 * set the position at once, while LateUpdate handles coasting and the elastic return, then raises
 * onValueChanged if anything moved. The velocity is shared: dragging builds it up, and release
 * lets LateUpdate spend it.
 */
#include "engine/ui/controls/ScrollView.h"

#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/ui/RectTransformUtility.h"

namespace kelp {
namespace {

float& at(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float at(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far content dragged `overStretching` past an edge really moves: less and less.
float rubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result stays below viewSize however far the pull goes: 100 past the edge of a 200 view
    // gives 200 * (1 - 1 / 1.275), about 43.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.f : 1.f);
}

// Critically damped approach of `target`, keeping `velocity` between calls.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below valid when the elasticity is zero.
    smoothTime = std::fmax(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when the step passed the target, or when it was already there: the value lands on it
    // and the velocity becomes 0, so the content does not swing past the edge.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

} // namespace

RectTransform* ScrollView::content() const { return isAlive(m_content) ? m_content.get() : nullptr; }
void ScrollView::setContent(RectTransform* content) { m_content = content; }

RectTransform* ScrollView::viewport() const {
    if (isAlive(m_viewport)) return m_viewport.get();
    return quarl() ? quarl()->rectTransform() : nullptr;
}
void ScrollView::setViewport(RectTransform* viewport) { m_viewport = viewport; }

void ScrollView::OnEnable() {
    // Records the starting state, so enabling alone does not look like movement to raiseIfMoved.
    if (RectTransform* c = content()) m_prevPosition = c->anchoredPosition();
    updateBounds(m_prevView, m_prevContent);
}

void ScrollView::OnDisable() {
    m_dragging = m_scrolling = false;
    m_velocity = {};
}

void ScrollView::updateBounds(Bounds& view, Bounds& bounds) const {
    // Both start empty, so a missing viewport leaves two zero boxes and missing content leaves
    // only the second one zero.
    view = bounds = Bounds{};
    RectTransform* vp = viewport();
    RectTransform* c = content();
    if (!vp) return;
    Rect r = vp->rect();
    view = {r.min(), r.max()};
    if (!c) return;
    // Starts inside out, so the first corner sets both limits.
    Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 hi = -lo;
    Matrix4x4 toView = vp->worldToLocalMatrix();
    for (Vector3 corner : c->GetWorldCorners()) {
        Vector2 p = toView.MultiplyPoint3x4(corner).xy();
        lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y)};
        hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y)};
    }
    // Content smaller than the view counts as view-sized, placed around its pivot.
    Vector2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // Example: a view 100 high and content 60 high leave an excess of 40. With a pivot y of 1
        // all of it goes below, so the content stays at the top.
        float excess = at(view.size(), axis) - (at(hi, axis) - at(lo, axis));
        if (excess > 0) {
            at(lo, axis) -= excess * at(pivot, axis);
            at(hi, axis) += excess * (1 - at(pivot, axis));
        }
    }
    bounds = {lo, hi};
}

Vector2 ScrollView::calculateOffset(Vector2 delta, const Bounds& view, const Bounds& content) const {
    Vector2 offset;
    if (m_movementType == MovementType::Unrestricted) return offset;
    // Tests the content as if it had already moved by delta. With a view of 0 to 100 and content
    // of 0 to 300, a delta of 20 opens a gap of 20 on the left, so the offset is -20. updateBounds
    // makes the content at least view-sized, so both edges cannot fall short at once.
    Vector2 lo = content.min + delta, hi = content.max + delta;
    if (m_horizontal) {
        if (lo.x > view.min.x) offset.x = view.min.x - lo.x;
        else if (hi.x < view.max.x) offset.x = view.max.x - hi.x;
    }
    if (m_vertical) {
        if (hi.y < view.max.y) offset.y = view.max.y - hi.y;
        else if (lo.y > view.min.y) offset.y = view.min.y - lo.y;
    }
    return offset;
}

void ScrollView::setContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content();
    if (!c) return;
    Vector2 now = c->anchoredPosition();
    // An axis that may not scroll keeps its present value, whatever the caller computed.
    if (!m_horizontal) p.x = now.x;
    if (!m_vertical) p.y = now.y;
    if (!(p == now)) c->setAnchoredPosition(p);
}

void ScrollView::OnInitializePotentialDrag(PointerEvent& e) {
    // A press stops content that is still coasting, even if no drag follows.
    if (e.button == PointerEvent::InputButton::Left) m_velocity = {};
}

void ScrollView::OnBeginDrag(PointerEvent& e) {
    RectTransform* c = content();
    if (e.button != PointerEvent::InputButton::Left || !c || !isActiveAndEnabled()) return;
    // From the press: the content keeps the point that was pressed under the finger.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewport(), e.pressPosition, e.pressEventCamera(),
                                                                  m_pointerStartLocalCursor))
        return;
    m_contentStartPosition = c->anchoredPosition();
    m_dragging = true;
}

void ScrollView::OnDrag(PointerEvent& e) {
    RectTransform* c = content();
    if (!m_dragging || !c || e.button != PointerEvent::InputButton::Left || !isActiveAndEnabled()) return;
    Vector2 cursor;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewport(), e.position, e.pressEventCamera(), cursor))
        return;
    Bounds view, bounds;
    updateBounds(view, bounds);
    // Measured from the start of the drag and not from the last event, so the edge corrections
    // below do not add up.
    Vector2 position = m_contentStartPosition + (cursor - m_pointerStartLocalCursor);
    // The bounds were measured at the present position, so the delta must be relative to it too.
    Vector2 offset = calculateOffset(position - c->anchoredPosition(), view, bounds);
    position += offset;
    if (m_movementType == MovementType::Elastic) {
        // The offset has put the content exactly at the edge; this gives back a damped part of the
        // pull. An offset of -100 in a 200 view leaves it about 43 past the edge.
        if (offset.x != 0) position.x -= rubberDelta(offset.x, view.size().x);
        if (offset.y != 0) position.y -= rubberDelta(offset.y, view.size().y);
    }
    setContentAnchoredPosition(position);
}

void ScrollView::OnEndDrag(PointerEvent& e) {
    if (e.button == PointerEvent::InputButton::Left) m_dragging = false;
}

void ScrollView::OnScroll(PointerEvent& e) {
    RectTransform* c = content();
    if (!c || !isActiveAndEnabled()) return;
    Vector2 delta = e.scrollDelta;
    // Wheel up shows what is above: the content moves down.
    delta.y = -delta.y;
    // With one scrolling axis, the stronger wheel direction drives it, so a sideways wheel still
    // scrolls a vertical list.
    if (m_vertical && !m_horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (m_horizontal && !m_vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    if (e.IsScrolling()) m_scrolling = true;
    Vector2 position = c->anchoredPosition() + delta * m_scrollSensitivity;
    // Only Clamped is corrected here; Elastic may pass the edge and is drawn back in LateUpdate.
    if (m_movementType == MovementType::Clamped) {
        Bounds view, bounds;
        updateBounds(view, bounds);
        position += calculateOffset(position - c->anchoredPosition(), view, bounds);
    }
    setContentAnchoredPosition(position);
}

void ScrollView::LateUpdate() {
    RectTransform* c = content();
    if (!c) return;
    Bounds view, bounds;
    updateBounds(view, bounds);
    const float dt = Time::unscaledDeltaTime();
    // A zero delta asks how far outside its limits the content stands now.
    Vector2 offset = calculateOffset({}, view, bounds);
    if (dt > 0 && !m_dragging && (!(offset == Vector2{}) || !(m_velocity == Vector2{}))) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (m_movementType == MovementType::Elastic && at(offset, axis) != 0) {
                float speed = at(m_velocity, axis);
                // A wheel step this frame makes the return three times slower, so it works less
                // against the scrolling.
                float smoothTime = m_scrolling ? m_elasticity * 3 : m_elasticity;
                at(position, axis) = smoothDamp(at(position, axis), at(position, axis) + at(offset, axis), speed,
                                                smoothTime, dt);
                // Small speeds are cut to zero, otherwise the content would creep on and keep
                // raising onValueChanged.
                if (std::fabs(speed) < 1) speed = 0;
                at(m_velocity, axis) = speed;
            } else if (m_inertia) {
                // The power of dt makes the slowdown independent of the frame rate: a rate of 0.25
                // halves the speed in half a second, in one frame or in many.
                at(m_velocity, axis) *= std::pow(m_decelerationRate, dt);
                if (std::fabs(at(m_velocity, axis)) < 1) at(m_velocity, axis) = 0;
                at(position, axis) += at(m_velocity, axis) * dt;
            } else {
                at(m_velocity, axis) = 0;
            }
        }
        if (m_movementType == MovementType::Clamped) position += calculateOffset(position - c->anchoredPosition(), view, bounds);
        setContentAnchoredPosition(position);
    }
    if (m_dragging && m_inertia && dt > 0) {
        // Must run before raiseIfMoved, which overwrites m_prevPosition with the present position.
        Vector2 moved = (c->anchoredPosition() - m_prevPosition) / dt;
        // Blends toward the measured speed to smooth out uneven drags: a dt of 0.02 takes one
        // fifth of the new value.
        m_velocity = Vector2::Lerp(m_velocity, moved, Clamp01(dt * 10));
    }
    raiseIfMoved();
    m_scrolling = false;
}

void ScrollView::raiseIfMoved() {
    RectTransform* c = content();
    if (!c) return;
    Bounds view, bounds;
    updateBounds(view, bounds);
    // The boxes are compared as well, so resizing the view or the content also raises the event.
    if (view == m_prevView && bounds == m_prevContent && c->anchoredPosition() == m_prevPosition) return;
    // Saved before the event, so a position set by a listener counts as new movement at the next
    // LateUpdate.
    m_prevView = view;
    m_prevContent = bounds;
    m_prevPosition = c->anchoredPosition();
    m_onValueChanged.Invoke(normalizedPosition());
}

float ScrollView::normalized(int axis) const {
    Bounds view, bounds;
    updateBounds(view, bounds);
    float hidden = at(bounds.size(), axis) - at(view.size(), axis);
    // With nothing hidden there is no range to divide by, so the answer is just 1 or 0.
    if (hidden <= 0) return at(view.min, axis) > at(bounds.min, axis) ? 1.f : 0.f;
    // A view of 100 over content of 300 hides 200; content starting 50 before the view gives 50 /
    // 200 = 0.25.
    return (at(view.min, axis) - at(bounds.min, axis)) / hidden;
}

void ScrollView::setNormalized(float value, int axis) {
    RectTransform* c = content();
    // An infinite or NaN value would otherwise end up in the content's position.
    if (!c || !std::isfinite(value)) return;
    Bounds view, bounds;
    updateBounds(view, bounds);
    float hidden = at(bounds.size(), axis) - at(view.size(), axis);
    // The inverse of normalized: 0.25 of 200 hidden puts the content's lower edge 50 before the
    // view's.
    float wantedMin = at(view.min, axis) - value * hidden;
    // Viewport units to the content's parent units (they differ when a scale sits between).
    RectTransform* vp = viewport();
    Vector3 a = c->parent() ? c->parent()->InverseTransformPoint(vp->TransformPoint({0, 0, 0})) : Vector3{};
    Vector3 b = c->parent() ? c->parent()->InverseTransformPoint(vp->TransformPoint({1, 1, 0})) : Vector3{1, 1, 0};
    // The distance between two mapped points gives the scale without the translation.
    float unit = axis == 0 ? b.x - a.x : b.y - a.y;
    if (unit == 0) unit = 1;
    Vector2 position = c->anchoredPosition();
    float next = at(position, axis) + (wantedMin - at(bounds.min, axis)) * unit;
    // Differences up to 0.01 count as rounding and leave both the position and the velocity alone.
    if (std::fabs(at(position, axis) - next) > 0.01f) {
        at(position, axis) = next;
        c->setAnchoredPosition(position);
        at(m_velocity, axis) = 0;
    }
}

void ScrollView::setNormalizedPosition(Vector2 p) {
    // Each call measures the bounds again, so the second one sees the move made by the first. The
    // event follows from LateUpdate, not from here.
    setNormalized(p.x, 0);
    setNormalized(p.y, 1);
}

} // namespace kelp
