#include "scriptapi/ScriptBindings.h"

#include "asset/AsyncAsset_lua.h"
#include "input/Gestures_lua.h"
#include "input/Input_lua.h"
#include "io/IO_lua.h"
#include "net/Net_lua.h"
#include "sdk/SDK_lua.h"
#include "shell/Lua_lua.h"
#include "shell/ShellBase_lua.h"
#include "ui/UIBindings.h"
#include "widgets/Widgets_lua.h"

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
    BindScriptTimers(state);
    BindWebTask(state);
    BindLuaHelperWeb(state);
    BindLuaHelperEntity(state);
    BindLuaHelperTouch(state);
    BindGestureProcessorMono(state);
    Framework::BindTextEx(state);
    Framework::BindControls(state);
    Framework::UI::OpenUIBindings(state);
    BindLuaHelperWindows(state);
    BindShakeTransform(state);
    BindLuaHelperScene(state);
    BindLuaHelperEffects(state);
    BindNetMessage(state);
    BindSDKBase(state);
    BindSDKManager(state);
    BindLua(state);
}

} // namespace ScriptBindings
