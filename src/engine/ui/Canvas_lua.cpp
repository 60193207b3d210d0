// Script binding of Canvas (Engine.Canvas) and Engine.RenderMode.
#include "engine/render/scene/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EngineUI_lua.h"

namespace kelp::lua {

// Canvas is bound through its getters and setters, so a write from a script runs the same setter
// as C++ code. Only renderMode needs enumSet around its setter, to turn the script's name or
// number into the enumeration value.
void BindCanvas(State& state) {
    using C = Canvas;
    // A scaleFactor written here does not last on a root canvas with an enabled CanvasScaler,
    // because PerformUpdate applies the scaler's own factor again in the next rebuild. The
    // readonly entries at the end have no setter; isRootCanvas, for one, depends on which canvases
    // above are enabled, so it can change without a write to this canvas.
    Class<C>(state, "Engine.Canvas", "The root of a tree of UI graphics drawn together.")
        .property<&C::renderMode, enumSet<&C::setRenderMode>>("renderMode", "Engine.RenderMode, name or number.")
        .property<&C::worldCamera, &C::setWorldCamera>("worldCamera", "Camera of a camera or world canvas.")
        .property<&C::planeDistance, &C::setPlaneDistance>("planeDistance", "Distance of a camera canvas in front of its camera.")
        .property<&C::overrideSorting, &C::setOverrideSorting>("overrideSorting", "A nested canvas sorts on its own.")
        .property<&C::sortingOrder, &C::setSortingOrder>("sortingOrder", "Order within its sorting layer.")
        .property<&C::sortingLayerID, &C::setSortingLayerID>("sortingLayerID", "Sorting layer by id.")
        .property<&C::sortingLayerName, &C::setSortingLayerName>("sortingLayerName", "Sorting layer by name.")
        .property<&C::scaleFactor, &C::setScaleFactor>("scaleFactor", "Local units to pixels.")
        .property<&C::referencePixelsPerUnit, &C::setReferencePixelsPerUnit>("referencePixelsPerUnit", "Sprite pixels per unit at scale 1.")
        .property<&C::pixelPerfect, &C::setPixelPerfect>("pixelPerfect", "Snaps graphics to pixels.")
        .readonly<&C::eventCamera>("eventCamera", "The camera events and drawing use, or nil for overlay.")
        .readonly<&C::isRootCanvas>("isRootCanvas", "No enabled canvas above it.")
        .readonly<&C::rootCanvas>("rootCanvas", "The topmost canvas of its tree.")
        .readonly<&C::sortingCanvas>("sortingCanvas", "The canvas whose sorting values place it.")
        .readonly<&C::rectTransform>("rectTransform", "Its RectTransform.");
    // RenderMode is declared outside the Canvas class, so its script name sits directly under
    // Engine, unlike Engine.CanvasScaler.ScaleMode, which is nested under its class.
    bindNamedEnum<RenderMode>(state, "Engine.RenderMode", "Where a root canvas is drawn.");
}

} // namespace kelp::lua
