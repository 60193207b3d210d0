// The UI event handler interfaces. A component implements the ones it reacts to; ExecuteEvents
// finds them on an object and calls them. Each has a static Dispatch, the function ExecuteEvents
// calls by default; it skips event data of another kind than the interface takes.
#pragma once

#include "engine/ui/events/AxisEvent.h"
#include "engine/ui/events/EventData.h"
#include "engine/ui/events/PointerEvent.h"

namespace kelp {

// The interfaces below inherit this virtually, so a component that implements several of them
// holds a single IEventSystemHandler part and converts to it without ambiguity. A new interface
// should inherit it the same way.
class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};

class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEvent& e) = 0;
    // Casting the address rather than the reference makes a mismatch give null instead of throwing
    // std::bad_cast.
    static void Dispatch(IPointerEnterHandler* h, EventData& e) {
        if (auto* d = dynamic_cast<PointerEvent*>(&e)) h->OnPointerEnter(*d);
    }
};

class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEvent& e) = 0;
    static void Dispatch(IPointerExitHandler* h, EventData& e) {
        if (auto* d = dynamic_cast<PointerEvent*>(&e)) h->OnPointerExit(*d);
    }
};

// The object that takes the press is stored as pointerPress and gets the later up event.
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEvent& e) = 0;
    static void Dispatch(IPointerDownHandler* h, EventData& e) {
        if (auto* d = dynamic_cast<PointerEvent*>(&e)) h->OnPointerDown(*d);
    }
};

// Sent to the pressed object even if the pointer is released elsewhere, and early when another
// object's drag takes over.
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEvent& e) = 0;
    static void Dispatch(IPointerUpHandler* h, EventData& e) {
        if (auto* d = dynamic_cast<PointerEvent*>(&e)) h->OnPointerUp(*d);
    }
};

// Needs press and release to resolve to the same object, with the click still eligible.
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEvent& e) = 0;
    static void Dispatch(IPointerClickHandler* h, EventData& e) {
        if (auto* d = dynamic_cast<PointerEvent*>(&e)) h->OnPointerClick(*d);
    }
};

// Sent at the press, before any movement, so a handler can clear useDragThreshold and let the drag
// begin with the first move.
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEvent& e) = 0;
    static void Dispatch(IInitializePotentialDragHandler* h, EventData& e) {
        if (auto* d = dynamic_cast<PointerEvent*>(&e)) h->OnInitializePotentialDrag(*d);
    }
};

class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEvent& e) = 0;
    static void Dispatch(IBeginDragHandler* h, EventData& e) {
        if (auto* d = dynamic_cast<PointerEvent*>(&e)) h->OnBeginDrag(*d);
    }
};

// This interface picks the drag target: EventSystem looks for it at the press and sends the begin
// and end events to the object found. Implementing only IBeginDragHandler or IEndDragHandler
// doesn't make an object draggable.
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEvent& e) = 0;
    static void Dispatch(IDragHandler* h, EventData& e) {
        if (auto* d = dynamic_cast<PointerEvent*>(&e)) h->OnDrag(*d);
    }
};

class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEvent& e) = 0;
    static void Dispatch(IEndDragHandler* h, EventData& e) {
        if (auto* d = dynamic_cast<PointerEvent*>(&e)) h->OnEndDrag(*d);
    }
};

// Sent for the object under the pointer at release, before the end-drag event, while pointerDrag
// still names the dragged object.
class IDropHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrop(PointerEvent& e) = 0;
    static void Dispatch(IDropHandler* h, EventData& e) {
        if (auto* d = dynamic_cast<PointerEvent*>(&e)) h->OnDrop(*d);
    }
};

class IScrollHandler : public virtual IEventSystemHandler {
public:
    virtual void OnScroll(PointerEvent& e) = 0;
    static void Dispatch(IScrollHandler* h, EventData& e) {
        if (auto* d = dynamic_cast<PointerEvent*>(&e)) h->OnScroll(*d);
    }
};

// Sent to the selected object in each processing step. Calling Use() on the event holds back move,
// submit and cancel for that step.
class IUpdateSelectedHandler : public virtual IEventSystemHandler {
public:
    virtual void OnUpdateSelected(EventData& e) = 0;
    static void Dispatch(IUpdateSelectedHandler* h, EventData& e) { h->OnUpdateSelected(e); }
};

class ISelectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSelect(EventData& e) = 0;
    static void Dispatch(ISelectHandler* h, EventData& e) { h->OnSelect(e); }
};

// Runs while the old object is still the selected one; selecting another object from here is
// refused.
class IDeselectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDeselect(EventData& e) = 0;
    static void Dispatch(IDeselectHandler* h, EventData& e) { h->OnDeselect(e); }
};

// The one interface here that takes an AxisEvent, so a plain EventData is ignored.
class IMoveHandler : public virtual IEventSystemHandler {
public:
    virtual void OnMove(AxisEvent& e) = 0;
    static void Dispatch(IMoveHandler* h, EventData& e) {
        if (auto* d = dynamic_cast<AxisEvent*>(&e)) h->OnMove(*d);
    }
};

class ISubmitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSubmit(EventData& e) = 0;
    static void Dispatch(ISubmitHandler* h, EventData& e) { h->OnSubmit(e); }
};

class ICancelHandler : public virtual IEventSystemHandler {
public:
    virtual void OnCancel(EventData& e) = 0;
    static void Dispatch(ICancelHandler* h, EventData& e) { h->OnCancel(e); }
};

} // namespace kelp
