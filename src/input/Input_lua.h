// Input_lua: script bindings of the camera shake (ShakeTransform), opened with the shell's.
#pragma once

namespace kelp::lua {
class State;
}

void BindShakeTransform(kelp::lua::State& state);
