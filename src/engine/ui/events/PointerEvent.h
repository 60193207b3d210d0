// PointerEvent: the state of one pointer (a finger or a mouse button) that the event system keeps
// from press to release and hands to the pointer handlers. Positions in screen pixels, y up.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Quarl.h"
#include "engine/ui/events/EventData.h"
#include "engine/ui/events/RaycastResult.h"

namespace kelp {

class PointerEvent : public EventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };
    // Pointer id of the mouse's left button; fingers use their finger id.
    static constexpr int kMouseLeftId = -1;

    explicit PointerEvent(EventSystem* system = nullptr) : EventData(system) {}

    int pointerId = 0;
    InputButton button = InputButton::Left;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    // Presses of the same object in a quick series; time of the last press (real seconds).
    int clickCount = 0;
    double clickTime = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;

    // The object under the pointer whose enter handlers ran; every object entered, innermost first.
    Ref<Quarl> pointerEnter;
    std::vector<Ref<Quarl>> hovered;
    // The object that took the press (a down or click handler), the object actually hit at the
    // press, the object pressed before, and the object being dragged.
    Ref<Quarl> pointerPress;
    Ref<Quarl> rawPointerPress;
    Ref<Quarl> lastPress;
    Ref<Quarl> pointerDrag;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    Camera* enterEventCamera() const noexcept { return pointerCurrentRaycast.camera; }
    Camera* pressEventCamera() const noexcept { return pointerPressRaycast.camera; }
    bool IsPointerMoving() const noexcept { return delta.sqrMagnitude() > 0; }
    bool IsScrolling() const noexcept { return scrollDelta.sqrMagnitude() > 0; }
};

} // namespace kelp
