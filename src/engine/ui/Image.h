// Image: a graphic showing a sprite: stretched over the rectangle (simple), nine-sliced by the
// sprite's border (sliced) or cut off along an axis by a fill amount (filled).
#pragma once

#include "engine/core/EnumNames.h"
#include "engine/graphics/Texture.h"
#include "engine/ui/MaskableGraphic.h"

namespace kelp {

class Image : public MaskableGraphic {
    KELP_OBJECT(Image, MaskableGraphic)
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical };

    Sprite* sprite() const noexcept { return isAlive(m_sprite) ? m_sprite.get() : nullptr; }
    void setSprite(Ref<Sprite> sprite);
    Type imageType() const noexcept { return m_type; }
    void setImageType(Type t);
    bool preserveAspect() const noexcept { return m_preserveAspect; }
    void setPreserveAspect(bool on);
    bool fillCenter() const noexcept { return m_fillCenter; }
    void setFillCenter(bool on);
    FillMethod fillMethod() const noexcept { return m_fillMethod; }
    void setFillMethod(FillMethod m);
    float fillAmount() const noexcept { return m_fillAmount; }
    void setFillAmount(float amount);   // clamped to 0..1
    // 0 fills from the left or bottom, 1 from the right or top.
    int fillOrigin() const noexcept { return m_fillOrigin; }
    void setFillOrigin(int origin);

    // Resizes the rectangle to the sprite's size in canvas units.
    void SetNativeSize();
    // Canvas units per sprite pixel.
    float pixelsPerUnitScale() const;

    Texture* mainTexture() const override;
    float preferredWidth() const override;
    float preferredHeight() const override;

protected:
    void OnPopulateMesh(VertexBuffer& vh) override;

private:
    void simple(VertexBuffer& vh, Rect r, Vector4 uv) const;
    void sliced(VertexBuffer& vh, Rect r) const;
    void filled(VertexBuffer& vh, Rect r, Vector4 uv) const;
    Rect aspectRect(Rect r) const;

    Ref<Sprite> m_sprite;
    Type m_type = Type::Simple;
    bool m_preserveAspect = false;
    bool m_fillCenter = true;
    FillMethod m_fillMethod = FillMethod::Horizontal;
    float m_fillAmount = 1;
    int m_fillOrigin = 0;
};

// Names of the enumerations above, for templates and scripts.
KELP_ENUM_NAMES(Image::Type, "Image.Type", "Simple", "Sliced", "Filled");
KELP_ENUM_NAMES(Image::FillMethod, "Image.FillMethod", "Horizontal", "Vertical");

} // namespace kelp
