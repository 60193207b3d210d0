// Renderer: a component drawing a world-space mesh for the cameras that see its layer, sorted
// by sorting layer and sorting order with the canvases of the same camera. Holds its shared
// materials, an instance material made on first use, and a per-renderer property block.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/Material.h"
#include "engine/graphics/PropertyBlock.h"
#include "engine/scene/Behaviour.h"
#include "engine/graphics/VertexBuffer.h"

namespace kelp {

class Renderer : public Behaviour {
    KELP_OBJECT(Renderer, Behaviour)
public:
    Renderer();
    ~Renderer() override;

    int sortingOrder() const noexcept { return m_sortingOrder; }
    void setSortingOrder(int order) { m_sortingOrder = order; }
    int sortingLayerID() const noexcept { return m_sortingLayerID; }
    void setSortingLayerID(int id) { m_sortingLayerID = id; }
    std::string sortingLayerName() const;
    void setSortingLayerName(std::string_view name);

    // The first shared material, or none.
    Material* sharedMaterial() const;
    void setSharedMaterial(Ref<Material> material);
    const std::vector<Ref<Material>>& sharedMaterials() const noexcept { return m_materials; }
    void setSharedMaterials(std::vector<Ref<Material>> materials);
    // The renderer's own copy of its first material, made from the shared one on first use
    // (a material of the default shader "Sprites/Default" when it has none).
    Material* material();
    void setMaterial(Ref<Material> material) { setSharedMaterial(std::move(material)); }

    void SetPropertyBlock(const PropertyBlock& block) { m_block = block; }
    void GetPropertyBlock(PropertyBlock& out) const { out = m_block; }
    bool HasPropertyBlock() const noexcept { return !m_block.isEmpty(); }
    const PropertyBlock& propertyBlock() const noexcept { return m_block; }

    // Texture drawn: "_MainTex" of the property block, else of the first material; none is white.
    virtual Texture* mainTexture() const;
    // Fills `out` (cleared first) with the mesh in world space.
    virtual void BuildMesh(VertexBuffer& out) const = 0;

    // Every live renderer, in creation order.
    static const std::vector<Renderer*>& all();

protected:
    void onAttached() override;
    void onDestroyed() override;

private:
    int m_sortingOrder = 0;
    int m_sortingLayerID = 0;
    std::vector<Ref<Material>> m_materials;
    bool m_instanced = false;
    PropertyBlock m_block;
};

} // namespace kelp
