// Bezier: one cubic Bezier segment from `a` to `d` (start-side control `b`, end-side control
// `c`), sampled every `precision` of its parameter to a table of cumulative chord lengths, so
// points can be taken at a fraction of its arc length (constant speed along the curve).
#pragma once

#include <vector>

#include "engine/core/Math.h"

class Bezier {
public:
    Bezier(kelp::Vector3 a, kelp::Vector3 b, kelp::Vector3 c, kelp::Vector3 d, float precision);

    // The raw curve at parameter t (0..1).
    kelp::Vector3 bezierPoint(float t) const;
    // The curve parameter at arc-length fraction u (0..1).
    float map(float u) const;
    // The point at arc-length fraction t.
    kelp::Vector3 point(float t) const { return bezierPoint(map(t)); }

    float length = 0;
    kelp::Vector3 a, aa, bb, cc;
    float len = 0;
    std::vector<float> arcLengths;
};
