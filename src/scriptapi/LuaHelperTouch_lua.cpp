// Script binding of LuaHelperTouch, in the global LuaHelper table. The listener runs from the
// frame loop; its error is logged with the traceback (ScriptCallback).
#include "engine/lua/Binding.h"
#include "scriptapi/LuaHelperTouch.h"
#include "scriptapi/ScriptBindings.h"
#include "shell/ScriptCallback.h"

namespace {

void setLinkerClickListener(float time, int32_t clickNum, kelp::lua::LuaFunction call) {
    LuaHelperTouch::SetLinkerClickListener(time, clickNum, ScriptCallback::Listener<>(call));
}

} // namespace

void ScriptBindings::BindLuaHelperTouch(kelp::lua::State& state) {
    kelp::lua::StaticClass(state, "LuaHelper", "")
        .function<&setLinkerClickListener>(
            "SetLinkerClickListener",
            "SetLinkerClickListener(time, clickNum, call): call() runs when, after clickNum + 1 taps, the last clickNum "
            "of them fall within time seconds (at most 10 s and 20 taps; clickNum 0 or less counts nothing; nil "
            "changes nothing).");
}
