// Mask: an image that writes the stencil buffer where it covers pixels (compare Always,
// operation Replace, reference 1), so that graphics and renderers drawn after it by the same
// camera (its children, in hierarchy order) can test "Equal 1" and show only inside it. With
// showMaskGraphic off it writes the stencil only, not colour. The stencil stays written until
// the camera's next clear.
#pragma once

#include "engine/graphics/Material.h"
#include "engine/ui/Image.h"

namespace kelp {

class Mask : public Image {
    KELP_OBJECT(Mask, Image)
public:
    static constexpr int kStencilRef = 1;

    bool showMaskGraphic() const noexcept { return m_showMaskGraphic; }
    void setShowMaskGraphic(bool show);

    // The image's material (or "UI/Default") with the stencil write set.
    Material* materialForRendering() const override;

private:
    bool m_showMaskGraphic = true;
    mutable Ref<Material> m_stencilMaterial;
    mutable const Material* m_base = nullptr;
    mutable uint64_t m_baseVersion = 0;
};

} // namespace kelp
