/*
 * Derives a rectangle and local position from anchors, pivot, size delta and anchored position,
 * measured against the parent's rectangle. Both are worked out on each call, up through the
 * RectTransform parents, so a parent's resize shows at once. Of the inherited local position only
 * z is used here. Setters end in markChanged.
 */
#include "engine/scene/RectTransform.h"

namespace kelp {

void RectTransform::setAnchorMin(Vector2 v) { m_anchorMin = v; markChanged(); }
void RectTransform::setAnchorMax(Vector2 v) { m_anchorMax = v; markChanged(); }
void RectTransform::setPivot(Vector2 v) { m_pivot = v; markChanged(); }
void RectTransform::setSizeDelta(Vector2 v) { m_sizeDelta = v; markChanged(); }
void RectTransform::setAnchoredPosition(Vector2 v) { m_anchoredPosition = v; markChanged(); }
void RectTransform::setAnchoredPosition3D(Vector3 v) {
    m_anchoredPosition = v.xy();
    m_localPosition.z = v.z;
    markChanged();
}

// With anchored position (10, 0), size delta (100, 50) and a centred pivot, offsetMin is (-40,
// -25) and offsetMax (60, 25).
Vector2 RectTransform::offsetMin() const { return m_anchoredPosition - m_sizeDelta.scale(m_pivot); }
Vector2 RectTransform::offsetMax() const { return m_anchoredPosition + m_sizeDelta.scale(Vector2::one() - m_pivot); }

void RectTransform::setOffsetMin(Vector2 v) {
    Vector2 d = v - offsetMin();
    // Shrinking the size by d and moving the pivot point by its share of d leaves offsetMax where
    // it was.
    m_sizeDelta -= d;
    m_anchoredPosition += d.scale(Vector2::one() - m_pivot);
    markChanged();
}

void RectTransform::setOffsetMax(Vector2 v) {
    Vector2 d = v - offsetMax();
    m_sizeDelta += d;
    m_anchoredPosition += d.scale(m_pivot);
    markChanged();
}

Rect RectTransform::parentRect() const {
    if (auto* p = parent(); p && p->is<RectTransform>()) return static_cast<const RectTransform*>(p)->rect();
    // Without a RectTransform parent the anchors add nothing, and the size is the size delta
    // alone.
    return {};
}

Rect RectTransform::rect() const {
    // For a parent 800 wide, anchors 0.25 and 0.75 and a size delta of -20, the width is 400 - 20
    // = 380.
    Vector2 size = parentRect().size().scale(m_anchorMax - m_anchorMin) + m_sizeDelta;
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::anchorReference() const {
    Rect pr = parentRect();
    // The pivot picks the point between the two anchors that the anchored position is measured
    // from.
    Vector2 a = m_anchorMin + (m_anchorMax - m_anchorMin).scale(m_pivot);
    return pr.min() + pr.size().scale(a);
}

Vector3 RectTransform::localPosition() const {
    Vector2 p = anchorReference() + m_anchoredPosition;
    return {p.x, p.y, m_localPosition.z};
}

void RectTransform::setLocalPosition(Vector3 p) {
    m_anchoredPosition = p.xy() - anchorReference();
    m_localPosition.z = p.z;
    markChanged();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    // The order is bottom-left, top-left, top-right, bottom-right.
    return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
            Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto c = GetLocalCorners();
    Matrix4x4 m = localToWorldMatrix();
    for (auto& v : c) v = m.MultiplyPoint3x4(v);
    return c;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = axis == Axis::Horizontal ? 0 : 1;
    Vector2 parentSize = parentRect().size();
    float* sd = i == 0 ? &m_sizeDelta.x : &m_sizeDelta.y;
    // The span is the part of the size that comes from the anchors. Stretched from 0 to 1 across
    // 800, a size of 300 needs a delta of -500.
    float span = i == 0 ? (m_anchorMax.x - m_anchorMin.x) * parentSize.x : (m_anchorMax.y - m_anchorMin.y) * parentSize.y;
    *sd = size - span;
    markChanged();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    bool horizontal = edge == Edge::Left || edge == Edge::Right;
    bool fromEnd = edge == Edge::Right || edge == Edge::Top;
    float anchor = fromEnd ? 1.f : 0.f;
    float& aMin = horizontal ? m_anchorMin.x : m_anchorMin.y;
    float& aMax = horizontal ? m_anchorMax.x : m_anchorMax.y;
    float& sd = horizontal ? m_sizeDelta.x : m_sizeDelta.y;
    float& ap = horizontal ? m_anchoredPosition.x : m_anchoredPosition.y;
    float pivot = horizontal ? m_pivot.x : m_pivot.y;
    // With both anchors on one edge the parent's size drops out, so the size delta is the full
    // size.
    aMin = aMax = anchor;
    sd = size;
    // For size 100, pivot 0.5 and inset 10, this gives 60 from the left edge and -60 from the
    // right.
    ap = fromEnd ? -inset - size * (1 - pivot) : inset + size * pivot;
    markChanged();
}

} // namespace kelp
