// EventTrigger: a component that receives every UI event kind and calls the callbacks of its
// entries for that kind, entries in list order. Several entries may share a kind.
#pragma once

#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/events/EventHandlers.h"

namespace kelp {

// The values run from 0 to 16 without a gap, in the same order as the names given to
// KELP_ENUM_NAMES below: PointerClick is 4 and its name is the fifth. Keep both lists in step when
// adding a kind. Scripts may pass a kind as a number, so renumbering would change what existing
// scripts listen to.
enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    UpdateSelected = 8,
    Select = 9,
    Deselect = 10,
    Move = 11,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
    Submit = 15,
    Cancel = 16,
};

// Deriving from a handler interface for each kind above makes the dynamic_cast in ExecuteEvents
// succeed whether or not an entry of that kind exists. An active, enabled trigger with just a
// PointerClick entry therefore still counts as a scroll handler, and GetEventHandler stops at its
// object instead of going on to a scroll handler on a parent.
class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public IUpdateSelectedHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IMoveHandler,
                     public ISubmitHandler,
                     public ICancelHandler {
    KELP_OBJECT(EventTrigger, Behaviour)
public:
    using TriggerEvent = Event<EventData&>;
    // One kind with its own listeners. They take the base EventData whatever the kind, so a
    // listener that needs pointer fields must cast to PointerEvent.
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        TriggerEvent callback;
    };

    // Gives the stored list itself, not a copy. Adding or erasing entries can invalidate
    // references and iterators into it, including an Entry reference that Add returned earlier.
    std::vector<Entry>& triggers() noexcept { return m_triggers; }
    const std::vector<Entry>& triggers() const noexcept { return m_triggers; }
    // Appends an entry of that kind holding `callback`; returns the entry.
    Entry& Add(EventTriggerType id, TriggerEvent::CallbackType callback);
    // Removes every entry of that kind, from the last to the first.
    void RemoveAll(EventTriggerType id);

    // These overrides differ only in the kind they pass on. The event goes to run by reference, so
    // its actual type is kept and a listener can still cast it.
    void OnPointerEnter(PointerEvent& e) override { run(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEvent& e) override { run(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEvent& e) override { run(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEvent& e) override { run(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEvent& e) override { run(EventTriggerType::PointerClick, e); }
    void OnInitializePotentialDrag(PointerEvent& e) override { run(EventTriggerType::InitializePotentialDrag, e); }
    void OnBeginDrag(PointerEvent& e) override { run(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEvent& e) override { run(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEvent& e) override { run(EventTriggerType::EndDrag, e); }
    void OnDrop(PointerEvent& e) override { run(EventTriggerType::Drop, e); }
    void OnScroll(PointerEvent& e) override { run(EventTriggerType::Scroll, e); }
    void OnUpdateSelected(EventData& e) override { run(EventTriggerType::UpdateSelected, e); }
    void OnSelect(EventData& e) override { run(EventTriggerType::Select, e); }
    void OnDeselect(EventData& e) override { run(EventTriggerType::Deselect, e); }
    void OnMove(AxisEvent& e) override { run(EventTriggerType::Move, e); }
    void OnSubmit(EventData& e) override { run(EventTriggerType::Submit, e); }
    void OnCancel(EventData& e) override { run(EventTriggerType::Cancel, e); }

private:
    void run(EventTriggerType id, EventData& e);
    std::vector<Entry> m_triggers;
};

// Names of the enumerations above, for templates and scripts.
KELP_ENUM_NAMES(EventTriggerType, "EventTriggerType", "PointerEnter", "PointerExit", "PointerDown", "PointerUp",
             "PointerClick", "Drag", "Drop", "Scroll", "UpdateSelected", "Select", "Deselect", "Move",
             "InitializePotentialDrag", "BeginDrag", "EndDrag", "Submit", "Cancel");

} // namespace kelp
