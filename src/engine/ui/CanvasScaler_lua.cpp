// Script binding of CanvasScaler (Engine.CanvasScaler).
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EngineUI_lua.h"

namespace kelp::lua {

// CanvasScaler's settings are public members with no dirty flag, so a value set from a script
// reaches the canvas when PerformUpdate next calls ApplyTo, which it does for an enabled scaler on
// a root canvas, or at once when the script calls Handle. The two enumerations go through
// EnumMember, whose get and set let a script use a name or a number.
void BindCanvasScaler(State& state) {
    using S = CanvasScaler;
    using Mode = EnumMember<&S::uiScaleMode>;
    using Match = EnumMember<&S::screenMatchMode>;
    Class<S>(state, "Engine.CanvasScaler", "Sets its root canvas's scale factor from the screen size.")
        .property<&Mode::get, &Mode::set>("uiScaleMode", "Engine.CanvasScaler.ScaleMode, name or number.")
        .field<&S::scaleFactor>("scaleFactor", "Factor of the constant pixel size mode.")
        .field<&S::referenceResolution>("referenceResolution", "Resolution the layout was made for.")
        .property<&Match::get, &Match::set>("screenMatchMode", "Engine.CanvasScaler.ScreenMatchMode, name or number.")
        .field<&S::matchWidthOrHeight>("matchWidthOrHeight", "0 matches width, 1 height, between blends.")
        .field<&S::referencePixelsPerUnit>("referencePixelsPerUnit", "Sprite pixels per unit at scale 1.")
        .method<&S::ComputeScaleFactor>("ComputeScaleFactor", "The factor for a screen of this size.")
        .method<&S::Handle>("Handle", "Applies the factor to the canvas now.");
    // The value names come from the KELP_ENUM_NAMES line in CanvasScaler.h, so a new mode needs
    // its name added there too, at the same position as in the enumeration.
    bindNamedEnum<S::ScaleMode>(state, "Engine.CanvasScaler.ScaleMode", "How the scale factor is chosen.");
    bindNamedEnum<S::ScreenMatchMode>(state, "Engine.CanvasScaler.ScreenMatchMode", "How the screen is matched to the reference.");
}

} // namespace kelp::lua
