// Script binding of EventSystem (Engine.EventSystem).
#include "engine/ui/EngineUI_lua.h"
#include "engine/ui/events/EventSystem.h"

namespace kelp::lua {

// currentSelectedObject is read-only so that changes go through SetSelectedObject, which runs the
// handlers and refuses calls while alreadySelecting is true. Setting pixelDragThreshold goes
// through the clamping setter: a script that writes -5 reads back 0.
void BindEventSystem(State& state) {
    using E = EventSystem;
    // current is static and so bound with function, which needs no instance. The lambda turns a
    // left-out pointer id into kMouseLeftId; scripts pass a finger id to ask about a touch.
    Class<E>(state, "Engine.EventSystem", "Turns touches, mouse and keys into UI events; keeps the selected object.")
        .function<&E::current>("current", "The event system doing the work (the last one enabled), or nil.")
        .property<&E::pixelDragThreshold, &E::setPixelDragThreshold>("pixelDragThreshold", "Pixels a pointer moves before a drag begins.")
        .property<&E::sendNavigationEvents, &E::setSendNavigationEvents>("sendNavigationEvents", "Sends submit, cancel and move from keys.")
        .readonly<&E::currentSelectedObject>("currentSelectedObject", "The selected object, or nil.")
        .method<&E::SetSelectedObject>("SetSelectedObject", "Selects an object (nil deselects).")
        .readonly<&E::alreadySelecting>("alreadySelecting", "A selection change is under way.")
        .method<[](E& e, std::optional<int> id) { return e.IsPointerOverObject(id.value_or(PointerEvent::kMouseLeftId)); }>(
            "IsPointerOverObject", "IsPointerOverObject(pointerId = mouse): whether the pointer is over a UI object.");
}

} // namespace kelp::lua
