/*
 * Stores listeners as one flat list in which each Add makes its own entry, and filters that list
 * by kind on both removal and dispatch.
 */
#include "engine/ui/events/EventTrigger.h"

namespace kelp {

// The returned reference points into the vector, so a later Add or removal can invalidate it.
EventTrigger::Entry& EventTrigger::Add(EventTriggerType id, TriggerEvent::CallbackType callback) {
    Entry& e = m_triggers.emplace_back();
    e.eventID = id;
    e.callback.AddListener(std::move(callback));
    return e;
}

void EventTrigger::RemoveAll(EventTriggerType id) {
    // Going backwards keeps the indices still to visit valid after an erase.
    for (size_t i = m_triggers.size(); i-- > 0;)
        if (m_triggers[i].eventID == id) m_triggers.erase(m_triggers.begin() + static_cast<std::ptrdiff_t>(i));
}

void EventTrigger::run(EventTriggerType id, EventData& e) {
    // Callbacks may add or remove entries: walk a snapshot of the matching ones.
    std::vector<TriggerEvent> due;
    for (auto& entry : m_triggers)
        if (entry.eventID == id) due.push_back(entry.callback);
    for (auto& callback : due) callback.Invoke(e);
}

} // namespace kelp
