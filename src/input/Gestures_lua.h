// Gestures_lua: script binding of the gesture component (GestureProcessorMono, a global class).
#pragma once

namespace kelp::lua {
class State;
}

namespace ScriptBindings {

void BindGestureProcessorMono(kelp::lua::State& state);

} // namespace ScriptBindings
