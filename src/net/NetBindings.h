// The script bindings of the network module.
#pragma once

namespace kelp::lua {
class State;
}

// NetMessage, a global class.
void BindNetMessage(kelp::lua::State& state);
