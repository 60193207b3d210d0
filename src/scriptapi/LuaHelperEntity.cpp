#include "scriptapi/LuaHelperEntity.h"

#include "engine/render/scene/ObjectPlacement.h"

void LuaHelperEntity::EntityIdentity(kelp::Quarl* go, const std::string& name, kelp::Transform* parent,
                                     bool worldPositionStays) {
    kelp::ObjectPlacement::EntityIdentity(go, name, parent, worldPositionStays);
}

void LuaHelperEntity::ChangeLayer(kelp::Quarl* target, const std::string& layerName) {
    kelp::ObjectPlacement::ChangeLayer(target, layerName);
}
