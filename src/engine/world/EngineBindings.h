// OpenEngineBindings: every engine class scripts use, under the global Engine table, bases first:
// the scene, the clocks, the input, text assets, the UI, then cameras, renderers, skeletons and web
// forms. Registered by the engine's world.
#pragma once

namespace kelp::lua {

class State;

void OpenEngineBindings(State& state);

} // namespace kelp::lua
