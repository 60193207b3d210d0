// Script binding of the Lua host (the global Lua table; the entry chunk's `self`).
#include "engine/lua/Binding.h"
#include "shell/Lua_lua.h"
#include "shell/Lua.h"

namespace {

// Adapts a variable argument list to the value list OnEvent takes; a call without arguments
// arrives as an empty list, which OnEvent ignores.
void onEvent(Lua& host, kelp::lua::Varargs args) { host.OnEvent(args); }

} // namespace

void ScriptBindings::BindLua(kelp::lua::State& state) {
    // Loader, luaEnv and environment are not offered to scripts. OnStopAndDestroy is normally
    // reached while a script is running, which is the case CloseVm handles by delaying the VM's
    // end. GetScript, GetLanguage and PlaySound lead back into the script's own callbacks, and
    // fail when those are absent.
    kelp::lua::Class<Lua>(state, "Lua", "The Lua host: owns the VM and forwards frame events to the script.")
        .readonly<&Lua::Global>("Global", "The VM's global table.")
        .readonly<&Lua::initFinish>("initFinish", "True once the script's Start has returned.")
        .method<&Lua::OnStopAndDestroy>("OnStopAndDestroy", "Destroys the host at once (the VM closes after the running script returns).")
        .method<&Lua::NewTable>("NewTable", "A new empty table.")
        .method<&Lua::GetScript>("GetScript", "The script table of a module path, through the script's GetScript.")
        .method<&onEvent>("OnEvent", "Passes the values to the script's OnEvent (nothing without values).")
        .method<&Lua::GetLanguage>("GetLanguage", "The script's GetLanguage text for an id, or nil.")
        .method<&Lua::PlaySound>("PlaySound", "Asks the script to play a sound (nothing for a blank name).");
}
