// SDKBindings: opens the script bindings of the platform bridge in a VM: SDKBase with its
// LoginCode, the two implementations and SDKManager. Call after the engine bindings.
#pragma once

namespace kelp::lua {
class State;
}

void BindSDKBase(kelp::lua::State& state);
void BindSDKManager(kelp::lua::State& state);

// Both of the above, bases first.
void OpenSDKBindings(kelp::lua::State& state);
