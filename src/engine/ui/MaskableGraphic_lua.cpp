// Script binding of MaskableGraphic (Engine.MaskableGraphic).
#include "engine/ui/EngineUI_lua.h"
#include "engine/ui/MaskableGraphic.h"

namespace kelp::lua {

// The setter is MaskableGraphic's own setMaskable, so a write from a script takes the same path as
// one from engine code.
void BindMaskableGraphic(State& state) {
    Class<MaskableGraphic>(state, "Engine.MaskableGraphic", "A graphic that RectMasks above it clip.")
        .property<&MaskableGraphic::maskable, &MaskableGraphic::setMaskable>("maskable", "Whether RectMasks clip it.");
}

} // namespace kelp::lua
