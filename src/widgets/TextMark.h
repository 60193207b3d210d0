// TextMark: the overlay graphic a TextEx keeps in its child "TextMark": draws a strip under every
// line box of its underline and link marks, an image over every inline-image mark (animated on
// the real-time clock), and raises the text's onHrefClick with the target of the link box clicked.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/events/EventHandlers.h"
#include "widgets/Mark.h"

class MarkImg;

namespace Framework {

class TextMark : public kelp::MaskableGraphic, public kelp::IPointerClickHandler {
    KELP_OBJECT(TextMark, kelp::MaskableGraphic)
public:
    using HrefClickEvent = kelp::Event<std::string>;

    // Keeps the table; its entry "_" gives the underline sprite.
    void Init(kelp::Ref<MarkImg> markImg);
    // Shares the text's mark list and event (null: draws nothing); restarts image animations.
    void SetMarkInfo(const MarkList* markList, HrefClickEvent* onHrefClick, bool raycast);

    kelp::Sprite* activeSprite() const;
    kelp::Texture* mainTexture() const override;
    const std::vector<Mark*>& imgList() const noexcept { return m_imgList; }

    void OnPointerClick(kelp::PointerEvent& e) override;

    // The quad of `sprite` centred at `center` with the half-width of `extents` and the sprite's
    // aspect ratio (the half-height of `extents` without a sprite): (x min, y min, x max, y max).
    static kelp::Vector4 GetDrawingDimensions(const kelp::Sprite* sprite, kelp::Vector2 center, kelp::Vector2 extents);

protected:
    void Update() override;
    void OnPopulateMesh(kelp::VertexBuffer& vh) override;

private:
    void TrySetMarkImg(kelp::VertexBuffer& vh, const Mark& mark, const kelp::Rect& bound);

    const MarkList* m_markList = nullptr;
    std::vector<Mark*> m_imgList;
    HrefClickEvent* m_onHrefClick = nullptr;
    kelp::Ref<MarkImg> m_markImg;
    kelp::Ref<kelp::Sprite> m_Sprite;
};

} // namespace Framework
