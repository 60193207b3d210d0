// Skeleton: one posed instance of a SkeletonData: the local pose of every bone, their world
// transforms (2D affine, parents first), and every slot's current attachment and colour.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/skeleton/SkeletonData.h"

namespace kelp {

class Skeleton {
public:
    struct Bone {
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1; // local pose
        float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0; // world = [a b; c d] p + (worldX, worldY)
    };
    struct Slot {
        int attachment = -1;
        Color color = Color::white();
    };

    explicit Skeleton(Ref<SkeletonData> data);

    const SkeletonData& data() const noexcept { return *m_data; }
    std::vector<Bone>& bones() noexcept { return m_bones; }
    const std::vector<Bone>& bones() const noexcept { return m_bones; }
    std::vector<Slot>& slots() noexcept { return m_slots; }
    const std::vector<Slot>& slots() const noexcept { return m_slots; }

    void SetToSetupPose();
    // World transforms from the local poses.
    void UpdateWorldTransform();
    // A point in bone space to skeleton space.
    Vector2 BoneToSkeleton(int bone, Vector2 p) const;

private:
    Ref<SkeletonData> m_data;
    std::vector<Bone> m_bones;
    std::vector<Slot> m_slots;
};

} // namespace kelp
