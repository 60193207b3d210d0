// Schedule: the frame-driven timer scheduler. Timers join at the end of the tick after their
// creation and are dropped at the end of the tick in which they finish; a tick walks the
// active list in place and allocates nothing. Main thread only; callbacks may schedule and
// unschedule freely during a tick.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#include "event/EventAction.h"
#include "singleton/Singleton.h"

namespace Framework::Event {

class Schedule : public Singleton::Singleton<Schedule> {
    template <class... A> using Fn = std::type_identity_t<std::function<void(A...)>>;
    using Over = std::function<void()>;

public:
    Schedule();

    bool pause() const { return m_pause; }
    bool play() const { return !m_pause; }

    // Runs once, `delayTime` (at least 0.0001 s) after it joins.
    template <class... A>
    ScheduleEventPtr ScheduleOnce(float delayTime, Fn<A...> action, A... args) {
        float delay = Delay(delayTime);
        return Add<A...>(std::move(action), delay, 0.0f, delay, nullptr, std::move(args)...);
    }

    // Runs at delay, delay + interval, ... until the lifetime (a negative maxTime: no end).
    template <class... A>
    ScheduleEventPtr ScheduleUpdate(float delayTime, Fn<A...> action, float updateTime, float maxTime, A... args) {
        return Add<A...>(std::move(action), Delay(delayTime), Interval(updateTime), Lifetime(maxTime), nullptr,
                         std::move(args)...);
    }
    ScheduleEventPtr ScheduleUpdate(float delayTime, Fn<> action, float updateTime, float maxTime, Over overAction) {
        return Add<>(std::move(action), Delay(delayTime), Interval(updateTime), Lifetime(maxTime), std::move(overAction));
    }
    template <class T>
    ScheduleEventPtr ScheduleUpdate(float delayTime, Fn<T> action, float updateTime, float maxTime, T t, Over overAction) {
        return Add<T>(std::move(action), Delay(delayTime), Interval(updateTime), Lifetime(maxTime), std::move(overAction),
                      std::move(t));
    }
    template <class T, class U>
    ScheduleEventPtr ScheduleUpdate(float delayTime, Fn<T, U> action, float updateTime, float maxTime, T t, U u,
                                    Over overAction) {
        return Add<T, U>(std::move(action), Delay(delayTime), Interval(updateTime), Lifetime(maxTime),
                         std::move(overAction), std::move(t), std::move(u));
    }
    template <class T, class U, class V>
    ScheduleEventPtr ScheduleUpdate(float delayTime, Fn<T, U, V> action, float updateTime, float maxTime, T t, U u, V v,
                                    Over overAction) {
        return Add<T, U, V>(std::move(action), Delay(delayTime), Interval(updateTime), Lifetime(maxTime),
                            std::move(overAction), std::move(t), std::move(u), std::move(v));
    }
    template <class T, class U, class V, class W>
    ScheduleEventPtr ScheduleUpdate(float delayTime, Fn<T, U, V, W> action, float updateTime, float maxTime, T t, U u,
                                    V v, W w, Over overAction) {
        return Add<T, U, V, W>(std::move(action), Delay(delayTime), Interval(updateTime), Lifetime(maxTime),
                               std::move(overAction), std::move(t), std::move(u), std::move(v), std::move(w));
    }

    // The same without an initial delay: runs at interval, 2 * interval, ...
    template <class... A>
    ScheduleEventPtr ScheduleUpdate(Fn<A...> action, float updateTime, float maxTime, A... args) {
        return Add<A...>(std::move(action), 0.0f, Interval(updateTime), Lifetime(maxTime), nullptr, std::move(args)...);
    }
    ScheduleEventPtr ScheduleUpdate(Fn<> action, float updateTime, float maxTime, Over overAction) {
        return Add<>(std::move(action), 0.0f, Interval(updateTime), Lifetime(maxTime), std::move(overAction));
    }
    template <class T>
    ScheduleEventPtr ScheduleUpdate(Fn<T> action, float updateTime, float maxTime, T t, Over overAction) {
        return Add<T>(std::move(action), 0.0f, Interval(updateTime), Lifetime(maxTime), std::move(overAction), std::move(t));
    }
    template <class T, class U>
    ScheduleEventPtr ScheduleUpdate(Fn<T, U> action, float updateTime, float maxTime, T t, U u, Over overAction) {
        return Add<T, U>(std::move(action), 0.0f, Interval(updateTime), Lifetime(maxTime), std::move(overAction),
                         std::move(t), std::move(u));
    }
    template <class T, class U, class V>
    ScheduleEventPtr ScheduleUpdate(Fn<T, U, V> action, float updateTime, float maxTime, T t, U u, V v, Over overAction) {
        return Add<T, U, V>(std::move(action), 0.0f, Interval(updateTime), Lifetime(maxTime), std::move(overAction),
                            std::move(t), std::move(u), std::move(v));
    }
    template <class T, class U, class V, class W>
    ScheduleEventPtr ScheduleUpdate(Fn<T, U, V, W> action, float updateTime, float maxTime, T t, U u, V v, W w,
                                    Over overAction) {
        return Add<T, U, V, W>(std::move(action), 0.0f, Interval(updateTime), Lifetime(maxTime), std::move(overAction),
                               std::move(t), std::move(u), std::move(v), std::move(w));
    }

    // Stops the timer and drops it at the end of the next tick; null is ignored.
    void UnSchedule(const ScheduleEventPtr& scheduleEvent);
    // Forgets every timer at once (end callbacks are not invoked). During a tick, the pass ends
    // at the calling timer.
    void UnSchedule();
    void Pause(const ScheduleEventPtr& scheduleEvent);
    void Play(const ScheduleEventPtr& scheduleEvent);
    void Pause();
    void Play();
    void Start();

    // One tick: advance every active timer, then let the pending ones join, then drop the
    // finished ones. A callback's exception leaves the tick at once (joins and drops wait).
    void Update(float delta);

    // Timers in the active list (pending ones not included).
    size_t activeCount() const { return m_schedule.size(); }

private:
    static float Delay(float d) { return d > 0.0001f ? d : 0.0001f; }
    static float Interval(float t) { return t > 0 ? t : 0.0f; }
    static float Lifetime(float t) { return t < 0 ? std::numeric_limits<float>::max() : t; }

    template <class... A>
    ScheduleEventPtr Add(Fn<A...> action, float delay, float updateTime, float maxTime, Over overAction, A... args) {
        static_assert(sizeof...(A) <= 4, "a timer carries at most four arguments");
        ScheduleEventPtr e = std::make_shared<EventActionOf<A...>>(std::move(action), delay, updateTime, maxTime,
                                                                   std::move(overAction), std::move(args)...);
        m_willAdd.push_back(e);
        return e;
    }

    std::vector<ScheduleEventPtr> m_schedule;
    std::vector<ScheduleEventPtr> m_willAdd;
    std::vector<ScheduleEventPtr> m_willRemove;
    bool m_pause = false;
    // While a tick walks m_schedule: UnSchedule() parks the list here so the running timer lives on.
    std::vector<ScheduleEventPtr> m_retired;
    bool m_ticking = false;
    bool m_clearedInTick = false;
};

} // namespace Framework::Event
