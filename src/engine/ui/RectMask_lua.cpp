// Script binding of RectMask (Engine.RectMask).
#include "engine/render/scene/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/EngineUI_lua.h"
#include "engine/ui/RectMask.h"

namespace kelp::lua {

// Binds the rectangle as read-only and the point test as a method. screenRect is not bound here,
// so scripts test points instead of reading the screen bounds.
void BindRectMask(State& state) {
    Class<RectMask>(state, "Engine.RectMask", "Clips the maskable graphics below it to its rectangle.")
        .readonly<&RectMask::rectTransform>("rectTransform", "Its RectTransform.")
        .method<&RectMask::IsRaycastLocationValid>("IsRaycastLocationValid", "IsRaycastLocationValid(screenPoint, camera): inside the rectangle.");
}

} // namespace kelp::lua
