// MaskableGraphic: a graphic that RectMask components on its ancestors clip to their rectangles.
#pragma once

#include <optional>

#include "engine/ui/Graphic.h"

namespace kelp {

class MaskableGraphic : public Graphic {
    KELP_OBJECT(MaskableGraphic, Graphic)
public:
    bool maskable() const noexcept { return m_maskable; }
    void setMaskable(bool on) { m_maskable = on; }

    // Intersection of the screen rectangles of the enabled RectMasks above this graphic (within
    // its root canvas), seen through `camera` (none: overlay); nothing when none clips it. An
    // empty rectangle means fully clipped.
    std::optional<Rect> screenClipRect(Camera* camera) const;

    bool Raycast(Vector2 screenPoint, Camera* eventCamera) const override;

private:
    bool m_maskable = true;
};

} // namespace kelp
