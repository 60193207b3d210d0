// Script binding of WebTask: the not-yet-started tasks of the web functions.
#include "engine/lua/Binding.h"
#include "scriptapi/ScriptBindings.h"
#include "scriptapi/WebTask.h"

void ScriptBindings::BindWebTask(kelp::lua::State& state) {
    kelp::lua::Class<WebTask>(state, "WebTask", "A web request task not started yet; start it once with LuaHelper.StartTask.")
        .readonly<&WebTask::started>("started", "True once it was started.");
}
