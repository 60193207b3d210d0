// Net_lua: script binding of the network module (NetMessage, a global class).
#pragma once

#include "engine/lua/Binding.h"

namespace ScriptBindings {

void BindNetMessage(kelp::lua::State& state);

} // namespace ScriptBindings
