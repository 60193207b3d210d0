// EventAction and EventActionT/TU/TUV/TUVW: the scheduler's timer entries. Each carries its
// callback and the arguments captured at scheduling, handed unchanged to every run.
#pragma once

#include <functional>
#include <tuple>

#include "event/ScheduleEvent.h"

namespace Framework::Event {

template <class... Args>
class EventActionOf : public ScheduleEvent {
public:
    using Action = std::function<void(Args...)>;

    EventActionOf(Action action, float delayTime, float updateTime, float maxTime, std::function<void()> overAction,
                  Args... args)
        : ScheduleEvent(delayTime, updateTime, maxTime, std::move(overAction)), m_action(std::move(action)),
          m_args(std::move(args)...) {}

    void RunEvent() override {
        if (m_action) std::apply(m_action, m_args);
    }

private:
    Action m_action;
    std::tuple<Args...> m_args;
};

using EventAction = EventActionOf<>;
template <class T> using EventActionT = EventActionOf<T>;
template <class T, class U> using EventActionTU = EventActionOf<T, U>;
template <class T, class U, class V> using EventActionTUV = EventActionOf<T, U, V>;
template <class T, class U, class V, class W> using EventActionTUVW = EventActionOf<T, U, V, W>;

} // namespace Framework::Event
