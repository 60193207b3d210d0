// WebForm_lua: script binding of web forms (Engine.WebForm).
#pragma once

#include "engine/lua/State.h"

namespace kelp::lua {

void BindWebForm(State& state);

} // namespace kelp::lua
