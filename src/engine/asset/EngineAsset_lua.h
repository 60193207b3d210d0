// EngineAsset_lua: script binding of the engine's loaded assets (Engine.TextAsset), in
// TextAsset_lua.cpp.
#pragma once

#include "engine/lua/Binding.h"

namespace kelp::lua {

void BindTextAsset(State& state);

} // namespace kelp::lua
