// SpriteRenderer: draws a sprite as a world-space quad (its pixel size over its pixels per unit,
// placed by its pivot), tinted, optionally flipped.
#pragma once

#include "engine/graphics/Texture.h"
#include "engine/render/scene/Renderer.h"

namespace kelp {

class SpriteRenderer : public Renderer {
    KELP_OBJECT(SpriteRenderer, Renderer)
public:
    Sprite* sprite() const noexcept { return isAlive(m_sprite) ? m_sprite.get() : nullptr; }
    void setSprite(Ref<Sprite> sprite) { m_sprite = std::move(sprite); }
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    // Size of the sprite in world units (before the transform's scale).
    Vector2 size() const;

    Texture* mainTexture() const override;
    void BuildMesh(VertexBuffer& out) const override;

private:
    Ref<Sprite> m_sprite;
};

} // namespace kelp
