// Script binding of GestureProcessorMono: each Add...Listener replaces that event's listener;
// a listener's error is logged and the frame goes on.
#include "engine/lua/Binding.h"
#include "engine/scene/Quarl.h"
#include "input/GestureProcessorMono.h"
#include "input/Gestures_lua.h"
#include "shell/ScriptCallback.h"

namespace {

using G = GestureProcessorMono;
using kelp::lua::LuaFunction;

// The Add method is a template argument, so each instantiation is a separate plain function that
// the class binding can take at compile time. It wraps the script function as a listener for one
// screen position and hands it to the component.
template <void (G::*Add)(G::SingleTouch::CallbackType)>
void addSingle(G& g, LuaFunction call) { (g.*Add)(ScriptCallback::Listener<kelp::Vector2>(call)); }
// Same scheme with two arguments. Begin and move pass the midpoint of the fingers and their
// normalised distance; the end passes one finger's position and 0.
template <void (G::*Add)(G::DoubleTouch::CallbackType)>
void addDouble(G& g, LuaFunction call) { (g.*Add)(ScriptCallback::Listener<kelp::Vector2, float>(call)); }
// Same scheme for the frame hooks, whose script functions are called without arguments.
template <void (G::*Add)(G::Hook::CallbackType)>
void addHook(G& g, LuaFunction call) { (g.*Add)(ScriptCallback::Listener<>(call)); }

} // namespace

namespace ScriptBindings {

// The quoted names are what scripts use, so changing one breaks the scripts that call it, while
// the C++ members behind them can be renamed freely. Properties go straight to the component's
// accessors: setting UIObstacle writes through to the processor and affects the next gesture that
// begins, not one already blocked. Listener methods go through the wrappers above, since a script
// function has to be converted first. The component's own event objects and its obstacle test are
// not bound here.
void BindGestureProcessorMono(kelp::lua::State& state) {
    kelp::lua::Class<G>(state, "GestureProcessorMono",
                        "Gestures for scripts: single-touch and two-finger events with one listener each, UI "
                        "obstacles by tag, and per-frame hooks.")
        .property<&G::UIObstacle, &G::setUIObstacle>("UIObstacle", "Whether touches that start on UI are tested as obstacles.")
        .property<&G::allowTag, &G::setAllowTag>("allowTag", "Tag of UI objects that never block gestures (empty: none).")
        .property<&G::forbiddenTag, &G::setForbiddenTag>("forbiddenTag", "Tag of UI objects that block gestures (empty: none).")
        .readonly<&G::currentSelectedQuarl>("currentSelectedQuarl", "The event system's selected object, or nil.")
        .method<&addSingle<&G::AddSingleTouchBeginListener>>("AddSingleTouchBeginListener",
                                                             "AddSingleTouchBeginListener(call(pos)): replaces the listener.")
        .method<&addSingle<&G::AddSingleMovingListener>>("AddSingleMovingListener",
                                                         "AddSingleMovingListener(call(pos)): replaces the listener.")
        .method<&addSingle<&G::AddSingleTouchEndListener>>("AddSingleTouchEndListener",
                                                           "AddSingleTouchEndListener(call(pos)): replaces the listener.")
        .method<&addDouble<&G::AddDoubleTouchBeginListener>>(
            "AddDoubleTouchBeginListener", "AddDoubleTouchBeginListener(call(center, distance)): replaces the listener.")
        .method<&addDouble<&G::AddDoubleMovingListener>>(
            "AddDoubleMovingListener", "AddDoubleMovingListener(call(center, distance)): replaces the listener.")
        .method<&addDouble<&G::AddDoubleTouchEndListener>>(
            "AddDoubleTouchEndListener", "AddDoubleTouchEndListener(call(pos, 0)): replaces the listener.")
        .method<&addHook<&G::AddUpdateListener>>("AddUpdateListener", "AddUpdateListener(call()): every frame, after the gestures.")
        .method<&addHook<&G::AddLateUpdateListener>>("AddLateUpdateListener", "AddLateUpdateListener(call()): every late frame update.");
}

} // namespace ScriptBindings
