// RectMask: clips the maskable graphics below its object to its rectangle (axis-aligned on screen).
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace kelp {

class Camera;
class RectTransform;

class RectMask : public Behaviour {
    KELP_OBJECT(RectMask, Behaviour)
public:
    RectTransform* rectTransform() const;
    // Screen-space bounds of the rectangle seen through `camera` (none: overlay pixels).
    Rect screenRect(Camera* camera) const;
    // True when the screen point is inside the rectangle.
    bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) const;
};

} // namespace kelp
