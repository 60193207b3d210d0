// ScheduleEvent: one timer of the scheduler and the handle its scheduling call returns. It
// advances only by the deltas it is given; RunEvent is the run, overridden by the entries that
// carry a callback. Main thread only.
#pragma once

#include <functional>
#include <memory>

namespace Framework::Event {

class ScheduleEvent {
public:
    ScheduleEvent(const ScheduleEvent&) = delete;
    ScheduleEvent& operator=(const ScheduleEvent&) = delete;
    virtual ~ScheduleEvent() = default;

    float updateTime() const { return m_updateTime; }
    void setUpdateTime(float v) { m_updateTime = v; }
    float runTime() const { return m_runTime; }
    float realTime() const { return m_realTime; }
    bool pause() const { return m_pause; }
    bool play() const { return !m_pause; }
    bool stop() const { return m_stop; }

    void Pause() { m_pause = true; }
    void Play() { m_pause = false; }
    // Pauses and finishes: the timer never runs again and its end callback is not invoked.
    void Stop() { m_pause = m_stop = true; }

    // Advances the clock by delta, runs at most once, ends at the lifetime; returns the stop flag.
    bool Update(float delta);
    virtual void RunEvent() {}

protected:
    ScheduleEvent(float delayTime, float updateTime, float maxTime, std::function<void()> overAction)
        : m_delayTime(delayTime), m_updateTime(updateTime), m_maxTime(maxTime), m_overAction(std::move(overAction)) {}

    float m_delayTime;
    float m_updateTime;
    float m_maxTime;
    float m_runTime = 0;
    float m_realTime = 0;
    std::function<void()> m_overAction;
    bool m_pause = false;
    bool m_stop = false;

private:
    friend class Schedule;
    // Set by the scheduler while it drops the timers of one tick.
    bool m_dropping = false;
};

using ScheduleEventPtr = std::shared_ptr<ScheduleEvent>;

} // namespace Framework::Event
