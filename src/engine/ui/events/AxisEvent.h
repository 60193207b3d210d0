// AxisEvent: a move of the selection by the arrow keys.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/events/EventData.h"

namespace kelp {

enum class MoveDirection { Left, Up, Right, Down, None };

class AxisEvent : public EventData {
public:
    explicit AxisEvent(EventSystem* system = nullptr) : EventData(system) {}
    Vector2 moveVector;
    MoveDirection moveDir = MoveDirection::None;
};

} // namespace kelp
