#include "scriptapi/ScriptBindings.h"

#include "ui/UIBindings.h"

namespace ScriptBindings {

void OpenShell(kelp::lua::State& state) {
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
    BindLua(state);
}

} // namespace ScriptBindings
