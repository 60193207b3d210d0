/*
 * Registers the scene's render classes with a script state, Renderer ahead of SpriteRenderer,
 * which derives from it.
 */
#include "engine/render/scene/RenderScene_lua.h"

namespace kelp::lua {

void BindRenderScene(State& state) {
    BindCamera(state);
    BindRenderer(state);
    BindSpriteRenderer(state);
    BindParticleSystem(state);
    BindPolygonCollider(state);
}

} // namespace kelp::lua
