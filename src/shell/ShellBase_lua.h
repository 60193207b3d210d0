// ShellBase_lua: script bindings of the application record and the small shell services: App,
// Framework.Debugger, Framework.PathUtil and Framework.Util.
#pragma once

#include "engine/lua/Binding.h"

namespace ScriptBindings {

void BindApp(kelp::lua::State& state);
void BindDebugger(kelp::lua::State& state);
void BindPathUtil(kelp::lua::State& state);
void BindUtil(kelp::lua::State& state);

} // namespace ScriptBindings
