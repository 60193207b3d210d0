#include "scriptapi/LuaHelperScene.h"

#include <stdexcept>

#include "engine/asset/Template.h"
#include "engine/scene/Quarl.h"
#include "engine/scene/Runtime.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/TweenRunner.h"

namespace {

bool blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

// The scene object of a component or of itself; none for anything else.
kelp::Quarl* objectOf(kelp::Object* o) {
    if (!kelp::isAlive(o)) return nullptr;
    if (auto* q = dynamic_cast<kelp::Quarl*>(o)) return q;
    if (auto* c = dynamic_cast<kelp::Component*>(o)) return c->quarl();
    return nullptr;
}

} // namespace

bool LuaHelperScene::IsNull(const kelp::Object* obj) { return !kelp::isAlive(obj); }

bool LuaHelperScene::IsEquals(const kelp::Object* a, const kelp::Object* b) {
    if (kelp::isAlive(a)) return a == b;
    if (kelp::isAlive(b)) return false;
    return true;
}

kelp::Quarl* LuaHelperScene::Instantiate(kelp::Quarl* go, const std::string& name, kelp::Transform* parent,
                                         bool worldPositionStays) {
    kelp::Ref<kelp::Quarl> made = kelp::isAlive(go) ? kelp::Template::Instantiate(*go) : kelp::Quarl::Create("New Game Object");
    if (!blank(name)) made->setName(name);
    if (kelp::isAlive(parent)) made->transform()->SetParent(parent, worldPositionStays);
    return made.get();
}

void LuaHelperScene::SetToward(kelp::Transform* tf, kelp::Vector2 dir) {
    if (!kelp::isAlive(tf)) return;
    tf->setRotation(kelp::Quaternion::FromToRotation({0, 1, 0}, {dir.x, dir.y, 0}));
}

void LuaHelperScene::SetParent(kelp::Object* o, kelp::Transform* parent) {
    if (kelp::Quarl* q = objectOf(o)) q->transform()->SetParent(kelp::isAlive(parent) ? parent : nullptr, true);
}

void LuaHelperScene::SetActive(kelp::Object* o, bool value) {
    if (kelp::Quarl* q = objectOf(o)) q->SetActive(value);
}

void LuaHelperScene::SetParentActive(kelp::Object* o, bool value) {
    kelp::Quarl* q = objectOf(o);
    if (!q) return;
    kelp::Transform* parent = q->transform()->parent();
    if (!parent) throw std::invalid_argument("SetParentActive: '" + q->name() + "' has no parent");
    parent->quarl()->SetActive(value);
}

void LuaHelperScene::Destroy(kelp::Object* obj) {
    if (kelp::isAlive(obj)) kelp::Destroy(obj);
}

void LuaHelperScene::DestroyImmediate(kelp::Object* obj) { kelp::DestroyImmediate(obj); }

void LuaHelperScene::DontDestroyOnLoad(kelp::Quarl* go) {
    if (kelp::isAlive(go)) go->setDontDestroyOnLoad(true);
}

void LuaHelperScene::GlideKill(const std::string& glideId, bool complete) { kelp::TweenRunner::Tweens().Kill(glideId, complete); }

void LuaHelperScene::DOLocalMoveY(kelp::Transform* target, float endValue, float delay, float duration,
                                  std::function<void()> complete, const std::string& glideId) {
    if (!kelp::isAlive(target)) throw std::invalid_argument("DOLocalMoveY: target is none");
    kelp::Tween t = kelp::TweenRunner::Tweens().LocalMoveY(target, endValue, duration);
    t.SetDelay(delay);
    if (complete) t.OnComplete(std::move(complete));
    if (!blank(glideId)) t.SetId(glideId);
}

void LuaHelperScene::ToFloat(float start, float end, float delay, float duration, std::function<void(float)> callBack,
                             std::function<void()> complete) {
    kelp::Tween t = kelp::TweenRunner::Tweens().To(start, end, duration, std::move(callBack));
    t.SetDelay(delay);
    if (complete) t.OnComplete(std::move(complete));
}

void LuaHelperScene::AddEventTrigger(kelp::Quarl* go, kelp::EventTriggerType type,
                                     kelp::EventTrigger::TriggerEvent::CallbackType e) {
    if (!kelp::isAlive(go)) throw std::invalid_argument("AddEventTrigger: scene object is none");
    auto* trigger = go->GetComponent<kelp::EventTrigger>();
    if (!trigger) trigger = go->AddComponent<kelp::EventTrigger>();
    trigger->Add(type, std::move(e));
}

void LuaHelperScene::RemoveEventTrigger(kelp::Quarl* go, kelp::EventTriggerType type) {
    if (!kelp::isAlive(go)) return;
    if (auto* trigger = go->GetComponent<kelp::EventTrigger>()) trigger->RemoveAll(type);
}

void LuaHelperScene::RemoveAllEventTrigger(kelp::Quarl* go) {
    if (!kelp::isAlive(go)) return;
    if (auto* trigger = go->GetComponent<kelp::EventTrigger>()) trigger->triggers().clear();
}

void LuaHelperScene::PlaySinewAnimation(kelp::Quarl* go, const std::string& aniName, bool isLoop) {
    if (!kelp::isAlive(go) || aniName.empty()) return;
    auto* anim = go->GetComponentInChildren<kelp::SkeletonAnimation>(true);
    if (anim && anim->state()) anim->state()->SetAnimation(0, aniName, isLoop); // logs an unknown name
}
