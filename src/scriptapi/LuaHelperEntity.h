// LuaHelperEntity: the script functions that put scene objects in place (parent with an identity
// local pose, render layer of a whole hierarchy), through ObjectPlacement. Stateless; scripts see
// them in the LuaHelper table. Main thread only.
#pragma once

#include <string>

namespace kelp {
class Quarl;
class Transform;
}

class LuaHelperEntity {
public:
    static void EntityIdentity(kelp::Quarl* go, const std::string& name, kelp::Transform* parent, bool worldPositionStays);
    static void ChangeLayer(kelp::Quarl* target, const std::string& layerName);
};
