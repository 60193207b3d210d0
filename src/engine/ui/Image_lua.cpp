// Script binding of Image (Engine.Image) and its enumerations.
#include "engine/ui/EngineUI_lua.h"
#include "engine/ui/Image.h"

namespace kelp::lua {

// Registers the class before its two enumerations and hands scripts the C++ getters and setters
// themselves. A write from a script runs the same setter engine code calls, so the setter's side
// effects apply there too.
void BindImage(State& state) {
    using I = Image;
    // The type and fillMethod properties wrap their setters in enumSet, which lets a script pass a
    // name or a number; the others bind theirs plainly. pixelsPerUnitScale has no setter here, so
    // scripts can only read it.
    Class<I>(state, "Engine.Image", "A graphic showing a sprite: simple, nine-sliced or filled.")
        .property<&I::sprite, &I::setSprite>("sprite", "The sprite shown, or nil.")
        .property<&I::imageType, enumSet<&I::setImageType>>("type", "How the sprite fills the rectangle (Engine.Image.Type, name or number).")
        .property<&I::fillAmount, &I::setFillAmount>("fillAmount", "Share shown by a filled image, 0..1.")
        .property<&I::fillMethod, enumSet<&I::setFillMethod>>("fillMethod", "Axis a filled image cuts along (Engine.Image.FillMethod).")
        .property<&I::fillOrigin, &I::setFillOrigin>("fillOrigin", "0 fills from the left or bottom, 1 from the right or top.")
        .property<&I::preserveAspect, &I::setPreserveAspect>("preserveAspect", "Keeps the sprite's aspect ratio inside the rectangle.")
        .property<&I::fillCenter, &I::setFillCenter>("fillCenter", "Draws the centre of a sliced image.")
        .readonly<&I::pixelsPerUnitScale>("pixelsPerUnitScale", "Canvas units per sprite pixel.")
        .method<&I::SetNativeSize>("SetNativeSize", "Resizes the rectangle to the sprite's size.");
    bindNamedEnum<I::Type>(state, "Engine.Image.Type", "How an image fills its rectangle.");
    bindNamedEnum<I::FillMethod>(state, "Engine.Image.FillMethod", "Axis of a filled image.");
}

} // namespace kelp::lua
