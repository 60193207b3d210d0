// Script binding of Time (Engine.Time): the engine clocks.
#include "engine/core/Time.h"
#include "engine/lua/Binding.h"
#include "engine/core/Core_lua.h"

namespace kelp::lua {

// timeScale and fixedDeltaTime get a setter; the other properties are bound with a getter alone.
// The setters guard their input: a negative timeScale becomes 0, and a fixedDeltaTime of 0 or less
// is ignored.
void BindTime(State& state) {
    // In real mode a 2 s stall reads as about 0.33 in unscaledDeltaTime, which is capped, while
    // realtimeSinceStartup counts it in full.
    StaticClass(state, "Engine.Time", "The engine clocks: game (scaled) time and real time.")
        .staticProperty<&Time::time>("time", "Game time since start, in seconds.")
        .staticProperty<&Time::deltaTime>("deltaTime", "Game time of the last frame.")
        .staticProperty<&Time::unscaledDeltaTime>("unscaledDeltaTime", "Real time of the last frame.")
        .staticProperty<&Time::unscaledTime>("unscaledTime", "Unscaled time since start.")
        .staticProperty<&Time::realtimeSinceStartup>("realtimeSinceStartup", "Real time since start.")
        .staticProperty<&Time::frameCount>("frameCount", "Frames run so far.")
        .staticProperty<&Time::timeScale, &Time::setTimeScale>("timeScale", "Speed of game time.")
        .staticProperty<&Time::fixedDeltaTime, &Time::setFixedDeltaTime>("fixedDeltaTime", "Step of the fixed updates.");
}

} // namespace kelp::lua
