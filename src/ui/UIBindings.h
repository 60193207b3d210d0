// UIBindings: opens the script bindings of the window framework in a VM: the window enumerations,
// UIReference with its records, UIToLua, UIBase and the navigation record handed to "OnShow". Each
// registration table is in its
// <Class>_lua.cpp beside the class. Call after the engine bindings.
#pragma once

namespace kelp::lua {
class State;
}

namespace Framework::UI {

void BindUIEnums(kelp::lua::State& state);
void BindUIReference(kelp::lua::State& state);
void BindUIToLua(kelp::lua::State& state);
void BindUIBase(kelp::lua::State& state);
void BindUIWindowData(kelp::lua::State& state);
void BindUIEffects(kelp::lua::State& state);

// All of the above, bases first.
void OpenUIBindings(kelp::lua::State& state);

} // namespace Framework::UI
