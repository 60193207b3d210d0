// SkeletonRenderer: a Renderer that draws a Skeleton's slots in draw order as textured quads
// of their region attachments, tinted by slot colour and the renderer's colour. It draws with
// the primary material of its data's atlas, or with the replacement the material override map
// holds for it; its property block reaches the draw like any renderer's. Skeleton units are the
// local units of the renderer's transform.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/render/scene/Renderer.h"
#include "engine/skeleton/Skeleton.h"

namespace kelp {

class SkeletonRenderer : public Renderer {
    KELP_OBJECT(SkeletonRenderer, Renderer)
public:
    SkeletonData* skeletonDataAsset() const noexcept { return isAlive(m_data) ? m_data.get() : nullptr; }
    // A new skeleton in its setup pose (none clears it).
    virtual void setSkeletonDataAsset(Ref<SkeletonData> data);
    // None without data.
    Skeleton* skeleton() noexcept { return m_skeleton.get(); }
    const Skeleton* skeleton() const noexcept { return m_skeleton.get(); }

    // The primary material of the first atlas, or none without data.
    Material* atlasMaterial() const;

    // Material override map: draws with `replacement` where the skeleton would use `original`.
    // A none replacement removes the entry.
    void SetMaterialOverride(Material* original, Ref<Material> replacement);
    // The replacement of `original`, or none.
    Material* materialOverride(const Material* original) const;
    const std::vector<std::pair<Ref<Material>, Ref<Material>>>& customMaterialOverride() const noexcept {
        return m_overrides;
    }

    Color color = Color::white();

    Texture* mainTexture() const override;
    void BuildMesh(VertexBuffer& out) const override;

private:
    void syncMaterial();
    Ref<SkeletonData> m_data;
    std::unique_ptr<Skeleton> m_skeleton;
    std::vector<std::pair<Ref<Material>, Ref<Material>>> m_overrides;
};

} // namespace kelp
