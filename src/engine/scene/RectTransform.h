// RectTransform: a transform with a rectangle placed by anchors in its parent's rectangle, a
// pivot and a size delta. The local position follows from the anchored position.
#pragma once

#include <array>

#include "engine/scene/Transform.h"

namespace kelp {

class RectTransform : public Transform {
    KELP_OBJECT(RectTransform, Transform)
public:
    enum class Edge { Left, Right, Top, Bottom };
    enum class Axis { Horizontal, Vertical };

    RectTransform() = default;

    Vector2 anchorMin() const noexcept { return m_anchorMin; }
    void setAnchorMin(Vector2 v);
    Vector2 anchorMax() const noexcept { return m_anchorMax; }
    void setAnchorMax(Vector2 v);
    Vector2 pivot() const noexcept { return m_pivot; }
    void setPivot(Vector2 v);
    Vector2 sizeDelta() const noexcept { return m_sizeDelta; }
    void setSizeDelta(Vector2 v);
    // Position of the pivot relative to the anchors' reference point.
    Vector2 anchoredPosition() const noexcept { return m_anchoredPosition; }
    void setAnchoredPosition(Vector2 v);
    Vector3 anchoredPosition3D() const noexcept { return {m_anchoredPosition.x, m_anchoredPosition.y, m_localPosition.z}; }
    void setAnchoredPosition3D(Vector3 v);
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    void setOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void setOffsetMax(Vector2 v);

    // The rectangle in local space (its origin is the pivot).
    Rect rect() const;
    // Corners in local space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    Vector3 localPosition() const override;
    void setLocalPosition(Vector3 p) override;

    // The parent's rectangle; an empty one when the parent is no RectTransform.
    Rect parentRect() const;

private:
    Vector2 anchorReference() const;
    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_sizeDelta{100, 100};
    Vector2 m_anchoredPosition;
};

} // namespace kelp
