// RawImage: a graphic showing a texture, or the part of it an uv rectangle selects.
#pragma once

#include "engine/graphics/Texture.h"
#include "engine/ui/MaskableGraphic.h"

namespace kelp {

class RawImage : public MaskableGraphic {
    KELP_OBJECT(RawImage, MaskableGraphic)
public:
    Texture* texture() const noexcept { return isAlive(m_texture) ? m_texture.get() : nullptr; }
    void setTexture(Ref<Texture> texture);
    // Texture coordinates shown: (x, y) bottom-left, (width, height) extent; (0, 0, 1, 1) is all.
    Rect uvRect() const noexcept { return m_uvRect; }
    void setUvRect(Rect r);

    // Resizes the rectangle to the shown part of the texture, in pixels.
    void SetNativeSize();

    Texture* mainTexture() const override;
    float preferredWidth() const override;
    float preferredHeight() const override;

protected:
    void OnPopulateMesh(VertexBuffer& vh) override;

private:
    Ref<Texture> m_texture;
    Rect m_uvRect{0, 0, 1, 1};
};

} // namespace kelp
