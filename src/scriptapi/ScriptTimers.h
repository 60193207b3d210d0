// ScriptTimers: the timers scripts start with Timer.After and Timer.Every, a Kelp addition on
// the game clock (Engine.Time.time: scaled, paused with timeScale 0). A timer fires from the
// update of this component singleton, at most once a frame, in the order timers fall due (then
// the order they were made). A repeating timer ends after its count of calls or once its
// lifetime has passed; any timer ends when cancelled by its handle. A timer started or cancelled
// by a callback takes effect in that same frame. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "singleton/CairnSingleton.h"

class ScriptTimers : public Framework::Singleton::CairnSingleton<ScriptTimers> {
    KELP_OBJECT(ScriptTimers, Framework::Singleton::CairnSingleton<ScriptTimers>)
public:
    using Callback = std::function<void(int64_t handle)>;

    // Calls `fn` once, `seconds` of game time from now. Returns the timer's handle (> 0).
    int64_t After(double seconds, Callback fn);
    // Calls `fn` every `seconds` (> 0) of game time: `count` times (0: no limit), for at most
    // `lifetime` seconds from now (0: no limit).
    int64_t Every(double seconds, Callback fn, int64_t count = 0, double lifetime = 0);
    // Ends a timer; false when the handle names no running timer.
    bool Cancel(int64_t handle);
    // Timers still running.
    size_t count() const noexcept { return m_timers.size(); }

    void Update() override;

private:
    struct Timer {
        int64_t handle;
        double due;
        double interval;   // 0: once
        int64_t callsLeft; // 0: no limit
        double endsAt;     // 0: never
        Callback fn;
    };
    int64_t add(Timer t);

    std::vector<Timer> m_timers;
    int64_t m_lastHandle = 0;
};
