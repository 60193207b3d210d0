// Script side of UIManager: the navigation record (Framework.UI.UIWindowData) that going back
// hands to the previous window's "OnShow". The manager itself is reached through LuaHelper.
#include "engine/lua/Binding.h"
#include "engine/lua/bindings/SharedBox.h"
#include "shell/Lua.h"
#include "ui/UIBindings.h"
#include "ui/UIManager.h"

namespace kelp::lua {
template <> struct BoxName<Framework::UI::UIManager::UIWindowData> { static constexpr const char* value = "UIWindowData"; };
} // namespace kelp::lua

namespace Framework::UI {

using Box = kelp::lua::SharedBox<UIManager::UIWindowData>;

kelp::lua::Value UIManager::WindowDataValue(const std::shared_ptr<UIWindowData>& record) {
    kelp::lua::State* vm = Lua::hasInstance() ? Lua::instance()->luaEnv() : nullptr;
    if (!vm || !record) return {};
    lua_State* L = vm->L();
    kelp::lua::StackRestore restore(L);
    kelp::lua::pushObject(L, Box::of(record).get());
    return kelp::lua::Value::fromStack(L, -1);
}

void BindUIWindowData(kelp::lua::State& state) {
    kelp::lua::Class<Box>(state, "Framework.UI.UIWindowData", "A full-screen window of the navigation history.")
        .readonly<[](Box& b) { return b->name(); }>("name", "The window's name.")
        .readonly<[](Box& b) { return b->args(); }>("args", "The values stored for going back (a copy).");
}

} // namespace Framework::UI
