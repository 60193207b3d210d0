// Script binding of LuaHelperEntity: placing scene objects, in the global LuaHelper table.
#include "engine/lua/Binding.h"
#include "engine/scene/Quarl.h"
#include "scriptapi/LuaHelperEntity.h"
#include "scriptapi/ScriptBindings.h"

namespace {

using H = LuaHelperEntity;

void entityIdentity(kelp::Quarl* go, std::optional<std::string> name, kelp::Transform* parent, std::optional<bool> stays) {
    H::EntityIdentity(go, name.value_or(""), parent, stays.value_or(false));
}

} // namespace

void ScriptBindings::BindLuaHelperEntity(kelp::lua::State& state) {
    kelp::lua::StaticClass(state, "LuaHelper", "")
        .function<&entityIdentity>(
            "EntityIdentity",
            "EntityIdentity(go, name, parent, worldPositionStays): renames go unless name is blank, puts it under parent "
            "(nil: a scene root) keeping its world position when worldPositionStays, else at local (0, 0, 0); always "
            "with identity local rotation and unit local scale.")
        .function<&H::ChangeLayer>("ChangeLayer",
                                   "ChangeLayer(go, layerName): sets the named render layer on go and every descendant, "
                                   "inactive ones included.");
}
