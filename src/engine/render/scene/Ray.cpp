/*
 * Solves for the distance at which the ray meets a plane; on false, `distance` keeps its old
 * value.
 */
#include "engine/render/scene/Ray.h"

namespace kelp {

bool Ray::IntersectPlane(Vector3 normal, Vector3 point, float& distance) const {
    float denom = Vector3::Dot(normal, direction);
    if (std::fabs(denom) < 1e-8f) return false;
    float t = Vector3::Dot(point - origin, normal) / denom;
    if (t < 0) return false;
    distance = t;
    return true;
}

} // namespace kelp
