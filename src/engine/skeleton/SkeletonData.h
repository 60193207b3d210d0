// SkeletonData: the shared, immutable description of a skeleton, loaded from a ".skeleton"
// JSON document (docs/templates.md): its atlas (texture, primary material, regions), bones
// with parent and setup pose, slots in draw order with their setup attachment and colour,
// region attachments per slot, and named animations of bone and slot timelines whose keys are
// linear or stepped.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Texture.h"

namespace kelp {

struct SkeletonAtlas {
    std::string name;
    Ref<Texture> texture;
    Ref<Material> material;   // primary material: from the document, or "Sinew/Skeleton" with the texture
    struct Region {
        std::string name;
        Vector4 uv;            // uMin, vMin, uMax, vMax
    };
    std::vector<Region> regions;
    const Region* region(std::string_view name) const;
};

struct BoneData {
    std::string name;
    int parent = -1;           // index of an earlier bone, -1 for the root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // rotation in degrees, counter-clockwise
};

struct AttachmentData {
    std::string name;
    int region = -1;           // index into the atlas regions
    float x = 0, y = 0, rotation = 0, width = 0, height = 0;   // the quad's centre and size in bone space
};

struct SlotData {
    std::string name;
    int bone = 0;
    int attachment = -1;       // setup attachment: index into `attachments`, -1 none
    Color color = Color::white();
    std::vector<AttachmentData> attachments;
    int attachmentIndex(std::string_view name) const;
};

// Keys of one timeline, sorted by time; values has 1 (rotate), 2 (translate, scale), 4 (colour)
// or 1 (attachment index, always stepped) entries per key.
struct Timeline {
    enum class Kind { Rotate, Translate, Scale, Attachment, Color };
    Kind kind = Kind::Rotate;
    int target = 0;            // bone or slot index
    int width = 1;             // values per key
    std::vector<float> times;
    std::vector<float> values;
    std::vector<bool> stepped; // the key holds its value until the next one
    // Values at `time` into out[0..width): before the first key the first key's, after the last the last's.
    void Sample(float time, float* out) const;
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 0;        // time of the last key
    std::vector<Timeline> timelines;
};

class SkeletonData : public Object {
    KELP_OBJECT(SkeletonData, Object)
public:
    using Lookup = std::function<Ref<Object>(const std::string& assetPath, const TypeInfo& type)>;

    // None, with `error` naming the problem, when the document is not a valid skeleton.
    static Ref<SkeletonData> FromJson(std::string name, const nlohmann::json& doc, const Lookup& lookup,
                                      std::string* error);

    const std::vector<SkeletonAtlas>& atlases() const noexcept { return m_atlases; }
    const std::vector<BoneData>& bones() const noexcept { return m_bones; }
    const std::vector<SlotData>& slots() const noexcept { return m_slots; }
    const std::vector<SkeletonAnimationData>& animations() const noexcept { return m_animations; }
    int boneIndex(std::string_view name) const;
    int slotIndex(std::string_view name) const;
    const SkeletonAnimationData* FindAnimation(std::string_view name) const;

private:
    std::vector<SkeletonAtlas> m_atlases;
    std::vector<BoneData> m_bones;
    std::vector<SlotData> m_slots;
    std::vector<SkeletonAnimationData> m_animations;
};

} // namespace kelp
