/*
 * Keeps a posed Skeleton next to its shared data and turns it into quads on demand. The data
 * supplies sizes, regions and materials, and the Skeleton supplies the current attachment, colour
 * and bone pose of each slot. Changes of data or overrides end in syncMaterial, which keeps the
 * base renderer's shared material up to date.
 */
#include "engine/skeleton/SkeletonRenderer.h"

#include <cmath>
#include <numbers>

#include "engine/scene/Transform.h"

namespace kelp {

void SkeletonRenderer::setSkeletonDataAsset(Ref<SkeletonData> data) {
    m_data = std::move(data);
    m_skeleton = isAlive(m_data) ? std::make_unique<Skeleton>(m_data) : nullptr;
    // Must follow the change of m_data, from which the atlas material is read.
    syncMaterial();
}

Material* SkeletonRenderer::atlasMaterial() const {
    SkeletonData* d = skeletonDataAsset();
    return d && !d->atlases().empty() ? d->atlases()[0].material.get() : nullptr;
}

void SkeletonRenderer::SetMaterialOverride(Material* original, Ref<Material> replacement) {
    if (!original) return;
    // Removing first keeps at most one entry per original, and makes a null replacement a plain
    // removal.
    std::erase_if(m_overrides, [original](const auto& e) { return e.first.get() == original; });
    if (replacement) m_overrides.emplace_back(original, std::move(replacement));
    syncMaterial();
}

Material* SkeletonRenderer::materialOverride(const Material* original) const {
    for (const auto& [from, to] : m_overrides)
        if (from.get() == original) return isAlive(to) ? to.get() : nullptr;
    return nullptr;
}

// The renderer's shared material is what the skeleton draws with now.
void SkeletonRenderer::syncMaterial() {
    Material* atlas = atlasMaterial();
    Material* drawn = atlas ? materialOverride(atlas) : nullptr;
    setSharedMaterial(drawn ? drawn : atlas);
}

Texture* SkeletonRenderer::mainTexture() const {
    // A texture in the property block wins over the atlas's.
    if (Texture* t = propertyBlock().GetTexture("_MainTex")) return t;
    SkeletonData* d = skeletonDataAsset();
    return d && !d->atlases().empty() ? d->atlases()[0].texture.get() : Renderer::mainTexture();
}

void SkeletonRenderer::BuildMesh(VertexBuffer& out) const {
    out.Clear();
    const Transform* t = transform();
    if (!m_skeleton || !t || !skeletonDataAsset()) return;
    constexpr float kRad = std::numbers::pi_v<float> / 180.f;
    const SkeletonData& data = *m_data;
    const SkeletonAtlas& atlas = data.atlases()[0];
    const Matrix4x4 m = t->localToWorldMatrix();
    const auto& slots = m_skeleton->slots();
    for (size_t i = 0; i < slots.size(); ++i) {
        const Skeleton::Slot& slot = slots[i];
        const SlotData& sd = data.slots()[i];
        // -1 means an empty slot, which draws nothing.
        if (slot.attachment < 0 || static_cast<size_t>(slot.attachment) >= sd.attachments.size()) continue;
        const AttachmentData& a = sd.attachments[static_cast<size_t>(slot.attachment)];
        const Vector4 uv = atlas.regions[static_cast<size_t>(a.region)].uv;
        // The tints multiply: slot alpha 0.5 under renderer alpha 0.5 gives 0.25.
        const Color c{slot.color.r * color.r, slot.color.g * color.g, slot.color.b * color.b, slot.color.a * color.a};
        const Color32 c32 = Color32::from(c);
        if (c32.a == 0) continue;
        // Corners in attachment space (top-left, top-right, bottom-right, bottom-left), to bone space.
        const float hw = a.width / 2, hh = a.height / 2;
        const float cs = std::cos(a.rotation * kRad), sn = std::sin(a.rotation * kRad);
        const Vector2 corners[4] = {{-hw, hh}, {hw, hh}, {hw, -hh}, {-hw, -hh}};
        // Same order as the corners; uv.w is the top edge because v grows upwards.
        const Vector2 uvs[4] = {{uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}, {uv.x, uv.y}};
        const int base = out.currentVertCount();
        for (int k = 0; k < 4; ++k) {
            // Rotates about the quad's centre, then offsets it: at 90 degrees the corner (-2, 1)
            // turns to (-1, -2).
            const Vector2 p{a.x + cs * corners[k].x - sn * corners[k].y, a.y + sn * corners[k].x + cs * corners[k].y};
            const Vector2 s = m_skeleton->BoneToSkeleton(sd.bone, p);
            out.AddVert(m.MultiplyPoint3x4({s.x, s.y, 0}), c32, uvs[k]);
        }
        // Both triangles share the diagonal from top-left to bottom-right and wind the same way.
        out.AddTriangle(base, base + 1, base + 2);
        out.AddTriangle(base + 2, base + 3, base);
    }
}

} // namespace kelp
