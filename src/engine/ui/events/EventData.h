// EventData: what every UI event carries: the event system that sends it and whether a handler
// has used it up.
#pragma once

namespace kelp {

class EventSystem;
class Quarl;

class EventData {
public:
    explicit EventData(EventSystem* system = nullptr) : m_eventSystem(system) {}
    virtual ~EventData() = default;

    EventSystem* eventSystem() const noexcept { return m_eventSystem; }
    bool used() const noexcept { return m_used; }
    void Use() noexcept { m_used = true; }
    void Reset() noexcept { m_used = false; }
    // The event system's selected object, or none.
    Quarl* selectedObject() const;

private:
    EventSystem* m_eventSystem;
    bool m_used = false;
};

} // namespace kelp
