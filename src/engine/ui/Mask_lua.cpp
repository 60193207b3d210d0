// Script binding of Mask (Engine.Mask).
#include "engine/ui/EngineUI_lua.h"
#include "engine/ui/Mask.h"

namespace kelp::lua {

// Only showMaskGraphic is bound here. A script's write goes through the setter, which drops the
// cached stencil material when the value changes.
void BindMask(State& state) {
    Class<Mask>(state, "Engine.Mask", "An image writing stencil 1 where it draws, for children testing \"Equal 1\".")
        .property<&Mask::showMaskGraphic, &Mask::setShowMaskGraphic>("showMaskGraphic",
                                                                      "Whether the mask's own image is drawn.");
}

} // namespace kelp::lua
