// Tween: a handle on one tween of a TweenManager, for setting it up and killing it. A handle
// may outlive its tween (it completed or was killed): its calls then do nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace kelp {

class TweenManager;

class Tween {
public:
    Tween() = default;

    // Still waiting or running.
    bool active() const;
    // Seconds of game time before the tween starts (0 by default; negative counts as 0).
    Tween& SetDelay(float seconds);
    // kDefaultEase unless set.
    Tween& SetEase(Ease ease);
    // Tweens sharing an id are killed together by TweenManager::Kill(id).
    Tween& SetId(std::string id);
    // Called once when the tween ends at its end value (also by a kill that completes).
    Tween& OnComplete(std::function<void()> callback);
    // Stops the tween; with `complete` it first jumps to its end value and calls OnComplete.
    void Kill(bool complete = false);

private:
    friend class TweenManager;
    Tween(TweenManager* manager, uint32_t index, uint32_t generation)
        : m_manager(manager), m_index(index), m_generation(generation) {}
    Ref<TweenManager> m_manager;
    uint32_t m_index = 0;
    uint32_t m_generation = 0;
};

} // namespace kelp
