// TweenManager: owns running tweens and advances them by a time step. A tween moves a number
// from a start to an end value over its duration, after its delay, through its easing curve;
// each step hands the value to a setter or writes one axis of a transform's local position.
// Slots are recycled, so stepping allocates nothing. Main thread only.
//
// A tween made during Update (from a setter or a complete callback) first steps in the next
// Update. A transform tween reads its start value when its delay is over, and ends silently
// when its transform is destroyed. A duration of 0 or less ends at the first step.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace kelp {

class TweenManager : public Object {
    KELP_OBJECT(TweenManager, Object)
public:
    using Setter = std::function<void(float)>;

    // A number from `from` to `to` in `duration` seconds; `setter` (may be empty) gets each value.
    Tween To(float from, float to, float duration, Setter setter);
    // One axis (0 x, 1 y, 2 z) of the local position of `target`, to `to` in `duration` seconds.
    Tween LocalMove(Transform* target, int axis, float to, float duration);
    Tween LocalMoveY(Transform* target, float to, float duration) { return LocalMove(target, 1, to, duration); }

    // Kills every tween with that id (see Tween::Kill); returns how many. A blank id kills none.
    int Kill(std::string_view id, bool complete = false);
    void KillAll(bool complete = false);

    // Advances every tween by `deltaTime` seconds.
    void Update(float deltaTime);

    size_t activeCount() const noexcept { return m_active; }
    // Room for `count` tweens without growing.
    void Reserve(size_t count);

private:
    friend class Tween;
    enum class Kind : uint8_t { Float, LocalMove };
    struct Slot {
        uint32_t generation = 0;
        bool live = false;
        bool started = false;
        bool finishing = false; // inside finish: a kill from its own setter waits
        Kind kind = Kind::Float;
        Ease ease = kDefaultEase;
        uint8_t axis = 0;
        uint64_t born = 0;
        float delay = 0, duration = 0, elapsed = 0;
        float from = 0, to = 0;
        Ref<Transform> target;
        Setter setter;
        std::function<void()> complete;
        std::string id;
    };

    Tween add(Kind kind, float from, float to, float duration);
    Slot* slot(const Tween& t);
    bool step(uint32_t index, float deltaTime); // false when the tween ended
    void apply(Slot& s, float value);
    void finish(uint32_t index, bool complete);
    void free(Slot& s);

    std::vector<Slot> m_slots;
    std::vector<uint32_t> m_free;
    size_t m_active = 0;
    uint64_t m_updates = 0;
    bool m_updating = false;
};

} // namespace kelp
