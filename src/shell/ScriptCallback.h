// ScriptCallback: a script function handed to the shell as a C++ callback. Called while a script
// runs (a synchronous load inside a LuaHelper call), its error ends that call; called from a
// frame tick with no script running, its error is logged with the traceback and the tick goes on.
#pragma once

#include <functional>

#include "engine/lua/LuaFunction.h"

class ScriptCallback {
public:
    // An empty function for an empty (nil) script function.
    template <class... A>
    static std::function<void(A...)> From(const kelp::lua::LuaFunction& fn) {
        if (!fn.hasValue()) return {};
        return [fn](A... args) {
            lua_State* L = fn.state();
            if (!L) return;
            bool nested = IsRunning(L);
            try {
                fn.call(args...);
            } catch (const kelp::lua::LuaError& e) {
                if (nested) throw;
                Report(e);
            }
        };
    }

    // From's callback as an event listener, equal to every listener made from the same script
    // function (an empty one for nil).
    template <class... A>
    static kelp::Callback<A...> Listener(const kelp::lua::LuaFunction& fn) {
        if (!fn.hasValue()) return {};
        return kelp::Callback<A...>(fn.key(), From<A...>(fn));
    }

    // Whether a script (or a C function it called) is running on the VM.
    static bool IsRunning(lua_State* L);
    // The error line of a script error: its message with the traceback.
    static void Report(const kelp::lua::LuaError& e);
};
