/*
 * Precomputes a cubic segment as polynomial coefficients plus a running table of chord lengths,
 * then uses the table to turn a fraction of arc length into a curve parameter. The constructor
 * fills both, and the const methods after it only read them, so the fields must stay consistent
 * with each other.
 */
#include "input/Bezier.h"

#include <stdexcept>

Bezier::Bezier(kelp::Vector3 a_, kelp::Vector3 b, kelp::Vector3 c, kelp::Vector3 d, float precision) : a(a_) {
    if (!(precision > 0 && precision <= 1)) throw std::invalid_argument("Bezier: precision must be in (0, 1]");
    // Coefficients of the expanded cubic, highest power first, so bezierPoint can evaluate it with
    // three multiplications by t (Horner's scheme).
    aa = -a + (b - c) * 3 + d;
    bb = (a + c) * 3 - b * 6;
    cc = (b - a) * 3;
    len = 1 / precision;
    const int samples = static_cast<int>(len);
    // Entry 0 stays 0 and entry i holds the chord sum up to sample i; precision 0.05 gives 20
    // samples and 21 entries.
    arcLengths.assign(static_cast<size_t>(samples) + 1, 0);
    kelp::Vector3 previous = a;
    float sum = 0;
    for (int i = 1; i <= samples; ++i) {
        const kelp::Vector3 p = bezierPoint(static_cast<float>(i) * precision);
        sum += kelp::Vector3::Distance(previous, p);
        previous = p;
        arcLengths[static_cast<size_t>(i)] = sum;
    }
    length = sum;
}

kelp::Vector3 Bezier::bezierPoint(float t) const { return ((aa * t + bb) * t + cc) * t + a; }

float Bezier::map(float u) const {
    const int last = static_cast<int>(arcLengths.size()) - 1;
    const float target = u * arcLengths[static_cast<size_t>(last)];
    int low = 0, high = last, index = 0;
    while (low < high) {
        // With table {0, 1, 3} and u = 0.5 the target is 1.5: index 1 is probed, the search ends
        // there, a quarter of the next chord is added, and the result is (1 + 0.25) / 2 = 0.625.
        index = low + static_cast<int>((high - low) * 0.5f);
        if (arcLengths[static_cast<size_t>(index)] < target) low = index + 1;
        else high = index;
    }
    // The search can stop on the entry just above the target; stepping back makes index the start
    // of the chord that holds it.
    if (arcLengths[static_cast<size_t>(index)] > target) --index;
    if (index < 0) index = 0;
    if (index >= last) return 1; // at or past the last sample
    const float here = arcLengths[static_cast<size_t>(index)], next = arcLengths[static_cast<size_t>(index) + 1];
    // Equal neighbours mean a chord of zero length, which would otherwise divide by zero.
    const float within = next > here ? (target - here) / (next - here) : 0;
    return (static_cast<float>(index) + within) / len;
}
