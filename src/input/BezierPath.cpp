/*
 * Chains Bezier segments and spreads a ratio over them by their share of the total length, so
 * equal steps of ratio cover roughly equal distances across segment borders. setPoints rebuilds
 * the segments and their shares together; point picks the segment, and the placing methods build
 * on point, sampling it a second time slightly ahead to find a direction.
 */
#include "input/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/scene/Transform.h"

void BezierPath::setPoints(const std::vector<kelp::Vector3>& pts_) {
    if (pts_.empty() || pts_.size() % 4 != 0)
        throw std::invalid_argument("BezierPath: the point count must be a positive multiple of 4, not " +
                                    std::to_string(pts_.size()));
    // Everything is built in locals first, so the members still describe the old path while
    // segments are being made.
    std::vector<Bezier> segments;
    float total = 0;
    for (size_t i = 0; i < pts_.size(); i += 4) {
        // The input holds the end-side control before the start-side one, while Bezier takes them
        // the other way round, hence i + 2 before i + 1.
        segments.emplace_back(pts_[i], pts_[i + 2], pts_[i + 1], pts_[i + 3], 0.05f);
        total += segments.back().length;
    }
    pts = pts_;
    beziers = std::move(segments);
    length = total;
    lengthRatio.clear();
    // Segments of length 3 and 1 get shares 0.75 and 0.25. When all points coincide, equal shares
    // avoid a division by zero.
    for (const Bezier& b : beziers) lengthRatio.push_back(total > 0 ? b.length / total : 1.f / beziers.size());
}

kelp::Vector3 BezierPath::point(float ratio) const {
    if (beziers.empty()) return {};
    float sum = 0;
    for (size_t k = 0; k < beziers.size(); ++k) {
        const float before = sum;
        sum += lengthRatio[k];
        // With shares 0.75 and 0.25, ratio 0.875 falls in the second segment at (0.875 - 0.75) /
        // 0.25 = 0.5 of its length.
        if (sum >= ratio) return beziers[k].point(lengthRatio[k] > 0 ? (ratio - before) / lengthRatio[k] : 0);
    }
    // Also reached when rounding leaves the summed shares a little below a ratio of 1.
    return beziers.back().point(1);
}

float BezierPath::angleTowards(kelp::Vector3 from, kelp::Vector3 to) {
    // Degrees counter-clockwise from the +x axis: a target straight up gives 90.
    return std::atan2(to.y - from.y, to.x - from.x) * 180 / std::numbers::pi_v<float>;
}

void BezierPath::place2d(kelp::Transform* t, float ratio) const {
    const kelp::Vector3 p = point(ratio);
    t->setPosition(p);
    // Within the last 0.001 of the path there is no point ahead to aim at, so the rotation is left
    // as it was.
    if (ratio + kLookAhead <= 1) t->setEulerAngles({0, 0, angleTowards(p, point(ratio + kLookAhead))});
}

void BezierPath::placeLocal2d(kelp::Transform* t, float ratio) const {
    const kelp::Vector3 p = point(ratio);
    t->setLocalPosition(p);
    if (ratio + kLookAhead <= 1) t->setLocalEulerAngles({0, 0, angleTowards(p, point(ratio + kLookAhead))});
}

void BezierPath::place(kelp::Transform* t, float ratio, kelp::Vector3 worldUp) const {
    const kelp::Vector3 p = point(ratio);
    t->setPosition(p);
    if (ratio + kLookAhead <= 1) t->setRotation(kelp::Quaternion::LookRotation(point(ratio + kLookAhead) - p, worldUp));
}

void BezierPath::placeLocal(kelp::Transform* t, float ratio, kelp::Vector3 worldUp) const {
    if (!t->parent()) throw std::invalid_argument("BezierPath.placeLocal: '" + t->name() + "' has no parent");
    ratio = std::clamp(ratio, 0.f, 1.f);
    t->setLocalPosition(point(ratio));
    // The path is in the parent's space but the rotation set below is a world one, so the point
    // ahead is converted first. The local position must already be set, because t->position() is
    // read as the start of the direction.
    const kelp::Vector3 ahead = t->parent()->TransformPoint(point(std::min(ratio + kLookAhead, 1.f)));
    t->setRotation(kelp::Quaternion::LookRotation(ahead - t->position(), worldUp));
}
