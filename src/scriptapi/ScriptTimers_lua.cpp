// Script binding of ScriptTimers: the global Timer table. Callbacks get the timer's handle; their
// errors are logged with the traceback and the timer goes on.
#include <optional>

#include "engine/lua/Binding.h"
#include "scriptapi/ScriptBindings.h"
#include "shell/ScriptCallback.h"
#include "scriptapi/ScriptTimers.h"

namespace {

using Fn = kelp::lua::LuaFunction;

int64_t after(double seconds, Fn fn) { return ScriptTimers::instance()->After(seconds, ScriptCallback::From<int64_t>(fn)); }
int64_t every(double seconds, Fn fn, std::optional<int64_t> count, std::optional<double> lifetime) {
    return ScriptTimers::instance()->Every(seconds, ScriptCallback::From<int64_t>(fn), count.value_or(0), lifetime.value_or(0));
}
bool cancel(int64_t handle) { return ScriptTimers::hasInstance() && ScriptTimers::instance()->Cancel(handle); }

} // namespace

void ScriptBindings::BindScriptTimers(kelp::lua::State& state) {
    kelp::lua::StaticClass(state, "Timer",
                           "Timers on the game clock (Engine.Time.time), a Kelp addition. They fire from the frame's "
                           "update, at most once a frame, in the order they fall due.")
        .function<&after>("After", "Calls `fn(handle)` once, `seconds` of game time from now; returns the handle.")
        .function<&every>("Every",
                          "Calls `fn(handle)` every `seconds` of game time, `count` times (nil: no limit), for at most "
                          "`lifetime` seconds (nil: no limit); returns the handle.")
        .function<&cancel>("Cancel", "Ends the timer of a handle; false when it is not running.");
}
