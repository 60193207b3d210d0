/*
 * Hands a navigation record to scripts as a boxed Lua value, or an empty value without a VM or a
 * record.
 */
#include "ui/UIWindowDataBox.h"

#include "shell/Lua.h"

namespace Framework::UI {

using Box = kelp::lua::SharedBox<UIManager::UIWindowData>;

kelp::lua::Value UIManager::WindowDataValue(const std::shared_ptr<UIWindowData>& record) {
    kelp::lua::State* vm = Lua::hasInstance() ? Lua::instance()->luaEnv() : nullptr;
    if (!vm || !record) return {};
    lua_State* L = vm->L();
    // Takes the pushed object off the stack again on return.
    kelp::lua::StackRestore restore(L);
    kelp::lua::pushObject(L, Box::of(record).get());
    return kelp::lua::Value::fromStack(L, -1);
}

} // namespace Framework::UI
