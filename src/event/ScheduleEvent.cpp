/*
 * Adds up deltas on a clock and compares it with the time of the last scheduled run to decide when
 * the next is due.
 */
#include "event/ScheduleEvent.h"

namespace Framework::Event {

bool ScheduleEvent::Update(float delta) {
    if (m_pause) return m_stop;
    m_realTime += delta;
    if (m_delayTime > 0 && m_realTime >= m_delayTime && m_runTime == 0) {
        m_runTime = m_delayTime;
        RunEvent();
    } else if ((m_delayTime == 0 || m_runTime > 0) && m_realTime >= m_runTime + m_updateTime &&
               (m_maxTime <= 0 || m_realTime <= m_maxTime)) {
        // Steps by one period, so a long delta leaves a backlog that runs one per call.
        m_runTime += m_updateTime;
        RunEvent();
    }
    if (m_maxTime > 0 && m_realTime >= m_maxTime) {
        m_pause = m_stop = true;
        if (m_overAction) m_overAction();
    }
    return m_stop;
}

} // namespace Framework::Event
