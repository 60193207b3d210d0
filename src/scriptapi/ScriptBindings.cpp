#include "scriptapi/ScriptBindings.h"

#include "engine/lua/bindings/EngineBindings.h"
#include "sdk/SDKBindings.h"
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
    Framework::UI::OpenUIBindings(state);
    OpenSDKBindings(state);
    BindLua(state);
}

} // namespace ScriptBindings
