/*
 * Advances timers frame by frame using separate lists for active, newly added and leaving timers.
 * The tick walks the active list, and the other two are applied after the walk. Additions are
 * merged before removals, so a timer scheduled and unscheduled ahead of the same tick is still
 * found and dropped.
 */
#include "event/Schedule.h"

#include <algorithm>

namespace Framework::Event {

Schedule::Schedule() {
    m_schedule.reserve(64);
    m_willAdd.reserve(64);
    m_willRemove.reserve(64);
}

void Schedule::UnSchedule(const ScheduleEventPtr& scheduleEvent) {
    if (!scheduleEvent) return;
    scheduleEvent->Stop();
    m_willRemove.push_back(scheduleEvent);
}

void Schedule::UnSchedule() {
    if (m_ticking && !m_clearedInTick) {
        // The pass is walking the list: park it until the tick ends.
        m_clearedInTick = true;
        // A second swap in the same tick would move the running timer back into m_schedule, where
        // the clear below could destroy it.
        m_retired.swap(m_schedule);
    }
    m_schedule.clear();
    m_willAdd.clear();
    m_willRemove.clear();
}

void Schedule::Pause(const ScheduleEventPtr& scheduleEvent) {
    if (scheduleEvent) scheduleEvent->Pause();
}
void Schedule::Play(const ScheduleEventPtr& scheduleEvent) {
    if (scheduleEvent) scheduleEvent->Play();
}
void Schedule::Pause() { m_pause = true; }
void Schedule::Play() { m_pause = false; }
void Schedule::Start() { m_pause = false; }

void Schedule::Update(float delta) {
    if (m_pause) return;
    {
        // Cleanup sits in the destructor so that a throwing callback also resets the flag and
        // releases the parked timers.
        struct TickScope {
            Schedule& s;
            explicit TickScope(Schedule& s) : s(s) { s.m_ticking = true; }
            ~TickScope() {
                s.m_ticking = false;
                s.m_retired.clear();
            }
        } scope(*this);
        m_clearedInTick = false;
        for (size_t i = 0; i < m_schedule.size(); ++i) {
            bool finished = m_schedule[i]->Update(delta);
            // After a clear, m_schedule no longer holds the timer just run, so index i must not be
            // read.
            if (m_clearedInTick) break;
            if (finished) m_willRemove.push_back(m_schedule[i]);
        }
    }
    if (!m_willAdd.empty()) {
        m_schedule.insert(m_schedule.end(), m_willAdd.begin(), m_willAdd.end());
        m_willAdd.clear();
    }
    if (!m_willRemove.empty()) {
        // Marking first lets a single pass drop them all, and a timer listed twice does no harm.
        for (auto& e : m_willRemove) e->m_dropping = true;
        std::erase_if(m_schedule, [](const ScheduleEventPtr& e) { return e->m_dropping; });
        for (auto& e : m_willRemove) e->m_dropping = false;
        m_willRemove.clear();
    }
}

} // namespace Framework::Event
