/*
 * Draws one quad over the drawing rectangle, with texture coordinates taken from m_uvRect. The
 * setters ignore equal values and otherwise only mark the graphic dirty; OnPopulateMesh then
 * builds the quad. Preferred sizes use mainTexture, so they follow its fallback to the material's
 * texture.
 */
#include "engine/ui/RawImage.h"

#include <cmath>

#include "engine/graphics/Material.h"
#include "engine/scene/RectTransform.h"

namespace kelp {

void RawImage::setTexture(Ref<Texture> texture) {
    if (texture == m_texture) return;
    m_texture = std::move(texture);
    SetAllDirty();
}

void RawImage::setUvRect(Rect r) {
    if (r == m_uvRect) return;
    m_uvRect = r;
    SetVerticesDirty();
}

Texture* RawImage::mainTexture() const {
    if (Texture* t = texture()) return t;
    Material* m = materialForRendering();
    return m ? m->mainTexture() : nullptr;
}

float RawImage::preferredWidth() const {
    Texture* t = mainTexture();
    // A texture 256 pixels wide with a uv width of 0.5 prefers 128.
    return t ? std::round(t->width() * m_uvRect.width) : 0;
}

float RawImage::preferredHeight() const {
    Texture* t = mainTexture();
    return t ? std::round(t->height() * m_uvRect.height) : 0;
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    // Without a texture both preferred sizes are 0, and the rectangle would collapse.
    if (!rt || !mainTexture()) return;
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, preferredWidth());
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, preferredHeight());
    SetVerticesDirty();
}

void RawImage::OnPopulateMesh(VertexBuffer& vh) {
    vh.Clear();
    const Rect uv = m_uvRect;
    vh.AddRectQuad(drawingRect(), {uv.xMin(), uv.yMin(), uv.xMax(), uv.yMax()}, Color32::from(color()));
}

} // namespace kelp
