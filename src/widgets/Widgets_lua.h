// Widgets_lua: script bindings of the extended controls (Framework.TextEx). Call after the
// engine bindings.
#pragma once

namespace kelp::lua {
class State;
}

namespace Framework {

void BindTextEx(kelp::lua::State& state);

} // namespace Framework
