// Ray: a half line from an origin along a unit direction, in world space.
#pragma once

#include "engine/core/Math.h"

namespace kelp {

struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
    // Distance along the ray to the plane through `point` with `normal`; false when the ray is
    // parallel to it or the plane lies behind the origin.
    bool IntersectPlane(Vector3 normal, Vector3 point, float& distance) const;
};

} // namespace kelp
