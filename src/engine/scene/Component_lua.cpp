// Script binding of Component (Engine.Component).
#include "engine/lua/Binding.h"
#include "engine/lua/ClassArg.h"
#include "engine/scene/Scene_lua.h"
#include "engine/scene/Quarl.h"

namespace kelp::lua {
namespace {

// The class is argument 2 because the component itself is argument 1. It is checked before the
// owner is looked at, so a bad class argument is caught even on a component that has no object,
// which otherwise gives null.
Component* getComponent(Component& c, lua_State* L) {
    const TypeInfo& type = CheckClassArg(L, 2);
    return c.quarl() ? c.quarl()->GetComponent(type) : nullptr;
}

} // namespace

void BindComponent(State& state) {
    Class<Component>(state, "Engine.Component", "A piece of behaviour or data attached to one scene object.")
        .readonly<&Component::quarl>("quarl", "The scene object it belongs to.")
        .readonly<&Component::transform>("transform", "The object's transform.")
        .method<&getComponent>("GetComponent", "GetComponent(type): the object's first component of that class, or nil.");
}

} // namespace kelp::lua
