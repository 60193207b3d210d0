// Script binding of MeshEffect (Engine.MeshEffect).
#include "engine/ui/EngineUI_lua.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MeshEffect.h"

namespace kelp::lua {

// Scripts can read graphic but not assign it, because it is looked up on the object at each
// access.
void BindMeshEffect(State& state) {
    Class<MeshEffect>(state, "Engine.MeshEffect", "Changes the mesh of the graphic on its object.")
        .readonly<&MeshEffect::graphic>("graphic", "The graphic of its object, or nil.");
}

} // namespace kelp::lua
