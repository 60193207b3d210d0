// Script binding of the destruction functions on Engine.Object.
#include "engine/lua/Binding.h"
#include "engine/scene/Scene_lua.h"
#include "engine/scene/Runtime.h"

namespace kelp::lua {
namespace {

// Null and dead objects are ignored, and a missing delay counts as 0.
void destroy(Object* object, std::optional<float> delay) {
    if (isAlive(object)) Runtime::instance().Destroy(object, delay.value_or(0.0f));
}
void destroyImmediate(Object* object) { DestroyImmediate(object); }

} // namespace

void BindObjectLifetime(State& state) {
    // Destroy and DestroyImmediate are registered as functions that take the object as an
    // argument, while IsAlive is a method called on the object itself.
    Class<Object>(state, "Engine.Object", "")
        .function<&destroy>("Destroy", "Destroys the object at the end of the frame (after `delay` seconds of game time).")
        .function<&destroyImmediate>("DestroyImmediate", "Destroys the object at once.")
        .method<[](Object& o) { return o.alive(); }>("IsAlive", "False once the object was destroyed.");
}

} // namespace kelp::lua
