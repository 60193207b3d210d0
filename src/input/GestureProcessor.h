// GestureProcessor: turns the frame's touch list into single-touch and two-finger gesture events,
// holding away every gesture whose first finger lands on a UI obstacle until all fingers lift.
// Owns the six events and the obstacle state; its owner calls Update() once a frame. Positions
// are screen pixels; two-finger distances are screen fractions (x by the main camera's pixel
// width, y by its height). Main thread only.
#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

class GestureProcessor {
public:
    using SingleTouch = kelp::Event<kelp::Vector2>;
    using DoubleTouch = kelp::Event<kelp::Vector2, float>;
    // Refines the obstacle test for a first finger over UI: true keeps the gesture ignored.
    using IsObstacleUI = std::function<bool()>;

    SingleTouch onSingleTouchBegin, onSingleMoving, onSingleTouchEnd;
    DoubleTouch onDoubleTouchBegin, onDoubleTouchEnd, onDoubleMoving;
    // Whether touches that start on UI are tested as obstacles at all.
    bool UIObstacle = true;

    const IsObstacleUI& isObstacleUI() const noexcept { return m_isObstacleUI; }
    void setIsObstacleUI(IsObstacleUI test) { m_isObstacleUI = std::move(test); }
    // The current gesture started on an obstacle and is being ignored.
    bool obstacleTouched() const noexcept { return mIsObstacleTouched; }

    // Reads Input's touches and raises this frame's events.
    void Update();

    // Distance of two screen points after normalising each by the main camera's pixel size (the
    // screen's when there is no main camera).
    static float NormalisedDistance(kelp::Vector2 a, kelp::Vector2 b);

private:
    // The obstacle gate; false when this frame is ignored.
    bool passesObstacleGate();

    IsObstacleUI m_isObstacleUI;
    bool mIsObstacleTouched = false;
};
