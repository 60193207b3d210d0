#include "scriptapi/ScriptBindings.h"

#include "engine/lua/bindings/EngineBindings.h"
#include "engine/net/WebForm_lua.h"
#include "ui/UIBindings.h"

namespace ScriptBindings {

void OpenAll(kelp::lua::State& state) {
    kelp::lua::OpenEngineBindings(state);
    BindManifest(state);
    BindManifestConfig(state);
    BindManifestMappingConfig(state);
    BindApp(state);
    BindDebugger(state);
    BindPathUtil(state);
    BindUtil(state);
    BindAsyncAsset(state);
    BindLuaHelperApp(state);
    BindLuaHelperAssets(state);
    kelp::lua::BindWebForm(state);
    BindWebTask(state);
    BindLuaHelperWeb(state);
    Framework::UI::OpenUIBindings(state);
    BindLua(state);
}

} // namespace ScriptBindings
