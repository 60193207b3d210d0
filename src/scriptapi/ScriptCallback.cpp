/*
 * Tells whether the VM is inside a call and logs script errors.
 */
#include "scriptapi/ScriptCallback.h"

#include "engine/core/Log.h"

bool ScriptCallback::IsRunning(lua_State* L) {
    lua_Debug ar;
    // Level 0 is the running function, so 0 comes back when nothing runs.
    return lua_getstack(L, 0, &ar) != 0;
}

void ScriptCallback::Report(const kelp::lua::LuaError& e) { kelp::Log::Error(e.message(), e.traceback()); }
