// ScriptBindings: opens every shell class bound for scripts in a VM, in dependency order. Each
// class's registration table lives beside it in <Class>_lua.cpp, declared in its module's
// binding header; the Script API's own groups are declared here.
#pragma once

namespace kelp::lua {
class State;
}

namespace ScriptBindings {

void BindLuaHelperApp(kelp::lua::State& state);
void BindLuaHelperAssets(kelp::lua::State& state);
void BindLuaHelperWindows(kelp::lua::State& state);
void BindScriptTimers(kelp::lua::State& state);
void BindWebTask(kelp::lua::State& state);
void BindLuaHelperWeb(kelp::lua::State& state);
void BindLuaHelperScene(kelp::lua::State& state);
void BindLuaHelperEffects(kelp::lua::State& state);

// Every shell class, the window framework's included (ui/UIBindings.h). Registered by the
// shell's world.
void OpenShell(kelp::lua::State& state);

} // namespace ScriptBindings
