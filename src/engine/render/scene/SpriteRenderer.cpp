/*
 * Turns a sprite into one tinted quad in world space. BuildMesh takes the size in units, lays the
 * quad around the pivot and then moves its corners by the transform.
 */
#include "engine/render/scene/SpriteRenderer.h"

#include <utility>

#include "engine/scene/Transform.h"

namespace kelp {

Vector2 SpriteRenderer::size() const {
    Sprite* s = sprite();
    if (!s || s->pixelsPerUnit() <= 0) return {};
    return s->rect().size() / s->pixelsPerUnit();
}

Texture* SpriteRenderer::mainTexture() const {
    Sprite* s = sprite();
    return s ? s->texture() : Renderer::mainTexture();
}

void SpriteRenderer::BuildMesh(VertexBuffer& out) const {
    out.Clear();
    Sprite* s = sprite();
    const Transform* t = transform();
    if (!s || !t) return;
    const Vector2 sz = size();
    const Rect local{-s->pivot().x * sz.x, -s->pivot().y * sz.y, sz.x, sz.y};
    Vector4 uv = s->uv();
    // Swapping the texture edges mirrors the picture inside an unmoved quad, so flipping with an
    // off-centre pivot doesn't shift the sprite.
    if (flipX) std::swap(uv.x, uv.z);
    if (flipY) std::swap(uv.y, uv.w);
    out.AddRectQuad(local, uv, Color32::from(color));
    const Matrix4x4 m = t->localToWorldMatrix();
    for (auto& v : out.vertices()) v.position = m.MultiplyPoint3x4(v.position);
}

} // namespace kelp
