// Script binding of Camera (Engine.Camera) and Engine.CameraClearFlags.
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/RenderScene_lua.h"

namespace kelp::lua {

// Projection and viewport settings are bound through their setters, so a script's change takes a
// new version() just as one from C++ does. The members bound with field are written directly and
// leave the version alone; binding a versioned setting that way would let caches keep stale
// results. A rect crosses as a table, and its setter also hands rectFrom the current rect. The
// pixel sizes and aspect are read-only because they are computed from rect and the screen size on
// each read.
void BindCamera(State& state) {
    using C = Camera;
    using Clear = EnumMember<&C::clearFlags>;
    // The point conversions keep their C++ names and conventions, so z carries the distance in
    // front of the camera in both directions. A script that wants a world point from a screen
    // point must supply that z: in perspective, z 0 gives the camera's own position whatever the
    // pixel.
    Class<C>(state, "Engine.Camera", "A view into the world drawn into its viewport, in depth order.")
        .function<&C::main>("main", "The first enabled camera tagged MainCamera, or nil.")
        .function<&C::allCameras>("allCameras", "Every live camera in depth order.")
        .property<&C::orthographic, &C::setOrthographic>("orthographic", "Orthographic (true) or perspective.")
        .property<&C::orthographicSize, &C::setOrthographicSize>("orthographicSize", "Half the view height in world units.")
        .property<&C::fieldOfView, &C::setFieldOfView>("fieldOfView", "Vertical view angle in degrees.")
        .field<&C::nearClipPlane>("nearClipPlane", "Nearest distance drawn.")
        .field<&C::farClipPlane>("farClipPlane", "Farthest distance drawn.")
        .field<&C::depth>("depth", "Lower depths draw first.")
        .field<&C::cullingMask>("cullingMask", "Mask of the layers drawn.")
        .property<&Clear::get, &Clear::set>("clearFlags", "Engine.CameraClearFlags, name or number.")
        .field<&C::backgroundColor>("backgroundColor", "Colour the view is cleared to.")
        .property<[](C& c) { return rectTable(c.rect()); }, [](C& c, const RectTable& t) { c.setRect(rectFrom(t, c.rect())); }>(
            "rect", "Normalised viewport on the screen: {x, y, width, height}.")
        .readonly<[](C& c) { return rectTable(c.pixelRect()); }>("pixelRect", "Viewport in pixels: {x, y, width, height}.")
        .readonly<&C::pixelWidth>("pixelWidth", "Viewport width in pixels.")
        .readonly<&C::pixelHeight>("pixelHeight", "Viewport height in pixels.")
        .readonly<&C::aspect>("aspect", "Width over height.")
        .method<&C::cullsLayer>("CullsLayer", "Whether objects of that layer are left out.")
        .method<&C::WorldToScreenPoint>("WorldToScreenPoint", "A world point in screen pixels (z: distance).")
        .method<&C::ScreenToWorldPoint>("ScreenToWorldPoint", "A screen point (z: distance) in the world.")
        .method<&C::WorldToViewportPoint>("WorldToViewportPoint", "A world point in viewport units.")
        .method<&C::ViewportToWorldPoint>("ViewportToWorldPoint", "A viewport point in the world.")
        .method<&C::ScreenToViewportPoint>("ScreenToViewportPoint", "A screen point in viewport units.")
        .method<&C::ViewportToScreenPoint>("ViewportToScreenPoint", "A viewport point in screen pixels.");
    // Relies on the KELP_ENUM_NAMES list in Camera.h, which follows the order of the enumerators;
    // a new clear flag has to be added to both.
    bindNamedEnum<CameraClearFlags>(state, "Engine.CameraClearFlags", "What a camera clears before drawing.");
}

} // namespace kelp::lua
