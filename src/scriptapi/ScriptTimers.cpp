#include "scriptapi/ScriptTimers.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Time.h"

int64_t ScriptTimers::add(Timer t) {
    t.handle = ++m_lastHandle;
    m_timers.push_back(std::move(t));
    return m_lastHandle;
}

int64_t ScriptTimers::After(double seconds, Callback fn) {
    if (!fn) throw std::invalid_argument("Timer.After needs a function");
    return add({0, kelp::Time::time() + std::max(0.0, seconds), 0, 1, 0, std::move(fn)});
}

int64_t ScriptTimers::Every(double seconds, Callback fn, int64_t count, double lifetime) {
    if (!fn) throw std::invalid_argument("Timer.Every needs a function");
    if (!(seconds > 0)) throw std::invalid_argument("Timer.Every needs an interval above 0 seconds");
    if (count < 0 || lifetime < 0) throw std::invalid_argument("Timer.Every: count and lifetime cannot be negative");
    double now = kelp::Time::time();
    return add({0, now + seconds, seconds, count, lifetime > 0 ? now + lifetime : 0, std::move(fn)});
}

bool ScriptTimers::Cancel(int64_t handle) {
    auto it = std::find_if(m_timers.begin(), m_timers.end(), [h = handle](const Timer& t) { return t.handle == h; });
    if (it == m_timers.end()) return false;
    m_timers.erase(it);
    return true;
}

void ScriptTimers::Update() {
    const double now = kelp::Time::time();
    // Due timers in firing order; each is looked up again before its call, since an earlier
    // callback may have cancelled it.
    std::vector<std::pair<double, int64_t>> due;
    for (const Timer& t : m_timers)
        if (t.due <= now) due.emplace_back(t.due, t.handle);
    std::sort(due.begin(), due.end());
    for (const auto& [when, handle] : due) {
        auto it = std::find_if(m_timers.begin(), m_timers.end(), [h = handle](const Timer& t) { return t.handle == h; });
        if (it == m_timers.end()) continue;
        Callback fn = it->fn;
        bool last = it->interval == 0 || it->callsLeft == 1 || (it->endsAt > 0 && it->due + it->interval > it->endsAt);
        if (last) {
            m_timers.erase(it);
        } else {
            if (it->callsLeft > 0) --it->callsLeft;
            it->due = std::max(it->due + it->interval, now);  // a long frame does not queue up calls
        }
        fn(handle);
    }
}
