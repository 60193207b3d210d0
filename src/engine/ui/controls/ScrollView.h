// ScrollView: moves a content rectangle inside a viewport by drags and the scroll wheel, with
// elastic, clamped or unrestricted edges, inertia after a drag, and normalised positions
// (0 = left/bottom end shown, 1 = right/top end). Movement after the drag runs in LateUpdate on
// the unscaled clock. onValueChanged gets the normalised position whenever the content moved.
#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/events/EventHandlers.h"

namespace kelp {

class ScrollView : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    KELP_OBJECT(ScrollView, Behaviour)
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };
    using ScrollEvent = Event<Vector2>;

    RectTransform* content() const;
    void setContent(RectTransform* content);
    // The visible area; the scroll view's own rectangle when none is set.
    RectTransform* viewport() const;
    void setViewport(RectTransform* viewport);

    bool horizontal() const noexcept { return m_horizontal; }
    void setHorizontal(bool on) { m_horizontal = on; }
    bool vertical() const noexcept { return m_vertical; }
    void setVertical(bool on) { m_vertical = on; }
    MovementType movementType() const noexcept { return m_movementType; }
    void setMovementType(MovementType t) { m_movementType = t; }
    // Time, in seconds, an elastic edge takes to pull back (about).
    float elasticity() const noexcept { return m_elasticity; }
    void setElasticity(float e) { m_elasticity = e < 0 ? 0 : e; }
    bool inertia() const noexcept { return m_inertia; }
    void setInertia(bool on) { m_inertia = on; }
    // Share of the velocity left after one second.
    float decelerationRate() const noexcept { return m_decelerationRate; }
    void setDecelerationRate(float r) { m_decelerationRate = Clamp01(r); }
    // Pixels moved per scroll-wheel line.
    float scrollSensitivity() const noexcept { return m_scrollSensitivity; }
    void setScrollSensitivity(float s) { m_scrollSensitivity = s; }

    // Content speed in its parent's units per second.
    Vector2 velocity() const noexcept { return m_velocity; }
    void setVelocity(Vector2 v) { m_velocity = v; }
    void StopMovement() { m_velocity = {}; }
    bool dragging() const noexcept { return m_dragging; }

    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void setNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalized(0); }
    void setHorizontalNormalizedPosition(float v) { setNormalized(v, 0); }
    float verticalNormalizedPosition() const { return normalized(1); }
    void setVerticalNormalizedPosition(float v) { setNormalized(v, 1); }

    ScrollEvent& onValueChanged() noexcept { return m_onValueChanged; }

    void OnInitializePotentialDrag(PointerEvent& e) override;
    void OnBeginDrag(PointerEvent& e) override;
    void OnDrag(PointerEvent& e) override;
    void OnEndDrag(PointerEvent& e) override;
    void OnScroll(PointerEvent& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };
    // View and content bounds in the viewport's space; content smaller than the view grows to it.
    void updateBounds(Bounds& view, Bounds& content) const;
    Vector2 calculateOffset(Vector2 delta, const Bounds& view, const Bounds& content) const;
    void setContentAnchoredPosition(Vector2 p);
    float normalized(int axis) const;
    void setNormalized(float value, int axis);
    void raiseIfMoved();

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    bool m_horizontal = true;
    bool m_vertical = true;
    MovementType m_movementType = MovementType::Elastic;
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;
    float m_scrollSensitivity = 1;
    ScrollEvent m_onValueChanged;

    Vector2 m_velocity;
    bool m_dragging = false;
    bool m_scrolling = false;
    Vector2 m_pointerStartLocalCursor;
    Vector2 m_contentStartPosition;
    Vector2 m_prevPosition;
    Bounds m_prevView, m_prevContent;
};

// Names of the enumerations above, for templates and scripts.
KELP_ENUM_NAMES(ScrollView::MovementType, "ScrollView.MovementType", "Unrestricted", "Elastic", "Clamped");

} // namespace kelp
