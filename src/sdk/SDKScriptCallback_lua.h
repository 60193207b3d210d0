// SDKScriptCallback_lua: script functions as the bridge's callbacks and back. A callback made from
// a script function remembers it, so the SDKBase callback properties read it back; a callback
// set from C++ reads as nil. Errors follow ScriptCallback (raised inside a script call, logged
// from a frame's message delivery).
#pragma once

#include "engine/lua/LuaFunction.h"
#include "shell/ScriptCallback.h"
#include "sdk/SDKBase.h"

namespace SDKScriptCallback {

using Fn = kelp::lua::LuaFunction;

template <class... A>
struct Script {
    Fn fn;
    std::function<void(A...)> call;
    void operator()(A... args) const { call(args...); }
};

using TextScript = Script<const std::string&>;
using LoginScript = Script<SDKBase::LoginCode, const std::optional<std::string>&>;

inline SDKBase::TextCallback Text(const Fn& fn) {
    if (!fn.hasValue()) return {};
    return TextScript{fn, ScriptCallback::From<const std::string&>(fn)};
}

inline SDKBase::LoginCallback Login(const Fn& fn) {
    if (!fn.hasValue()) return {};
    return LoginScript{fn, ScriptCallback::From<SDKBase::LoginCode, const std::optional<std::string>&>(fn)};
}

inline Fn FunctionOf(const SDKBase::TextCallback& callback) {
    const TextScript* script = callback.target<TextScript>();
    return script ? script->fn : Fn();
}

} // namespace SDKScriptCallback
