// RaycastFilter: implemented by a component that decides where its object (or its children) count
// as hit; the event system asks every filter on the hit graphic's object and its parents, and a
// false answer lets the raycast pass through to what lies beneath.
#pragma once

#include "engine/core/Math.h"

namespace kelp {

class Camera;

class RaycastFilter {
public:
    virtual ~RaycastFilter() = default;
    // `eventCamera` is none for overlay canvases.
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) const = 0;
};

} // namespace kelp
