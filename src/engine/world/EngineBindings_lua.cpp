/*
 * Hands one script state to the binder of each engine area in turn; a new binder belongs after
 * those that bind the base classes of its own classes.
 */
#include "engine/world/EngineBindings.h"

#include "engine/asset/EngineAsset_lua.h"
#include "engine/core/Core_lua.h"
#include "engine/input/Input_lua.h"
#include "engine/net/WebForm_lua.h"
#include "engine/render/scene/RenderScene_lua.h"
#include "engine/scene/Scene_lua.h"
#include "engine/skeleton/Skeleton_lua.h"
#include "engine/ui/EngineUI_lua.h"

namespace kelp::lua {

void OpenEngineBindings(State& state) {
    BindScene(state);
    BindTime(state);
    BindInput(state);
    BindTextAsset(state);
    BindEngineUI(state);
    BindRenderScene(state);
    BindSkeleton(state);
    BindWebForm(state);
}

} // namespace kelp::lua
