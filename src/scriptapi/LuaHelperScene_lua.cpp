// Script binding of LuaHelperScene: scene objects, tweens, UI event triggers and skeleton
// animations, in the global LuaHelper table. Optional arguments may be left out (blank names,
// no parent, false, no callbacks). Trigger kinds are Engine.EventTriggerType names or numbers;
// trigger callbacks get the event table EventTrigger listeners get.
#include "engine/lua/BindingHelpers.h"
#include "engine/scene/Quarl.h"
#include "engine/ui/EngineUI_lua.h"
#include "scriptapi/LuaHelperScene.h"
#include "scriptapi/ScriptBindings.h"
#include "shell/ScriptCallback.h"

namespace {

namespace lua = kelp::lua;
using H = LuaHelperScene;
using Fn = lua::LuaFunction;
using Kind = lua::Named<kelp::EventTriggerType>;

// Fills in what a script may leave out, since the native method takes a plain string and bool. A
// missing name becomes blank, which leaves the clone's name alone, and a missing
// worldPositionStays becomes false.
kelp::Quarl* instantiate(kelp::Quarl* go, std::optional<std::string> name, kelp::Transform* parent,
                         std::optional<bool> worldPositionStays) {
    // A script's Instantiate(go) arrives here as go, "", no parent, false: a clone that isn't
    // renamed and isn't put under anything.
    return H::Instantiate(go, name.value_or(""), parent, worldPositionStays.value_or(false));
}
// Without the second argument the tweens stop where they are; they jump to their end value when
// the script passes true.
void glideKill(const std::string& id, std::optional<bool> complete) { H::GlideKill(id, complete.value_or(false)); }
// A left-out id turns blank and starts a tween without id, so a script that wants to stop the move
// early through GlideKill has to pass one.
void localMoveY(kelp::Transform* target, float endValue, float delay, float duration, Fn complete,
                std::optional<std::string> id) {
    // The empty template list means the Lua function is called with no arguments, matching
    // std::function<void()>.
    H::DOLocalMoveY(target, endValue, delay, duration, ScriptCallback::From<>(complete), id.value_or(""));
}
// Takes no id, so a script can't name this tween to GlideKill later.
void toFloat(float start, float end, float delay, float duration, Fn callBack, Fn complete) {
    // callBack is wrapped to receive the current float and complete to receive nothing; the
    // template arguments must match the std::function types of H::ToFloat.
    H::ToFloat(start, end, delay, duration, ScriptCallback::From<float>(callBack), ScriptCallback::From<>(complete));
}
// The kind goes in twice: once to choose the entry and once to TriggerListener, which builds the
// listener for that kind of event. Both must be the same value. Calls add up: adding two functions
// for one kind makes two entries.
void addEventTrigger(kelp::Quarl* go, Kind kind, Fn e) { H::AddEventTrigger(go, kind.value, lua::TriggerListener(kind.value, e)); }
// Exists to unwrap the kind given as a name or number. Removal goes by kind, not by function, so
// it also takes away entries that other scripts added for that kind.
void removeEventTrigger(kelp::Quarl* go, Kind kind) { H::RemoveEventTrigger(go, kind.value); }
// A missing loop flag means the animation doesn't repeat; a missing name is handed down as a blank
// string.
void playSinewAnimation(kelp::Quarl* go, std::optional<std::string> name, std::optional<bool> loop) {
    H::PlaySinewAnimation(go, name.value_or(""), loop.value_or(false));
}

} // namespace

// Methods whose arguments Lua can pass as they are get bound directly; those with optional values,
// callbacks or trigger kinds go through the wrappers above. A new method with any of these needs a
// wrapper too.
void ScriptBindings::BindLuaHelperScene(lua::State& state) {
    // Other bindings register into the same LuaHelper table, so names must differ across them. The
    // quoted names are what scripts call and don't follow a rename in C++.
    lua::StaticClass(state, "LuaHelper", "")
        // Liveness and identity
        .function<&H::IsNull>("IsNull", "True for nil and for a destroyed object.")
        .function<&H::IsNotNull>("IsNotNull", "The opposite of IsNull.")
        .function<&H::IsEquals>("IsEquals", "The same living object, or both nil or destroyed.")
        // Creating and placing
        .function<&instantiate>("Instantiate",
                                "Instantiate(go, name, parent, worldPositionStays): a clone of go (a new empty object "
                                "for nil), renamed unless name is blank, under parent when given.")
        .function<&H::SetToward>("SetToward", "SetToward(tf, dir): turns the up axis onto the 2D direction.")
        .function<&H::SetParent>("SetParent", "SetParent(o, parent): a component's or object's transform under parent, keeping its world position.")
        .function<&H::SetActive>("SetActive", "SetActive(o, value): activates the object of a component or the object itself.")
        .function<&H::SetParentActive>("SetParentActive", "SetParentActive(o, value): SetActive on the parent's object.")
        .function<&H::Destroy>("Destroy", "Destroys a living object at the end of the frame.")
        .function<&H::DestroyImmediate>("DestroyImmediate", "Destroys a living object at once.")
        .function<&H::DontDestroyOnLoad>("DontDestroyOnLoad", "Keeps a living object across scene changes.")
        // Tweens
        .function<&glideKill>("GlideKill", "GlideKill(id, complete = false): kills the tweens of that id; with complete they jump to their end.")
        .function<&localMoveY>("DOLocalMoveY",
                               "DOLocalMoveY(target, endValue, delay, duration, complete, id): tweens the local y; "
                               "complete() at the end; a blank id makes a tween without id.")
        .function<&toFloat>("ToFloat",
                            "ToFloat(start, end, delay, duration, callBack, complete): callBack(value) every step, "
                            "complete() at the end; no id.")
        // UI event triggers
        .function<&addEventTrigger>("AddEventTrigger", "AddEventTrigger(go, kind, fn): a new trigger entry of that kind calling fn(event).")
        .function<&removeEventTrigger>("RemoveEventTrigger", "RemoveEventTrigger(go, kind): removes every entry of that kind.")
        .function<&H::RemoveAllEventTrigger>("RemoveAllEventTrigger", "Removes every trigger entry of the object.")
        // Skeletons
        .function<&playSinewAnimation>("PlaySinewAnimation",
                                       "PlaySinewAnimation(go, name, loop): sets the animation on track 0 of the first "
                                       "skeleton animation in go or below it.");
}
