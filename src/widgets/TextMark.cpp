/*
 * Draws the strips and images of a text's marks and reports clicks on its links. Init supplies the
 * image table and has to come before SetMarkInfo, which looks up the image of each image mark
 * there. Update then advances the animation frames, OnPopulateMesh turns the mark boxes into
 * quads, and OnPointerClick tests the same boxes. The list and its marks are borrowed, and the
 * animation state lives in the marks, so they must stay alive until SetMarkInfo is given another
 * list or null.
 */
#include "widgets/TextMark.h"

#include "engine/core/Time.h"
#include "engine/scene/RectTransform.h"
#include "engine/text/HtmlColor.h"
#include "engine/ui/RectTransformUtility.h"
#include "widgets/MarkImg.h"

namespace Framework {

namespace {
// Both edges inclusive, as a box contains a point.
bool boxContains(const kelp::Rect& b, kelp::Vector2 p) {
    return p.x >= b.xMin() && p.x <= b.xMax() && p.y >= b.yMin() && p.y <= b.yMax();
}
} // namespace

void TextMark::Init(kelp::Ref<MarkImg> markImg) {
    m_markImg = std::move(markImg);
    // Dropped before the lookup, so that a table without the entry "_" does not leave the previous
    // table's underline in use.
    m_Sprite.reset();
    if (!kelp::isAlive(m_markImg)) return;
    if (const MarkImg::Img* underline = m_markImg->Get("_")) m_Sprite = underline->mainSprite();
    // The sprite decides both the texture and the strip's uv, hence material and vertices.
    SetMaterialDirty();
    SetVerticesDirty();
}

kelp::Sprite* TextMark::activeSprite() const { return kelp::isAlive(m_Sprite) ? m_Sprite.get() : nullptr; }

// The whole mesh is drawn with this one texture, while image quads carry the uv of their own
// sprites; the frames therefore have to lie on the same texture as the underline sprite.
kelp::Texture* TextMark::mainTexture() const {
    if (kelp::Sprite* s = activeSprite()) return s->texture();
    return nullptr; // white
}

void TextMark::SetMarkInfo(const MarkList* markList, HrefClickEvent* onHrefClick, bool raycast) {
    m_markList = markList;
    m_onHrefClick = onHrefClick;
    setRaycastTarget(raycast);
    // Cleared even when no list follows, since Update would otherwise go on using marks of the old
    // list.
    m_imgList.clear();
    if (m_markList && kelp::isAlive(m_markImg)) {
        const double now = kelp::Time::realtimeSinceStartup();
        for (Mark* mark : *m_markList) {
            if (mark->markType != Mark::MarkType::Img) continue;
            mark->imgIndex = 0;
            mark->imgPlayTime = now;
            mark->img = mark->imgName ? m_markImg->Get(*mark->imgName) : nullptr;
            m_imgList.push_back(mark);
        }
    }
    SetAllDirty();
}

void TextMark::Update() {
    bool changed = false;
    const double now = kelp::Time::realtimeSinceStartup();
    for (Mark* mark : m_imgList) {
        const MarkImg::Img* img = mark->img;
        // Also keeps frames at 1 or more for the index arithmetic below.
        if (!img || img->m_sprite.empty()) continue;
        const int frames = static_cast<int>(img->m_sprite.size());
        // Without looping the animation rests on its last frame.
        if (!img->m_loop && mark->imgIndex >= frames - 1) continue;
        if (now <= mark->imgPlayTime + img->m_intervalTime) continue;
        ++mark->imgIndex;
        // Counting restarts from now, so a long stall advances one frame rather than catching up.
        mark->imgPlayTime = now;
        // Dating the last frame ahead lengthens its stay by the loop pause. With 3 frames, an
        // interval of 0.1 and a pause of 1, frames 0 and 1 last about 0.1 s each and frame 2 about
        // 1.1 s before the index wraps to 0.
        if (mark->imgIndex == frames - 1) mark->imgPlayTime += img->m_loopIntervalTime;
        else if (mark->imgIndex >= frames) mark->imgIndex = 0;
        changed = true;
    }
    if (changed) SetVerticesDirty();
}

kelp::Vector4 TextMark::GetDrawingDimensions(const kelp::Sprite* sprite, kelp::Vector2 center, kelp::Vector2 extents) {
    float halfHeight = extents.y;
    // The width is kept and the height follows the sprite: extents (8, 8) with a 32 by 16 sprite
    // give a half-height of 4. A sprite of zero width keeps the given height, avoiding a division
    // by zero.
    if (sprite && sprite->rect().width > 0) halfHeight = extents.x * sprite->rect().height / sprite->rect().width;
    return {center.x - extents.x, center.y - halfHeight, center.x + extents.x, center.y + halfHeight};
}

void TextMark::TrySetMarkImg(kelp::VertexBuffer& vh, const Mark& mark, const kelp::Rect& bound) {
    // SetMarkInfo sets index 0 even for an image without frames, so the range has to be checked
    // here.
    if (!mark.img || mark.imgIndex < 0 || static_cast<size_t>(mark.imgIndex) >= mark.img->m_sprite.size()) return;
    const kelp::Sprite* sprite = mark.img->m_sprite[static_cast<size_t>(mark.imgIndex)].get();
    if (!kelp::isAlive(mark.img->m_sprite[static_cast<size_t>(mark.imgIndex)])) return;
    const kelp::Vector4 r = GetDrawingDimensions(sprite, bound.center(), bound.size() * 0.5f);
    const kelp::Vector4 uv = sprite->uv();
    // Images take this graphic's colour; the mark's own colour applies only to strips.
    const kelp::Color32 c = kelp::Color32::from(color());
    kelp::UIVertex q[4];
    q[0].position = {r.x, r.w, 0};
    q[0].uv0 = {uv.x, uv.w};
    q[1].position = {r.z, r.w, 0};
    q[1].uv0 = {uv.z, uv.w};
    q[2].position = {r.z, r.y, 0};
    q[2].uv0 = {uv.z, uv.y};
    q[3].position = {r.x, r.y, 0};
    q[3].uv0 = {uv.x, uv.y};
    for (auto& v : q) v.color = c;
    vh.AddUIVertexQuad(q);
}

void TextMark::OnPopulateMesh(kelp::VertexBuffer& vh) {
    vh.Clear();
    if (!m_markList || m_markList->empty()) return;
    const kelp::Sprite* line = activeSprite();
    // Without a sprite the uv are all zero and the texture is null, which gives strips of plain
    // colour.
    const kelp::Vector4 o = line ? line->uv() : kelp::Vector4{};
    kelp::UIVertex q[4];
    q[0].uv0 = {o.x, o.w};
    q[1].uv0 = {o.z, o.w};
    q[2].uv0 = {o.z, o.y};
    q[3].uv0 = {o.x, o.y};
    for (Mark* mark : *m_markList) {
        if (mark->markType == Mark::MarkType::Img) {
            for (const kelp::Rect& b : mark->bounds()) TrySetMarkImg(vh, *mark, b);
            continue;
        }
        kelp::Color32 parsed;
        // An empty or unparsable colour string leaves the mark's present colour in force.
        if (mark->colorString && !mark->colorString->empty() && kelp::ParseHtmlColor(*mark->colorString, parsed))
            mark->setColor(parsed.toColor());
        const kelp::Color32 c = kelp::Color32::from(mark->color());
        for (auto& v : q) v.color = c;
        for (const kelp::Rect& b : mark->bounds()) {
            // The strip runs from 1 unit above the box's lower edge to a tenth of its height: for
            // a box 30 high, from 1 to 3.
            const float top = b.yMin() + 0.1f * b.height, bottom = b.yMin() + 1;
            q[0].position = {b.xMin(), top, 0};
            q[1].position = {b.xMax(), top, 0};
            q[2].position = {b.xMax(), bottom, 0};
            q[3].position = {b.xMin(), bottom, 0};
            vh.AddUIVertexQuad(q);
        }
    }
}

void TextMark::OnPointerClick(kelp::PointerEvent& e) {
    if (!m_markList || !m_onHrefClick) return;
    kelp::Vector2 local;
    if (!kelp::RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), e.position, e.pressEventCamera(), local))
        return;
    for (const Mark* mark : *m_markList) {
        if (mark->markType != Mark::MarkType::Url || !mark->href) continue;
        for (const kelp::Rect& b : mark->bounds())
            if (boxContains(b, local)) {
                // The first box hit wins, so a click raises the event once. Returning straight
                // after also keeps the loop off the marks, which a handler may have replaced by
                // assigning new text.
                m_onHrefClick->Invoke(*mark->href);
                return;
            }
    }
}

} // namespace Framework
