// Script binding of Graphic (Engine.Graphic).
#include "engine/graphics/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/EngineUI_lua.h"
#include "engine/ui/Graphic.h"

namespace kelp::lua {

// Rebuild and the mesh itself are not bound. A script can only mark things dirty, and
// PerformUpdate does the building, so several writes before the next rebuild normally end in a
// single population step.
void BindGraphic(State& state) {
    // Calls through pointers to virtual members reach the override of the actual object:
    // preferredWidth or mainTexture read on an Image runs Image's version although it is
    // registered here. A subclass that overrides one of these needs no binding of its own for it.
    // depth has no setter because it follows from the canvas's draw order.
    Class<Graphic>(state, "Engine.Graphic", "A UI element drawing a mesh in its rectangle.")
        .property<&Graphic::color, &Graphic::setColor>("color", "Tint colour of the mesh.")
        .property<&Graphic::material, &Graphic::setMaterial>("material", "Own material, or nil for the default UI material.")
        .property<&Graphic::raycastTarget, &Graphic::setRaycastTarget>("raycastTarget", "Whether pointer raycasts hit it.")
        .readonly<&Graphic::rectTransform>("rectTransform", "Its RectTransform.")
        .readonly<&Graphic::canvas>("canvas", "The nearest enabled canvas on its object or above, or nil.")
        .readonly<&Graphic::depth>("depth", "Place in its canvas's draw order (-1 when not drawn).")
        .readonly<&Graphic::preferredWidth>("preferredWidth", "Width it asks of a layout group.")
        .readonly<&Graphic::preferredHeight>("preferredHeight", "Height it asks of a layout group.")
        .readonly<&Graphic::mainTexture>("mainTexture", "Texture sampled, or nil (white).")
        .method<&Graphic::SetAllDirty>("SetAllDirty", "Rebuilds layout, material and mesh at the next UI rebuild.")
        .method<&Graphic::SetLayoutDirty>("SetLayoutDirty", "Asks for a new layout.")
        .method<&Graphic::SetVerticesDirty>("SetVerticesDirty", "Asks for a new mesh.")
        .method<&Graphic::SetMaterialDirty>("SetMaterialDirty", "Asks for a material update.");
}

} // namespace kelp::lua
