#include "shell/ScriptCallback.h"

#include "engine/core/Log.h"
#include "engine/lua/State.h"

bool ScriptCallback::IsRunning(lua_State* L) { return kelp::lua::State::IsRunning(L); }

void ScriptCallback::Report(const kelp::lua::LuaError& e) { kelp::Log::Error(e.message(), e.traceback()); }
