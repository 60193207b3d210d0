// Touch: one finger on the screen as Input reports it for the current frame. Positions are in
// screen pixels with the origin at the bottom-left corner and y growing upwards.
#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace kelp {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    // Where the finger first touched the screen.
    Vector2 startPosition;
    // Movement since the previous frame.
    Vector2 deltaPosition;
    // Real seconds since the previous change of this touch.
    float deltaTime = 0;
    // 1 for a single tap, 2 for a double tap at the same place, and so on.
    int tapCount = 1;
};

// "Began", "Moved", ...; TouchPhaseFromName returns false for an unknown name.
const char* TouchPhaseName(TouchPhase phase) noexcept;
bool TouchPhaseFromName(std::string_view name, TouchPhase& out) noexcept;

} // namespace kelp
