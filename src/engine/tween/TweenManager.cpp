/*
 * Runs tweens kept in a vector of recycled slots, addressed by index and generation. add fills a
 * slot, Update passes live ones to step, step hands eased values to apply, and finish ends a tween
 * through free, which bumps the generation so that old handles stop matching. Setters and
 * callbacks run in the middle of this and may add tweens, which can move the vector, so slots are
 * looked up again by index after such a call.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace kelp {

// --- Tween handle ---

bool Tween::active() const { return m_manager && m_manager->slot(*this); }

Tween& Tween::SetDelay(float seconds) {
    if (auto* s = m_manager ? m_manager->slot(*this) : nullptr) s->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* s = m_manager ? m_manager->slot(*this) : nullptr) s->ease = ease;
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (auto* s = m_manager ? m_manager->slot(*this) : nullptr) s->id = std::move(id);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* s = m_manager ? m_manager->slot(*this) : nullptr) s->complete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (m_manager && m_manager->slot(*this)) m_manager->finish(m_index, complete);
}

// --- TweenManager ---

Tween TweenManager::add(Kind kind, float from, float to, float duration) {
    uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = static_cast<uint32_t>(m_slots.size());
        m_slots.emplace_back();
    }
    // Only the plain values are reset here. free has already cleared the target, setter, callback
    // and id, and the generation must survive reuse to tell old handles from new.
    Slot& s = m_slots[index];
    s.live = true;
    s.started = false;
    s.finishing = false;
    s.kind = kind;
    s.ease = kDefaultEase;
    s.axis = 0;
    // Made during an Update: its first step is in the next one.
    s.born = m_updating ? m_updates : 0;
    s.delay = 0, s.duration = duration, s.elapsed = 0;
    s.from = from, s.to = to;
    ++m_active;
    return Tween(this, index, s.generation);
}

Tween TweenManager::To(float from, float to, float duration, Setter setter) {
    Tween t = add(Kind::Float, from, to, duration);
    m_slots[t.m_index].setter = std::move(setter);
    return t;
}

Tween TweenManager::LocalMove(Transform* target, int axis, float to, float duration) {
    // The start of 0 is a placeholder that step replaces once the delay is over.
    Tween t = add(Kind::LocalMove, 0, to, duration);
    Slot& s = m_slots[t.m_index];
    s.target = target;
    s.axis = static_cast<uint8_t>(std::clamp(axis, 0, 2));
    return t;
}

// Gives null when the handle belongs to another manager or its tween has ended. The pointer holds
// only until m_slots grows.
TweenManager::Slot* TweenManager::slot(const Tween& t) {
    if (t.m_manager.get() != this || t.m_index >= m_slots.size()) return nullptr;
    Slot& s = m_slots[t.m_index];
    return s.live && s.generation == t.m_generation ? &s : nullptr;
}

void TweenManager::Reserve(size_t count) {
    m_slots.reserve(count);
    m_free.reserve(count);
}

void TweenManager::apply(Slot& s, float value) {
    if (s.kind == Kind::Float) {
        if (s.setter) s.setter(value);
        return;
    }
    // The whole position is read first so that the other two axes keep their values.
    Vector3 p = s.target->localPosition();
    (s.axis == 0 ? p.x : s.axis == 1 ? p.y : p.z) = value;
    s.target->setLocalPosition(p);
}

void TweenManager::free(Slot& s) {
    s.live = false;
    ++s.generation;
    s.target.reset();
    s.setter = nullptr;
    s.complete = nullptr;
    s.id.clear();
    // The index comes from the address, so s has to be an element of m_slots.
    m_free.push_back(static_cast<uint32_t>(&s - m_slots.data()));
    --m_active;
}

void TweenManager::finish(uint32_t index, bool complete) {
    Slot& s = m_slots[index];
    // A setter that kills its own tween while the end value is being applied ends up here and is
    // ignored.
    if (s.finishing) return;
    s.finishing = true;
    const bool targetGone = s.kind == Kind::LocalMove && !isAlive(s.target);
    std::function<void()> callback;
    if (complete && !targetGone) {
        const uint32_t generation = s.generation;
        apply(s, s.to);
        // The setter may have made tweens (moving the slots) or killed this very one.
        Slot& again = m_slots[index];
        if (!again.live || again.generation != generation) return;
        callback = std::move(again.complete);
    }
    // The slot is freed before the callback runs, so the callback sees the tween as ended and a
    // tween it makes may take this slot.
    free(m_slots[index]);
    if (callback) callback();
}

bool TweenManager::step(uint32_t index, float deltaTime) {
    Slot& s = m_slots[index];
    if (s.kind == Kind::LocalMove && !isAlive(s.target)) {
        finish(index, false);
        return false;
    }
    s.elapsed += deltaTime;
    if (s.elapsed < s.delay) return true;
    if (!s.started) {
        s.started = true;
        if (s.kind == Kind::LocalMove) {
            const Vector3 p = s.target->localPosition();
            s.from = s.axis == 0 ? p.x : s.axis == 1 ? p.y : p.z;
        }
    }
    // Time past the delay counts towards the tween: delay 0.5, duration 2 and elapsed 1 give t =
    // 0.25, which OutQuad turns into 0.4375.
    const float t = s.duration > 0 ? (s.elapsed - s.delay) / s.duration : 1.f;
    if (t >= 1) {
        finish(index, true);
        return false;
    }
    const uint32_t generation = s.generation;
    apply(s, s.from + (s.to - s.from) * Evaluate(s.ease, t));
    return m_slots[index].live && m_slots[index].generation == generation;
}

void TweenManager::Update(float deltaTime) {
    ++m_updates;
    m_updating = true;
    // Taking the count up front leaves out slots appended during the pass. A freed slot reused
    // during it is caught by born instead; a born of 0 cannot match, since m_updates is at least 1
    // here.
    const size_t count = m_slots.size();
    for (size_t i = 0; i < count; ++i) {
        const Slot& s = m_slots[i];
        if (!s.live || s.born == m_updates) continue;
        step(static_cast<uint32_t>(i), deltaTime);
    }
    m_updating = false;
}

int TweenManager::Kill(std::string_view id, bool complete) {
    if (id.empty()) return 0;
    int killed = 0;
    for (size_t i = 0; i < m_slots.size(); ++i) {
        if (!m_slots[i].live || m_slots[i].id != id) continue;
        finish(static_cast<uint32_t>(i), complete);
        ++killed;
    }
    return killed;
}

void TweenManager::KillAll(bool complete) {
    for (size_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i].live) finish(static_cast<uint32_t>(i), complete);
}

} // namespace kelp
