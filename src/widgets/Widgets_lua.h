// Widgets_lua: script bindings of the extended controls (Framework.TextEx, the buttons, toggles,
// dropdown, recycling list, hollow mask and click catcher). Call after the engine bindings.
#pragma once

#include "engine/lua/LuaFunction.h"
#include "widgets/ItemCallback.h"

namespace kelp::lua {
class State;
}

namespace Framework {

void BindTextEx(kelp::lua::State& state);
void BindControls(kelp::lua::State& state);
// A fill callback from a script function, and the function back.
kelp::lua::LuaFunction ScriptItemCallback(const ItemCallback& c);
void SetScriptItemCallback(ItemCallback& c, kelp::lua::LuaFunction fn);

} // namespace Framework
