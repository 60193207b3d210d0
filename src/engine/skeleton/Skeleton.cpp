/*
 * Holds a copy of the setup pose that can be changed per instance, and turns its local bone values
 * into world transforms. Bones and slots share their indices with the SkeletonData, and world
 * values stay as they were until UpdateWorldTransform runs after a pose change.
 */
#include "engine/skeleton/Skeleton.h"

#include <cmath>
#include <numbers>

namespace kelp {

Skeleton::Skeleton(Ref<SkeletonData> data) : m_data(std::move(data)) {
    m_bones.resize(m_data->bones().size());
    m_slots.resize(m_data->slots().size());
    SetToSetupPose();
    UpdateWorldTransform();
}

void Skeleton::SetToSetupPose() {
    const auto& bones = m_data->bones();
    for (size_t i = 0; i < bones.size(); ++i) {
        const BoneData& s = bones[i];
        Bone& b = m_bones[i];
        b.x = s.x, b.y = s.y, b.rotation = s.rotation, b.scaleX = s.scaleX, b.scaleY = s.scaleY;
    }
    const auto& slots = m_data->slots();
    for (size_t i = 0; i < slots.size(); ++i) m_slots[i] = {slots[i].attachment, slots[i].color};
}

void Skeleton::UpdateWorldTransform() {
    constexpr float kRad = std::numbers::pi_v<float> / 180.f;
    const auto& data = m_data->bones();
    for (size_t i = 0; i < m_bones.size(); ++i) {
        Bone& b = m_bones[i];
        const float cs = std::cos(b.rotation * kRad), sn = std::sin(b.rotation * kRad);
        // Rotation times scale: at 90 degrees with scales 2 and 1 this is about [0 -1; 2 0], which
        // takes (1, 0) to (0, 2).
        const float la = cs * b.scaleX, lb = -sn * b.scaleY, lc = sn * b.scaleX, ld = cs * b.scaleY;
        const int parent = data[i].parent;
        if (parent < 0) {
            b.a = la, b.b = lb, b.c = lc, b.d = ld, b.worldX = b.x, b.worldY = b.y;
            continue;
        }
        // The parent's world values must already be those of this pass, which holds because
        // parents precede their children.
        const Bone& p = m_bones[static_cast<size_t>(parent)];
        b.worldX = p.a * b.x + p.b * b.y + p.worldX;
        b.worldY = p.c * b.x + p.d * b.y + p.worldY;
        b.a = p.a * la + p.b * lc, b.b = p.a * lb + p.b * ld;
        b.c = p.c * la + p.d * lc, b.d = p.c * lb + p.d * ld;
    }
}

Vector2 Skeleton::BoneToSkeleton(int bone, Vector2 p) const {
    const Bone& b = m_bones[static_cast<size_t>(bone)];
    return {b.a * p.x + b.b * p.y + b.worldX, b.c * p.x + b.d * p.y + b.worldY};
}

} // namespace kelp
