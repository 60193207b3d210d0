// Script binding of Renderer (Engine.Renderer).
#include "engine/render/scene/Renderer.h"
#include "engine/render/scene/RenderScene_lua.h"

namespace kelp::lua {

void BindRenderer(State& state) {
    using R = Renderer;
    // Reading material from a script has a side effect: the first read puts an instance in slot 0,
    // and sharedMaterial returns that instance from then on. Writes to material and to
    // sharedMaterial both end in setSharedMaterial. mainTexture is virtual, so a SpriteRenderer
    // answers with its own override.
    Class<R>(state, "Engine.Renderer", "Draws a world-space mesh for the cameras that see its layer.")
        .property<&R::sortingOrder, &R::setSortingOrder>("sortingOrder", "Order within its sorting layer.")
        .property<&R::sortingLayerID, &R::setSortingLayerID>("sortingLayerID", "Sorting layer by id.")
        .property<&R::sortingLayerName, &R::setSortingLayerName>("sortingLayerName", "Sorting layer by name.")
        .property<&R::sharedMaterial, &R::setSharedMaterial>("sharedMaterial", "The first shared material, or nil.")
        .property<&R::sharedMaterials, &R::setSharedMaterials>("sharedMaterials", "All shared materials.")
        .property<&R::material, &R::setMaterial>("material", "Its own copy of the first material (made on first read).")
        .readonly<&R::mainTexture>("mainTexture", "Texture drawn, or nil (white).");
}

} // namespace kelp::lua
