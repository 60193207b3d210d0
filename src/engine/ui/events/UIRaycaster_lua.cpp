// Script binding of UIRaycaster (Engine.UIRaycaster).
#include "engine/ui/Canvas.h"
#include "engine/ui/EngineUI_lua.h"
#include "engine/ui/events/UIRaycaster.h"
#include "engine/scene/Quarl.h"

namespace kelp::lua {

// The canvas is exposed read-only; its getter checks that the component has an object first and
// gives null if not, instead of searching through it.
void BindUIRaycaster(State& state) {
    Class<UIRaycaster>(state, "Engine.UIRaycaster", "Makes its canvas take part in UI raycasts while enabled.")
        .readonly<[](UIRaycaster& r) { return r.quarl() ? r.quarl()->GetComponent<Canvas>() : nullptr; }>("canvas", "The canvas on its object, or nil.");
}

} // namespace kelp::lua
