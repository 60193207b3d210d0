// AsyncAsset_lua: script binding of the asset handle (Framework.OstraAsset.AsyncAsset).
#pragma once

#include "engine/lua/Binding.h"

namespace ScriptBindings {

void BindAsyncAsset(kelp::lua::State& state);

} // namespace ScriptBindings
