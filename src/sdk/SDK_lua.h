// SDK_lua: script bindings of the platform bridge: SDKBase with its LoginCode, the two
// implementations, and SDKManager. Bind SDKBase first.
#pragma once

#include "engine/lua/Binding.h"

namespace ScriptBindings {

void BindSDKBase(kelp::lua::State& state);
void BindSDKManager(kelp::lua::State& state);

} // namespace ScriptBindings
