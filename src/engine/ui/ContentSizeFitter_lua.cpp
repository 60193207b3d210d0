// Script binding of ContentSizeFitter (Engine.ContentSizeFitter).
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EngineUI_lua.h"

namespace kelp::lua {

// Both fit setters mark the fitter dirty even when the mode is unchanged, so a script needs no
// SetDirty after them.
void BindContentSizeFitter(State& state) {
    using F = ContentSizeFitter;
    // SetDirty only raises the flag, while Apply resizes at once and clears it. Both axes start as
    // Unconstrained, so Apply resizes nothing until a fit is set.
    Class<F>(state, "Engine.ContentSizeFitter", "Resizes its rectangle to the size of its content.")
        .property<&F::horizontalFit, enumSet<&F::setHorizontalFit>>("horizontalFit", "Engine.ContentSizeFitter.FitMode of the width.")
        .property<&F::verticalFit, enumSet<&F::setVerticalFit>>("verticalFit", "Engine.ContentSizeFitter.FitMode of the height.")
        .method<&F::SetDirty>("SetDirty", "Fits again at the next rebuild.")
        .method<&F::Apply>("Apply", "Fits now.");
    bindNamedEnum<F::FitMode>(state, "Engine.ContentSizeFitter.FitMode", "Which size of the content is taken.");
}

} // namespace kelp::lua
