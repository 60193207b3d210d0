/*
 * Places an object under a parent with a reset local pose, or spreads a named layer over its whole
 * subtree.
 */
#include "engine/render/scene/ObjectPlacement.h"

#include "engine/render/scene/LayerMask.h"
#include "engine/scene/Quarl.h"

namespace kelp {
namespace {

bool isBlank(const std::string& s) { return s.find_first_not_of(" \t\r\n\f\v") == std::string::npos; }

void setLayerTree(Quarl* q, int layer) {
    q->setLayer(layer);
    // Dead children are skipped along with everything below them.
    for (const Ref<Transform>& child : q->transform()->children())
        if (isAlive(child)) setLayerTree(child->quarl(), layer);
}

} // namespace

void ObjectPlacement::EntityIdentity(Quarl* go, const std::string& name, Transform* parent, bool worldPositionStays) {
    if (!isAlive(go)) return;
    if (!isBlank(name)) go->setName(name);
    Transform* t = go->transform();
    // Parenting comes first because keeping the world position can rewrite the local pose; the
    // resets below then have the last word. Even with worldPositionStays, only the position
    // survives, not rotation or scale.
    t->SetParent(isAlive(parent) ? parent : nullptr, worldPositionStays);
    if (!worldPositionStays) t->setLocalPosition(Vector3::zero());
    t->setLocalRotation(Quaternion::identity());
    t->setLocalScale(Vector3::one());
}

void ObjectPlacement::ChangeLayer(Quarl* target, const std::string& layerName) {
    if (!isAlive(target)) return;
    const int layer = LayerMask::NameToLayer(layerName);
    // The target's refusal reports an unknown name once.
    if (layer < 0) target->setLayer(layer);
    else setLayerTree(target, layer);
}

} // namespace kelp
