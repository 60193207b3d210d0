// BezierPath: a chain of cubic Bezier segments, one per group of four points (start, end-side
// control, start-side control, end), each sampled at precision 0.05, placing points and objects
// at a fraction of the whole chain's arc length. A point count that is not a positive multiple
// of 4 is refused (std::invalid_argument); the path is then left as it was.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "input/Bezier.h"

namespace kelp {
class Transform;
}

class BezierPath {
public:
    BezierPath() = default;
    explicit BezierPath(const std::vector<kelp::Vector3>& pts_) { setPoints(pts_); }

    void setPoints(const std::vector<kelp::Vector3>& pts_);
    float distance() const noexcept { return length; }
    // The point at length fraction `ratio` of the chain (the last point past the end).
    kelp::Vector3 point(float ratio) const;

    // World (local) position at `ratio`, turned in the xy plane towards the path ahead.
    void place2d(kelp::Transform* transform, float ratio) const;
    void placeLocal2d(kelp::Transform* transform, float ratio) const;
    // World (local) position at `ratio`, looking along the path with `worldUp` up. placeLocal
    // clamps ratio to 0..1 and needs a parent (std::invalid_argument without one).
    void place(kelp::Transform* transform, float ratio, kelp::Vector3 worldUp = {0, 1, 0}) const;
    void placeLocal(kelp::Transform* transform, float ratio, kelp::Vector3 worldUp = {0, 1, 0}) const;

    std::vector<kelp::Vector3> pts;
    float length = 0;
    std::vector<Bezier> beziers;
    std::vector<float> lengthRatio;

private:
    static constexpr float kLookAhead = 0.001f;
    static float angleTowards(kelp::Vector3 from, kelp::Vector3 to);
};
