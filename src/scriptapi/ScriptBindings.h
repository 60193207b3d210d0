// ScriptBindings: opens every shell class bound for scripts in a VM. Each class's registration
// table lives beside it in <Class>_lua.cpp; this list names them all, in dependency order.
#pragma once

namespace kelp::lua {
class State;
}

namespace ScriptBindings {

void BindApp(kelp::lua::State& state);
void BindDebugger(kelp::lua::State& state);
void BindPathUtil(kelp::lua::State& state);
void BindUtil(kelp::lua::State& state);
void BindManifest(kelp::lua::State& state);
void BindManifestConfig(kelp::lua::State& state);
void BindManifestMappingConfig(kelp::lua::State& state);
void BindAsyncAsset(kelp::lua::State& state);
void BindLuaHelperApp(kelp::lua::State& state);
void BindLuaHelperAssets(kelp::lua::State& state);
void BindWebTask(kelp::lua::State& state);
void BindLuaHelperWeb(kelp::lua::State& state);
void BindLua(kelp::lua::State& state);

// The engine classes, every class above, then the window framework's (ui/UIBindings.h).
void OpenAll(kelp::lua::State& state);

} // namespace ScriptBindings
