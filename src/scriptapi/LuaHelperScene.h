// LuaHelperScene: the script functions for scene objects (liveness under the engine's rule that a
// destroyed object counts as none, creating, placing, activating and destroying), simple tweens
// on the engine's tween manager, UI event triggers and skeleton animations. Stateless; scripts see
// them in the LuaHelper table. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/events/EventTrigger.h"

namespace kelp {
class Object;
class Quarl;
class Transform;
} // namespace kelp

class LuaHelperScene {
public:
    // Liveness and identity.
    static bool IsNull(const kelp::Object* obj);
    static bool IsNotNull(const kelp::Object* obj) { return !IsNull(obj); }
    // True for the same living object, and for two values that are both none or destroyed.
    static bool IsEquals(const kelp::Object* objA, const kelp::Object* objB);

    // Creating and placing.
    // A clone of `go` (a new empty object for none), renamed unless `name` is blank, put under
    // `parent` when given (keeping its world position with worldPositionStays).
    static kelp::Quarl* Instantiate(kelp::Quarl* go, const std::string& name, kelp::Transform* parent,
                                    bool worldPositionStays);
    // Turns the up axis onto (dir.x, dir.y, 0); nothing for none.
    static void SetToward(kelp::Transform* tf, kelp::Vector2 dir);
    // A component's or scene object's transform under `parent`, keeping its world position;
    // anything else: nothing.
    static void SetParent(kelp::Object* o, kelp::Transform* parent);
    static void SetActive(kelp::Object* o, bool value);
    // SetActive on the parent's object; an object without a parent is an error.
    static void SetParentActive(kelp::Object* o, bool value);
    static void Destroy(kelp::Object* obj);
    static void DestroyImmediate(kelp::Object* obj);
    static void DontDestroyOnLoad(kelp::Quarl* go);

    // Tweens.
    static void GlideKill(const std::string& glideId, bool complete);
    static void DOLocalMoveY(kelp::Transform* target, float endValue, float delay, float duration,
                             std::function<void()> complete, const std::string& glideId);
    static void ToFloat(float start, float end, float delay, float duration, std::function<void(float)> callBack,
                        std::function<void()> complete);

    // UI event triggers. AddEventTrigger on none is an error.
    static void AddEventTrigger(kelp::Quarl* go, kelp::EventTriggerType eventTriggerType,
                                kelp::EventTrigger::TriggerEvent::CallbackType e);
    static void RemoveEventTrigger(kelp::Quarl* go, kelp::EventTriggerType eventTriggerType);
    static void RemoveAllEventTrigger(kelp::Quarl* go);

    // Sets `aniName` on track 0 of the first skeleton animation in `go` or below it.
    static void PlaySinewAnimation(kelp::Quarl* go, const std::string& aniName, bool isLoop);
};
