/*
 * Builds the quads that show a sprite and reports the sizes layout asks for. Setters store a value
 * and mark the graphic dirty only when it differs; OnPopulateMesh then clears the buffer and hands
 * the rectangle to one of three quad builders, chosen by type. The sprite is read through
 * sprite(), which gives null for a dead one, so drawing falls back to the full 0..1 texture range
 * and preferred sizes to zero. Preferred sizes and sliced borders share one factor,
 * pixelsPerUnitScale.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/graphics/Material.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace kelp {

void Image::setSprite(Ref<Sprite> sprite) {
    if (sprite == m_sprite) return;
    m_sprite = std::move(sprite);
    // The sprite decides the texture and the preferred size as well as the quads, so everything is
    // marked; the setters below mark only the vertices.
    SetAllDirty();
}

void Image::setImageType(Type t) { if (t != m_type) { m_type = t; SetVerticesDirty(); } }
void Image::setPreserveAspect(bool on) { if (on != m_preserveAspect) { m_preserveAspect = on; SetVerticesDirty(); } }
void Image::setFillCenter(bool on) { if (on != m_fillCenter) { m_fillCenter = on; SetVerticesDirty(); } }
void Image::setFillMethod(FillMethod m) { if (m != m_fillMethod) { m_fillMethod = m; SetVerticesDirty(); } }
void Image::setFillOrigin(int origin) { if (origin != m_fillOrigin) { m_fillOrigin = origin; SetVerticesDirty(); } }

void Image::setFillAmount(float amount) {
    // Clamping comes before the comparison, so passing 1.5 to an image already at 1 counts as no
    // change.
    amount = Clamp01(amount);
    if (amount == m_fillAmount) return;
    m_fillAmount = amount;
    SetVerticesDirty();
}

Texture* Image::mainTexture() const {
    if (Sprite* s = sprite()) return s->texture();
    Material* m = materialForRendering();
    return m ? m->mainTexture() : nullptr;
}

// With a canvas reference of 100 and a sprite of 50 pixels per unit the result is 2, so a sprite
// 64 pixels wide prefers 128 units. Without a canvas the reference is 100; without a sprite the
// scale is 1.
float Image::pixelsPerUnitScale() const {
    Sprite* s = sprite();
    Canvas* c = canvas();
    const float ref = c ? c->referencePixelsPerUnit() : 100.f;
    return s && s->pixelsPerUnit() > 0 ? ref / s->pixelsPerUnit() : 1.f;
}

float Image::preferredWidth() const {
    Sprite* s = sprite();
    return s ? s->rect().width * pixelsPerUnitScale() : 0;
}

float Image::preferredHeight() const {
    Sprite* s = sprite();
    return s ? s->rect().height * pixelsPerUnitScale() : 0;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite()) return;
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, preferredWidth());
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, preferredHeight());
    SetVerticesDirty();
}

// Shrinks one side to the sprite's ratio and shares out the freed space by the pivot. A square
// sprite in a 200 by 100 rectangle gets width 100, and a pivot of 0.5 moves x by 50. Zero heights
// return early because both are divisors.
Rect Image::aspectRect(Rect r) const {
    Sprite* s = sprite();
    if (!m_preserveAspect || !s || s->rect().height <= 0 || r.height <= 0) return r;
    const float spriteRatio = s->rect().width / s->rect().height, rectRatio = r.width / r.height;
    RectTransform* rt = rectTransform();
    const Vector2 pivot = rt ? rt->pivot() : Vector2{0.5f, 0.5f};
    if (spriteRatio > rectRatio) {
        const float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::OnPopulateMesh(VertexBuffer& vh) {
    vh.Clear();
    const Rect r = drawingRect();
    Sprite* s = sprite();
    const Vector4 uv = s ? s->uv() : Vector4{0, 0, 1, 1};
    switch (m_type) {
    case Type::Simple: simple(vh, aspectRect(r), uv); break;
    case Type::Sliced:
        // A sprite without borders has nothing to slice and is stretched as one quad. The aspect
        // setting does not apply to sliced images.
        if (s && !(s->border() == Vector4{})) sliced(vh, r);
        else simple(vh, r, uv);
        break;
    case Type::Filled: filled(vh, aspectRect(r), uv); break;
    }
}

void Image::simple(VertexBuffer& vh, Rect r, Vector4 uv) const {
    vh.AddRectQuad(r, uv, Color32::from(color()));
}

void Image::sliced(VertexBuffer& vh, Rect r) const {
    // The sprite is used unchecked: the caller has to make sure there is one, as OnPopulateMesh
    // does.
    Sprite* s = sprite();
    const Texture* tex = s->texture();
    const float tw = tex && tex->width() > 0 ? static_cast<float>(tex->width()) : 1.f;
    const float th = tex && tex->height() > 0 ? static_cast<float>(tex->height()) : 1.f;
    const Rect sr = s->rect();
    const Vector4 b = s->border(); // left, bottom, right, top in sprite pixels
    const float k = pixelsPerUnitScale();
    float bl = b.x * k, bb = b.y * k, br = b.z * k, bt = b.w * k;
    // Borders wider than the rectangle shrink in proportion.
    if (bl + br > r.width && bl + br > 0) { const float f = r.width / (bl + br); bl *= f; br *= f; }
    // Borders of 30 and 10 in a height of 20 are halved to 15 and 5, which leaves no middle row.
    if (bb + bt > r.height && bb + bt > 0) { const float f = r.height / (bb + bt); bb *= f; bt *= f; }
    const float xs[4] = {r.xMin(), r.xMin() + bl, r.xMax() - br, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bb, r.yMax() - bt, r.yMax()};
    // Texture coordinates use the unscaled borders, so a shrunken border still shows all of its
    // art, squeezed.
    const float us[4] = {sr.xMin() / tw, (sr.xMin() + b.x) / tw, (sr.xMax() - b.z) / tw, sr.xMax() / tw};
    const float vs[4] = {sr.yMin() / th, (sr.yMin() + b.y) / th, (sr.yMax() - b.w) / th, sr.yMax() / th};
    const Color32 c = Color32::from(color());
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            if (x == 1 && y == 1 && !m_fillCenter) continue;
            // A border of zero gives a row or column without area, which is skipped.
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
            vh.AddRectQuad(Rect::MinMax(xs[x], ys[y], xs[x + 1], ys[y + 1]), {us[x], vs[y], us[x + 1], vs[y + 1]}, c);
        }
}

void Image::filled(VertexBuffer& vh, Rect r, Vector4 uv) const {
    if (m_fillAmount <= 0) return;
    float x0 = r.xMin(), x1 = r.xMax(), y0 = r.yMin(), y1 = r.yMax();
    float u0 = uv.x, u1 = uv.z, v0 = uv.y, v1 = uv.w;
    const float a = m_fillAmount;
    if (m_fillMethod == FillMethod::Horizontal) {
        // Position and texture coordinate are cut by the same fraction, so the sprite is cropped
        // rather than squeezed: at 0.25 a quad from 0 to 200 ends at 50, a quarter of the way
        // through the texture range. Any origin other than 0 is treated as 1.
        if (m_fillOrigin == 0) { x1 = Lerp(x0, x1, a); u1 = Lerp(u0, u1, a); }
        else { x0 = Lerp(x1, x0, a); u0 = Lerp(u1, u0, a); }
    } else {
        if (m_fillOrigin == 0) { y1 = Lerp(y0, y1, a); v1 = Lerp(v0, v1, a); }
        else { y0 = Lerp(y1, y0, a); v0 = Lerp(v1, v0, a); }
    }
    vh.AddRectQuad(Rect::MinMax(x0, y0, x1, y1), {u0, v0, u1, v1}, Color32::from(color()));
}

} // namespace kelp
