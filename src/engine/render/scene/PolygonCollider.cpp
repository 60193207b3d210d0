/*
 * Tests a world point by taking it into local space, less the offset, and counting polygon edges
 * crossed by a ray towards +x; an odd count means inside.
 */
#include "engine/render/scene/PolygonCollider.h"

#include "engine/scene/Transform.h"

namespace kelp {

bool PolygonCollider::OverlapPoint(Vector2 worldPoint) const { return OverlapPoint(Vector3{worldPoint.x, worldPoint.y, 0}); }

bool PolygonCollider::OverlapPoint(Vector3 worldPoint) const {
    if (!alive() || !isActiveAndEnabled() || points.size() < 3) return false;
    const Transform* t = transform();
    Vector2 p = (t ? t->InverseTransformPoint(worldPoint) : worldPoint).xy() - offset;
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vector2 a = points[i], b = points[j];
        // The first test skips horizontal edges, which also keeps the division from having a zero
        // divisor.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

} // namespace kelp
