// Script side of UIManager: the navigation record (Framework.UI.UIWindowData) that going back
// hands to the previous window's "OnShow". The manager itself is reached through LuaHelper.
#include "engine/lua/Binding.h"
#include "ui/UIBindings.h"
#include "ui/UIManager.h"
#include "ui/UIWindowDataBox.h"

namespace Framework::UI {

using Box = kelp::lua::SharedBox<UIManager::UIWindowData>;

void BindUIWindowData(kelp::lua::State& state) {
    kelp::lua::Class<Box>(state, "Framework.UI.UIWindowData", "A full-screen window of the navigation history.")
        .readonly<[](Box& b) { return b->name(); }>("name", "The window's name.")
        .readonly<[](Box& b) { return b->args(); }>("args", "The values stored for going back (a copy).");
}

} // namespace Framework::UI
