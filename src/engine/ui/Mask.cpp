/*
 * Builds the mask's material by copying the one Image supplies and setting stencil state on the
 * copy, which is cached until its source changes.
 */
#include "engine/ui/Mask.h"

#include "engine/render/Stencil.h"

namespace kelp {

void Mask::setShowMaskGraphic(bool show) {
    if (m_showMaskGraphic == show) return;
    m_showMaskGraphic = show;
    // The cache check doesn't look at this flag, so the old copy must go.
    m_stencilMaterial.reset();
    SetMaterialDirty();
}

Material* Mask::materialForRendering() const {
    const Material* base = Image::materialForRendering();
    const uint64_t version = base ? base->version() : 0;
    // Pointer and version together catch both a swapped base and one whose version moved on.
    if (m_stencilMaterial && m_base == base && m_baseVersion == version) return m_stencilMaterial.get();
    m_stencilMaterial = base ? makeRef<Material>(*base) : makeRef<Material>(std::string("UI/Default"));
    m_stencilMaterial->SetFloat("_StencilComp", static_cast<float>(CompareFunction::Always));
    m_stencilMaterial->SetFloat("_StencilRef", kStencilRef);
    m_stencilMaterial->SetFloat("_StencilOp", static_cast<float>(StencilOp::Replace));
    m_stencilMaterial->SetFloat("_ColorMask", m_showMaskGraphic ? 15.f : 0.f);
    m_base = base;
    m_baseVersion = version;
    return m_stencilMaterial.get();
}

} // namespace kelp
