// ObjectPlacement: puts scene objects in place: under a parent with an identity local pose, and
// on a named render layer with all their descendants. Stateless; main thread only.
#pragma once

#include <string>

namespace kelp {

class Quarl;
class Transform;

class ObjectPlacement {
public:
    // Renames `go` when `name` is not blank and puts it under `parent` (none: a scene root),
    // keeping its world position when `worldPositionStays`, else at local (0, 0, 0); in every case
    // with identity local rotation and unit local scale. Nothing for none.
    static void EntityIdentity(Quarl* go, const std::string& name, Transform* parent, bool worldPositionStays);
    // Sets the layer named `layerName` on `target` and every descendant, depth first in child
    // order, inactive ones included. Nothing for none; an unknown name is the layer -1, which
    // the target refuses with an error, leaving every layer as it was.
    static void ChangeLayer(Quarl* target, const std::string& layerName);
};

} // namespace kelp
