#include "ui/UISinew.h"

#include "engine/scene/Quarl.h"
#include "pool/AssetPool.h"
#include "shell/Const.h"

namespace Framework::UI {
namespace {

void setLayerDeep(kelp::Transform* t, int layer) {
    t->quarl()->setLayer(layer);
    for (const auto& child : t->children()) setLayerDeep(child.get(), layer);
}

} // namespace

void UISinew::Start() {
    Init();
    UpdateSorting();
    kelp::Ref<UISinew> self(this);
    Pool::AssetPool::instance()->LoadFromPool(m_path, [self](kelp::Quarl* go) {
        if (kelp::isAlive(self) && kelp::isAlive(go)) self->Place(go);
    });
}

// In the UI layer, under this object keeping its world position, unrotated and unscaled, at
// this object's origin, active; then sorted with the window.
void UISinew::Place(kelp::Quarl* go) {
    setLayerDeep(go->transform(), static_cast<int>(::Layers::UI));
    kelp::Transform* t = go->transform();
    t->SetParent(transform(), true);
    t->setLocalRotation(kelp::Quaternion::identity());
    t->setLocalScale(kelp::Vector3::one());
    t->setLocalPosition(kelp::Vector3::zero());
    go->SetActive(true);
    UpdateSorting();
}

} // namespace Framework::UI
