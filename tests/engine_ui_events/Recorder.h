// Recorder: a component that logs the pointer events it receives as "<object>.<event>".
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/events/RaycastFilter.h"

// Being an inline function with a local static, this gives one list to each source file that
// includes the header. Callers get a reference, so they can clear it between steps.
inline std::vector<std::string>& eventLog() {
    static std::vector<std::string> log;
    return log;
}

class Recorder : public kelp::Behaviour,
                 public kelp::IPointerEnterHandler,
                 public kelp::IPointerExitHandler,
                 public kelp::IPointerDownHandler,
                 public kelp::IPointerUpHandler,
                 public kelp::IPointerClickHandler {
    KELP_OBJECT(Recorder, kelp::Behaviour)
public:
    void OnPointerEnter(kelp::PointerEvent&) override { note("enter"); }
    void OnPointerExit(kelp::PointerEvent&) override { note("exit"); }
    void OnPointerDown(kelp::PointerEvent&) override { note("down"); }
    void OnPointerUp(kelp::PointerEvent&) override { note("up"); }
    // Appends the position in the click series, so a quick second tap reads "click2".
    void OnPointerClick(kelp::PointerEvent& e) override { note("click" + std::to_string(e.clickCount)); }

protected:
    // Objects write to the same list, which keeps the order of events between them. The object's
    // name is read when the event arrives.
    void note(const std::string& what) { eventLog().push_back(name() + "." + what); }
};

// Also a drag and drop target.
class DragRecorder : public Recorder,
                     public kelp::IInitializePotentialDragHandler,
                     public kelp::IBeginDragHandler,
                     public kelp::IDragHandler,
                     public kelp::IEndDragHandler,
                     public kelp::IDropHandler {
    KELP_OBJECT(DragRecorder, Recorder)
public:
    void OnInitializePotentialDrag(kelp::PointerEvent&) override { note("initdrag"); }
    void OnBeginDrag(kelp::PointerEvent&) override { note("begindrag"); }
    // Drags are counted rather than logged, so an expected log does not depend on how many moves a
    // drag is split into. The last position shows where it ended.
    void OnDrag(kelp::PointerEvent& e) override { ++drags; last = e.position; }
    void OnEndDrag(kelp::PointerEvent&) override { note("enddrag"); }
    void OnDrop(kelp::PointerEvent&) override { note("drop"); }
    int drags = 0;
    kelp::Vector2 last;
};

// Lets raycasts through in its left half (screen x below `split`).
class HalfFilter : public kelp::Behaviour, public kelp::RaycastFilter {
    KELP_OBJECT(HalfFilter, kelp::Behaviour)
public:
    float split = 0;
    // True means the graphic can be hit here, false passes the ray on to whatever lies behind. A
    // point exactly on the split counts as a hit; the camera is ignored because the comparison is
    // in screen pixels.
    bool IsRaycastLocationValid(kelp::Vector2 p, kelp::Camera*) const override { return p.x >= split; }
};
