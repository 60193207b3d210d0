// PolygonCollider: a 2D polygon in its object's local xy plane (points plus an offset) that
// tells whether a world point lies inside it.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace kelp {

class PolygonCollider : public Behaviour {
    KELP_OBJECT(PolygonCollider, Behaviour)
public:
    std::vector<Vector2> points;
    Vector2 offset;

    // True when the point, taken into local space, is inside the polygon (even-odd rule).
    // A disabled collider or one of fewer than three points contains nothing.
    bool OverlapPoint(Vector2 worldPoint) const;
    bool OverlapPoint(Vector3 worldPoint) const;
};

} // namespace kelp
