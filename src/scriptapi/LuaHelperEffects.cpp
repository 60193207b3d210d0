#include "scriptapi/LuaHelperEffects.h"

#include <stdexcept>
#include <string>

#include "engine/render/scene/Camera.h"
#include "engine/scene/Quarl.h"
#include "engine/scene/Runtime.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/events/UIRaycaster.h"
#include "input/ShakeTransform.h"
#include "ui/UIAdapter.h"
#include "ui/UIBase.h"
#include "ui/UIDissolve.h"
#include "ui/UIEffectIns.h"
#include "ui/UIManager.h"

using Framework::UIEffectIns;

namespace {

kelp::Quarl* required(kelp::Quarl* go, const char* fn) {
    if (!kelp::isAlive(go)) throw std::invalid_argument(std::string(fn) + ": scene object is none");
    return go;
}

kelp::SkeletonRenderer* firstSkeleton(kelp::Quarl* go, const char* fn) {
    return required(go, fn)->GetComponentInChildren<kelp::SkeletonRenderer>(true);
}

kelp::Canvas* ownCanvas(kelp::Quarl* go, bool add) {
    auto* canvas = go->GetComponent<kelp::Canvas>();
    return canvas || !add ? canvas : go->AddComponent<kelp::Canvas>();
}

void addRaycaster(kelp::Quarl* go) {
    if (!go->GetComponent<kelp::UIRaycaster>()) go->AddComponent<kelp::UIRaycaster>();
}

template <class T> void destroyOwn(kelp::Quarl* go) {
    if (auto* c = go->GetComponent<T>()) kelp::DestroyImmediate(c);
}

} // namespace

void LuaHelperEffects::AdapterUI(float topY) { Framework::UI::UIAdapter::setStaticTopY(topY); }

void LuaHelperEffects::ShakeTransform() {
    kelp::Camera* camera = Framework::UI::UIManager::instance()->uiCamera();
    if (!kelp::isAlive(camera)) throw std::logic_error("ShakeTransform: the window manager has no UI camera");
    if (auto* shake = camera->GetComponent<::ShakeTransform>()) shake->ShakePosition();
}

void LuaHelperEffects::SetGray(kelp::Graphic* graphic, bool enable, float power) { UIEffectIns::SetGray(graphic, enable, power); }

void LuaHelperEffects::SetGrayInChildren(kelp::Quarl* go, bool enable, float power) {
    UIEffectIns::SetGrayInChildren(required(go, "SetGrayInChildren"), enable, power);
}

void LuaHelperEffects::SetSinewOutline(kelp::Quarl* go, bool outline) {
    UIEffectIns::SetSinewOutline(firstSkeleton(go, "SetSinewOutline"), outline, kelp::Color{1, 0, 0, 1}, 6);
}

void LuaHelperEffects::SetSinewGray(kelp::Quarl* go, bool gray, float power) {
    UIEffectIns::SetSinewGray(firstSkeleton(go, "SetSinewGray"), gray, power);
}

void LuaHelperEffects::SetSinewGrayByAnimation(kelp::SkeletonAnimation* skeletonAnimation, bool gray, float power) {
    if (!kelp::isAlive(skeletonAnimation)) throw std::invalid_argument("SetSinewGrayByAnimation: skeleton animation is none");
    UIEffectIns::SetSinewGray(skeletonAnimation, gray, power);
}

void LuaHelperEffects::SetDissolve(kelp::Quarl* go, bool dissolve) {
    if (auto* d = required(go, "SetDissolve")->GetComponent<Framework::UI::UIDissolve>()) d->StartDissolve(dissolve);
}

void LuaHelperEffects::SetParticleSortingOrder(kelp::Quarl* go, int32_t sortingOrder) {
    if (!kelp::isAlive(go)) return;
    for (kelp::Renderer* r : go->GetComponentsInChildren<kelp::Renderer>(true)) r->setSortingOrder(sortingOrder);
}

void LuaHelperEffects::SetUISortingOrder(kelp::Quarl* go, int32_t sortingOrder, bool addCanvas, bool raycaster) {
    if (!kelp::isAlive(go)) return;
    if (ownCanvas(go, addCanvas) && raycaster) addRaycaster(go);
    for (kelp::Canvas* c : go->GetComponentsInChildren<kelp::Canvas>(true)) {
        c->setOverrideSorting(true);
        c->setSortingOrder(sortingOrder);
    }
}

void LuaHelperEffects::TrySetUISortingOrder(kelp::Quarl* go, int32_t sortingOrder, bool raycaster) {
    if (!kelp::isAlive(go)) return;
    kelp::Canvas* canvas = ownCanvas(go, true);
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(sortingOrder);
    if (raycaster) addRaycaster(go);
}

void LuaHelperEffects::RemoveUISortingOrder(kelp::Quarl* go, bool removeRaycaster) {
    if (!kelp::isAlive(go)) return;
    if (removeRaycaster) destroyOwn<kelp::UIRaycaster>(go);
    destroyOwn<kelp::Canvas>(go);
}

void LuaHelperEffects::TryDelUISortingOrder(kelp::Quarl* go) { RemoveUISortingOrder(go, true); }

int32_t LuaHelperEffects::GetParentSortingOrder(kelp::Quarl* go) {
    if (!kelp::isAlive(go)) return 0;
    auto* window = go->GetComponentInParent<Framework::UI::UIBase>(true);
    return window ? window->sortingOrder() : 0;
}
