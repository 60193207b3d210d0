/*
 * Each Update first passes an obstacle gate, then picks at most one event from the number of
 * touches and their phases. The gate's flag lasts across frames, so a gesture that begins on
 * blocking UI stays silent while a finger is down. Three or more touches raise nothing.
 */
#include "input/GestureProcessor.h"

#include <vector>

#include "engine/input/Input.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Screen.h"
#include "engine/ui/events/EventSystem.h"

using kelp::Touch;
using kelp::TouchPhase;
using kelp::Vector2;

namespace {

bool isOver(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

bool overUI(const Touch& t) {
    kelp::EventSystem* events = kelp::EventSystem::current();
    return events && events->IsPointerOverObject(t.fingerId);
}

} // namespace

float GestureProcessor::NormalisedDistance(Vector2 a, Vector2 b) {
    float w = static_cast<float>(kelp::Screen::width()), h = static_cast<float>(kelp::Screen::height());
    // Each axis is divided by its own size: on a 1000 by 500 camera, (0, 0) and (300, 200) differ
    // by 0.3 and 0.4, which gives 0.5.
    if (kelp::Camera* main = kelp::Camera::main()) {
        w = static_cast<float>(main->pixelWidth());
        h = static_cast<float>(main->pixelHeight());
    }
    if (w <= 0 || h <= 0) return 0;
    return (Vector2{a.x / w, a.y / h} - Vector2{b.x / w, b.y / h}).magnitude();
}

bool GestureProcessor::passesObstacleGate() {
    const std::vector<Touch>& touches = kelp::Input::touches();
    // A block already in force is checked before UIObstacle, so switching that off does not
    // release the current gesture. An empty touch list also lifts the block.
    if (mIsObstacleTouched) {
        for (const Touch& t : touches)
            if (!isOver(t.phase)) return false;
        mIsObstacleTouched = false;
        // The frame that lifts the block is let through, so listeners can receive an end event
        // whose begin they never saw.
        return true;
    }
    // Only the first touch, and only in the frame it begins, can start a block; later fingers are
    // not tested.
    if (touches.empty() || touches[0].phase != TouchPhase::Began || !UIObstacle) return true;
    mIsObstacleTouched = overUI(touches[0]);
    if (!mIsObstacleTouched) return true;
    // Without a refining test, any UI under the finger blocks.
    if (!m_isObstacleUI) return false;
    mIsObstacleTouched = m_isObstacleUI();
    return !mIsObstacleTouched;
}

void GestureProcessor::Update() {
    if (!passesObstacleGate()) return;
    const std::vector<Touch>& touches = kelp::Input::touches();
    if (touches.size() == 2) {
        const Touch& t0 = touches[0];
        const Touch& t1 = touches[1];
        if (isOver(t0.phase) || isOver(t1.phase)) {
            // Ending reports the finger that is still down, with distance 0; if both lift together
            // it is the second one's position.
            if (!onDoubleTouchEnd.empty()) onDoubleTouchEnd.Invoke(isOver(t0.phase) ? t1.position : t0.position, 0.f);
            return;
        }
        // A begin on either finger wins over a move on the other, and two resting fingers raise
        // nothing.
        DoubleTouch* event = t0.phase == TouchPhase::Began || t1.phase == TouchPhase::Began ? &onDoubleTouchBegin
                             : t0.phase == TouchPhase::Moved || t1.phase == TouchPhase::Moved ? &onDoubleMoving
                                                                                              : nullptr;
        if (event && !event->empty())
            event->Invoke((t0.position + t1.position) * 0.5f, NormalisedDistance(t0.position, t1.position));
    } else if (touches.size() == 1) {
        // A finger left over from a two-finger gesture continues here, so it can report moves and
        // an end without a single-touch begin.
        const Touch& t = touches[0];
        SingleTouch* event = t.phase == TouchPhase::Began   ? &onSingleTouchBegin
                             : t.phase == TouchPhase::Moved ? &onSingleMoving
                             : isOver(t.phase)              ? &onSingleTouchEnd
                                                            : nullptr;
        if (event && !event->empty()) event->Invoke(t.position);
    }
}
