// Script binding of SpriteRenderer (Engine.SpriteRenderer).
#include "engine/render/scene/SpriteRenderer.h"
#include "engine/render/scene/RenderScene_lua.h"

namespace kelp::lua {

void BindSpriteRenderer(State& state) {
    using S = SpriteRenderer;
    // sprite goes through its accessors, so a destroyed sprite reads as nil; color, flipX and
    // flipY are plain members and no setter runs on a write. size leaves out the transform's
    // scale.
    Class<S>(state, "Engine.SpriteRenderer", "Draws a sprite as a world-space quad.")
        .property<&S::sprite, &S::setSprite>("sprite", "The sprite drawn, or nil.")
        .field<&S::color>("color", "Tint colour.")
        .field<&S::flipX>("flipX", "Mirrors the sprite left to right.")
        .field<&S::flipY>("flipY", "Mirrors the sprite top to bottom.")
        .readonly<&S::size>("size", "Size of the sprite in world units.");
}

} // namespace kelp::lua
