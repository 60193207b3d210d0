// EventSystem: turns the frame's touches and mouse into UI pointer events (enter, exit, down, up,
// click, drag, drop, scroll), keeps the selected object and sends it the keyboard's submit, cancel
// and move events. The current event system (the last one enabled) does the work in its Update.
//
// Raycasts go front to back: overlay canvases, then camera canvases by camera depth (highest
// first); within those by sorting layer, sorting order of the sorting canvas, canvas creation and
// draw order, the last drawn first. Only raycast-target graphics of active, enabled canvases are
// hit, never on layer 31, never outside their RectMasks, and never where a RaycastFilter on the
// graphic's object or its parents (up to a canvas that overrides sorting) says no. A canvas whose
// UIRaycaster is disabled is not hit.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/ui/events/PointerEvent.h"
#include "engine/ui/events/RaycastResult.h"

namespace kelp {

struct Touch;

class EventSystem : public Behaviour {
    KELP_OBJECT(EventSystem, Behaviour)
public:
    // Presses of one object closer than this (real seconds) raise its click count.
    static constexpr double kMultiClickSeconds = 0.3;

    EventSystem();
    ~EventSystem() override;

    static EventSystem* current();

    // Pixels a pointer must move from its press before a drag begins.
    int pixelDragThreshold() const noexcept { return m_pixelDragThreshold; }
    void setPixelDragThreshold(int pixels) { m_pixelDragThreshold = pixels < 0 ? 0 : pixels; }
    bool sendNavigationEvents() const noexcept { return m_sendNavigationEvents; }
    void setSendNavigationEvents(bool on) { m_sendNavigationEvents = on; }

    // Selection: deselect handlers of the old object run, then select handlers of the new one.
    Quarl* currentSelectedObject() const;
    void SetSelectedObject(Quarl* selected);
    bool alreadySelecting() const noexcept { return m_selecting; }

    // Every UI graphic under eventData.position, front to back (results is cleared first).
    void RaycastAll(const PointerEvent& eventData, std::vector<RaycastResult>& results) const;
    // Whether the pointer (a finger id, or kMouseLeftId) is over a UI object; a pointer not yet
    // processed this frame is raycast at once.
    bool IsPointerOverObject(int pointerId = PointerEvent::kMouseLeftId) const;
    // The pointer's state while it is down or hovering; none otherwise.
    PointerEvent* GetPointerEvent(int pointerId) const;

    // One processing step.
    void Process();
    // The current system's step of this frame, unless it already ran: the frame runs it after
    // the input, before the behaviours' Update, so they see this frame's pointers and selection;
    // the system's own Update runs it otherwise. A handler's error is logged.
    static void UpdateCurrent();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // This system's step of the frame, unless it already ran (see UpdateCurrent).
    void step();
    PointerEvent& pointer(int id, bool& created);
    void raycastPointer(PointerEvent& p) const;
    void processTouch(const Touch& t);
    void processMouse();
    void processPress(PointerEvent& p, bool pressed, bool released, bool touch);
    void processMove(PointerEvent& p);
    void processDrag(PointerEvent& p);
    void processScroll(PointerEvent& p);
    void handleExitAndEnter(PointerEvent& p, Quarl* newEnter);
    void deselectIfSelectionChanged(Quarl* over, EventData& data);
    void releaseAll(PointerEvent& p);
    bool sendUpdateSelected();
    void sendNavigation();

    bool stopped() const { return !isActiveAndEnabled() || !alive(); }

    std::map<int, std::unique_ptr<PointerEvent>> m_pointers;
    // Pointer events dropped by OnDisable while a handler of this system's processing ran: the
    // step still holds them, so they are freed when the step ends.
    std::vector<std::unique_ptr<PointerEvent>> m_retired;
    int m_processing = 0;
    std::map<int, uint64_t> m_processedFrame;   // Input::updateCount() when last processed
    uint64_t m_steppedUpdate = UINT64_MAX;       // Input::updateCount() of the last frame step
    Ref<Quarl> m_selected;
    int m_pixelDragThreshold = 10;
    bool m_sendNavigationEvents = true;
    bool m_selecting = false;
};

} // namespace kelp
