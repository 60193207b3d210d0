/*
 * Turns the touches or mouse state of Input into pointer, drag, scroll, selection and key events
 * for UI objects. The last enabled system is current and makes one step per input update: it first
 * serves the selected object, then for each pointer raycasts the canvases and handles press and
 * release, hover, drag and, for the mouse, scroll. Each pointer keeps one PointerEvent in
 * m_pointers that carries its press, drag and hover state from step to step. Handlers run inside
 * the step and may disable the system, so stopped() is asked between stages.
 */
#include "engine/ui/events/EventSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/LayerMask.h"
#include "engine/render/scene/SortingLayer.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/events/ExecuteEvents.h"
#include "engine/ui/events/RaycastFilter.h"
#include "engine/ui/events/UIRaycaster.h"
#include "engine/core/World.h"

namespace kelp {
namespace {

// Enabled event systems, in the order they were enabled; the last is current.
struct EnabledSystems {
    std::vector<EventSystem*> list;
};

// The list is state of the current World, so each world has its own current event system.
std::vector<EventSystem*>& systems() { return World::current().get<EnabledSystems>().list; }

Quarl* parentOf(Quarl* q) {
    Transform* p = q && q->transform() ? q->transform()->parent() : nullptr;
    return p ? p->quarl() : nullptr;
}

// Nearest object that is a or b itself or an ancestor of both; null when either is null or they
// share no root. For a label inside a button and the button itself, it is the button.
Quarl* commonRoot(Quarl* a, Quarl* b) {
    for (Quarl* x = a; x; x = parentOf(x))
        for (Quarl* y = b; y; y = parentOf(y))
            if (x == y) return x;
    return nullptr;
}

// Asks the raycast filters of the graphic's object and its parents, up to a canvas that sorts on
// its own.
bool filtersPass(Graphic* g, Vector2 point, Camera* camera) {
    for (Quarl* q = g->quarl(); isAlive(q); q = parentOf(q)) {
        // The flag ends the walk only after all components of this object were asked, so a filter
        // beside the sorting canvas still counts whatever the component order.
        bool stop = false;
        for (auto& c : q->components()) {
            if (!ExecuteEvents::ShouldSendToComponent(c.get())) continue;
            if (auto* canvas = as<Canvas>(c.get()); canvas && canvas->overrideSorting()) stop = true;
            if (auto* f = dynamic_cast<RaycastFilter*>(c.get()); f && !f->IsRaycastLocationValid(point, camera))
                return false;
        }
        if (stop) break;
    }
    return true;
}

// A raycast result with the sort keys that RaycastResult is not given here.
struct Hit {
    RaycastResult result;
    bool overlay;
    float cameraDepth;
    int canvasIndex;
};

// True when a is in front of b.
bool inFront(const Hit& a, const Hit& b) {
    // Keys run from strongest to weakest, and a later one counts only when all earlier ones tie:
    // an overlay canvas with sorting order 0 beats a camera canvas with order 10. Full ties give
    // false both ways, as the sort requires.
    if (a.overlay != b.overlay) return a.overlay;
    if (!a.overlay && a.cameraDepth != b.cameraDepth) return a.cameraDepth > b.cameraDepth;
    if (a.result.sortingLayer != b.result.sortingLayer) return a.result.sortingLayer > b.result.sortingLayer;
    if (a.result.sortingOrder != b.result.sortingOrder) return a.result.sortingOrder > b.result.sortingOrder;
    if (a.canvasIndex != b.canvasIndex) return a.canvasIndex > b.canvasIndex;
    return a.result.depth > b.result.depth;
}

void setPress(PointerEvent& p, Quarl* press) {
    if (p.pointerPress.get() == press) return;
    // Only a non-null press is remembered, so after a release lastPress still names the object
    // pressed before; processPress compares it with the next press to count multiple clicks.
    if (p.pointerPress) p.lastPress = p.pointerPress;
    p.pointerPress = press;
}

} // namespace

EventSystem::EventSystem() = default;

EventSystem::~EventSystem() {
    // findState may give null, so a system can be destroyed when there is no list to leave.
    if (auto* live = World::findState<EnabledSystems>()) std::erase(live->list, this);
}

EventSystem* EventSystem::current() {
    const std::vector<EventSystem*>& enabled = systems();
    return enabled.empty() ? nullptr : enabled.back();
}

void EventSystem::OnEnable() {
    // Erasing first keeps the list free of duplicates and moves a system enabled again to the end,
    // where it becomes current.
    std::erase(systems(), this);
    systems().push_back(this);
}

void EventSystem::OnDisable() {
    // Drags and hovers are ended and the selection cleared before the system leaves the list, so
    // handlers called from here still find it there.
    for (auto& [id, p] : m_pointers) releaseAll(*p);
    // When a handler disables the system, processTouch or processMouse further up the stack still
    // holds a reference to its PointerEvent. Moving the owning pointers to m_retired keeps those
    // events alive until Process ends.
    if (m_processing > 0)
        for (auto& [id, p] : m_pointers) m_retired.push_back(std::move(p));
    m_pointers.clear();
    m_processedFrame.clear();
    SetSelectedObject(nullptr);
    std::erase(systems(), this);
}

void EventSystem::Update() {
    if (current() == this) step();
}

void EventSystem::UpdateCurrent() {
    if (EventSystem* system = current()) system->step();
}

void EventSystem::step() {
    const uint64_t update = Input::updateCount();
    // Update and UpdateCurrent can both reach this in one input update; the stored count lets only
    // the first through. It is stored before Process, so a handler calling back in does not start
    // a second step.
    if (!isActiveAndEnabled() || m_steppedUpdate == update) return;
    m_steppedUpdate = update;
    try {
        Process();
    } catch (const std::exception& e) {
        Log::Exception(std::string("EventSystem.Update of '") + name() + "': " + e.what());
    }
}

Quarl* EventSystem::currentSelectedObject() const { return isAlive(m_selected) ? m_selected.get() : nullptr; }

void EventSystem::SetSelectedObject(Quarl* selected) {
    // Refuses a selection made from within a select or deselect handler, which would otherwise
    // nest inside the unfinished change below.
    if (m_selecting) {
        Log::Error("EventSystem: cannot select an object while a selection is being made");
        return;
    }
    if (!isAlive(selected)) selected = nullptr;
    if (selected == currentSelectedObject()) return;
    m_selecting = true;
    EventData data(this);
    // m_selected changes between the two calls: the deselect handler still sees the old object as
    // selected, the select handler already sees the new one.
    ExecuteEvents::Execute<IDeselectHandler>(currentSelectedObject(), data);
    m_selected = selected;
    ExecuteEvents::Execute<ISelectHandler>(selected, data);
    m_selecting = false;
}

// ---- raycasts ----

void EventSystem::RaycastAll(const PointerEvent& eventData, std::vector<RaycastResult>& results) const {
    results.clear();
    const Vector2 point = eventData.position;
    std::vector<Hit> hits;
    const auto& canvases = Canvas::allCanvases();
    for (size_t ci = 0; ci < canvases.size(); ++ci) {
        Canvas* canvas = canvases[ci];
        if (!isAlive(canvas) || !canvas->isActiveAndEnabled()) continue;
        // A canvas without a UIRaycaster still takes hits; only a disabled one shuts it out.
        if (auto* r = canvas->GetComponent<UIRaycaster>(); r && !r->enabled()) continue;
        Camera* camera = canvas->eventCamera();
        // A null camera means an overlay canvas, which no camera rectangle limits.
        if (camera && !camera->pixelRect().contains(point)) continue;
        Canvas* sorting = canvas->sortingCanvas();
        if (!sorting) sorting = canvas;
        for (Graphic* g : canvas->graphicsInDrawOrder()) {
            if (!g->raycastTarget() || g->depth() < 0) continue;
            int layer = g->quarl()->layer();
            if (layer == LayerMask::kHidden || (camera && camera->cullsLayer(layer))) continue;
            // The shape test and the walk through the parents' filters come after the cheap flag
            // and layer tests.
            if (!g->Raycast(point, camera) || !filtersPass(g, point, camera)) continue;
            Hit h;
            h.result.gameObject = g->quarl();
            h.result.graphic = g;
            h.result.canvas = canvas;
            h.result.camera = camera;
            h.result.screenPosition = point;
            // Starts as the screen point at the graphic's z, so worldPosition has a value even if
            // the conversion leaves it untouched.
            Vector3 world{point.x, point.y, g->transform()->position().z};
            RectTransformUtility::ScreenPointToWorldPointInRectangle(g->rectTransform(), point, camera, world);
            h.result.worldPosition = world;
            h.result.depth = g->depth();
            h.result.sortingLayer = SortingLayer::GetLayerValueFromID(sorting->sortingLayerID());
            h.result.sortingOrder = sorting->sortingOrder();
            h.overlay = camera == nullptr;
            h.cameraDepth = camera ? camera->depth : 0;
            h.canvasIndex = static_cast<int>(ci);
            hits.push_back(std::move(h));
        }
    }
    // Front-most first; hits that tie on every key stay in the order they were found.
    std::stable_sort(hits.begin(), hits.end(), inFront);
    results.reserve(hits.size());
    for (auto& h : hits) {
        h.result.index = static_cast<int>(results.size());
        results.push_back(std::move(h.result));
    }
}

bool EventSystem::IsPointerOverObject(int pointerId) const {
    auto it = m_pointers.find(pointerId);
    auto done = m_processedFrame.find(pointerId);
    // A pointer already handled in this input update is answered from its hover state, so a finger
    // lifted in this update gives false. Otherwise the pointer's present position is raycast
    // afresh below.
    if (it != m_pointers.end() && done != m_processedFrame.end() && done->second == Input::updateCount())
        return isAlive(it->second->pointerEnter);
    PointerEvent probe(const_cast<EventSystem*>(this));
    bool found = false;
    // Ids from 0 up are finger ids. The left mouse button has its own id, and any other id, or a
    // finger no longer touching, gives false.
    if (pointerId >= 0) {
        for (const Touch& t : Input::touches())
            if (t.fingerId == pointerId) {
                probe.position = t.position;
                found = true;
            }
    } else if (pointerId == PointerEvent::kMouseLeftId && Input::mousePresent()) {
        probe.position = Input::mousePosition();
        found = true;
    }
    if (!found) return false;
    std::vector<RaycastResult> results;
    RaycastAll(probe, results);
    return !results.empty();
}

PointerEvent* EventSystem::GetPointerEvent(int pointerId) const {
    auto it = m_pointers.find(pointerId);
    return it == m_pointers.end() ? nullptr : it->second.get();
}

void EventSystem::raycastPointer(PointerEvent& p) const {
    std::vector<RaycastResult> results;
    RaycastAll(p, results);
    if (results.empty()) p.pointerCurrentRaycast.Clear();
    else p.pointerCurrentRaycast = results.front();
}

// ---- processing ----

PointerEvent& EventSystem::pointer(int id, bool& created) {
    // The event stays in the map after a release, so lastPress and clickTime survive until the
    // next press with the same id. created tells the caller that there is no earlier position to
    // measure a delta from.
    auto& slot = m_pointers[id];
    created = !slot;
    if (created) {
        slot = std::make_unique<PointerEvent>(this);
        slot->pointerId = id;
    }
    return *slot;
}

void EventSystem::Process() {
    // A handler may switch this system off or destroy it: it and its pointers outlive the step,
    // and the step ends once the system is stopped.
    Ref<EventSystem> keep(this);
    ++m_processing;
    // A selected object that marks the update event as used keeps the arrow, Return and Escape
    // keys to itself, since navigation is then skipped.
    if (currentSelectedObject() && !sendUpdateSelected() && m_sendNavigationEvents) sendNavigation();
    // While there is a touch the mouse is not processed. The touches are copied so that the loop
    // does not depend on Input's list while handlers run.
    if (!Input::touches().empty()) {
        const std::vector<Touch> touches = Input::touches();
        for (const Touch& t : touches) {
            if (stopped()) break;
            processTouch(t);
        }
    } else if (Input::mousePresent() && !stopped()) {
        processMouse();
    }
    // Only the outermost step frees the retired events, when no stage can hold a reference to
    // them.
    if (--m_processing == 0) m_retired.clear();
}

void EventSystem::processTouch(const Touch& t) {
    bool created;
    PointerEvent& p = pointer(t.fingerId, created);
    p.Reset();
    p.button = PointerEvent::InputButton::Left;
    p.scrollDelta = {};
    bool pressed = t.phase == TouchPhase::Began;
    bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    // The stored position may be where this finger id was last lifted, so a new touch gets zero
    // instead of a jump. Moving from (10, 10) to (13, 14) gives (3, 4).
    p.delta = created || pressed ? Vector2{} : t.position - p.position;
    p.position = t.position;
    raycastPointer(p);
    m_processedFrame[t.fingerId] = Input::updateCount();
    // A canceled touch releases without clicking.
    if (t.phase == TouchPhase::Canceled) p.eligibleForClick = false;
    processPress(p, pressed, released, true);
    // A released finger has already left everything in processPress; processMove would make it
    // enter the object under it again.
    if (!released && !stopped()) {
        processMove(p);
        if (!stopped()) processDrag(p);
    }
}

void EventSystem::processMouse() {
    bool created;
    PointerEvent& p = pointer(PointerEvent::kMouseLeftId, created);
    p.Reset();
    p.button = PointerEvent::InputButton::Left;
    Vector2 at = Input::mousePosition();
    p.delta = created ? Vector2{} : at - p.position;
    p.position = at;
    p.scrollDelta = Input::mouseScrollDelta();
    raycastPointer(p);
    m_processedFrame[PointerEvent::kMouseLeftId] = Input::updateCount();
    // Press and release come before hover and drag, so a drag target chosen by this press is known
    // to processDrag.
    processPress(p, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), false);
    if (!stopped()) processMove(p);
    if (!stopped()) processDrag(p);
    if (!stopped()) processScroll(p);
}

void EventSystem::processPress(PointerEvent& p, bool pressed, bool released, bool touch) {
    Quarl* over = p.pointerCurrentRaycast.gameObject.get();
    // Press and release may both fall in one update; handled in this order they still make a full
    // click.
    if (pressed) {
        p.eligibleForClick = true;
        p.delta = {};
        p.dragging = false;
        p.useDragThreshold = true;
        p.pressPosition = p.position;
        p.pointerPressRaycast = p.pointerCurrentRaycast;
        // Runs before the pointer-down event, so a handler that selects its object on press is not
        // deselected again afterwards.
        deselectIfSelectionChanged(over, p);
        if (p.pointerEnter.get() != over) handleExitAndEnter(p, over);
        Quarl* newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, p);
        // Without a pointer-down handler, the nearest click handler becomes the pressed object, so
        // it can still be clicked.
        if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        double now = Time::realtimeSinceStartup();
        // Counts on only for the same object pressed again within kMultiClickSeconds of the
        // previous press; any other press starts at 1.
        if (newPressed && newPressed == p.lastPress.get() && now - p.clickTime < kMultiClickSeconds) ++p.clickCount;
        else p.clickCount = 1;
        p.clickTime = now;
        setPress(p, newPressed);
        p.rawPointerPress = over;
        p.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
        // Sent after useDragThreshold was set to true above, so a handler can turn it off and let
        // the drag begin with the first movement.
        if (p.pointerDrag) ExecuteEvents::Execute<IInitializePotentialDragHandler>(p.pointerDrag.get(), p);
    }
    if (released) {
        ExecuteEvents::Execute<IPointerUpHandler>(p.pointerPress.get(), p);
        // A click needs the release to find the same click handler that was pressed: pressing one
        // button and releasing over another clicks neither. If there is no click, a drag under way
        // is offered as a drop instead.
        Quarl* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        if (p.pointerPress && p.pointerPress.get() == clickHandler && p.eligibleForClick)
            ExecuteEvents::Execute<IPointerClickHandler>(p.pointerPress.get(), p);
        else if (p.pointerDrag && p.dragging)
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, p);
        p.eligibleForClick = false;
        setPress(p, nullptr);
        p.rawPointerPress = nullptr;
        // Comes after the drop, so the drop handler runs while pointerDrag and dragging are still
        // set.
        if (p.pointerDrag && p.dragging) ExecuteEvents::Execute<IEndDragHandler>(p.pointerDrag.get(), p);
        p.dragging = false;
        p.pointerDrag = nullptr;
        // A lifted finger leaves everything it was over; the mouse stays where it is.
        if (touch) handleExitAndEnter(p, nullptr);
        else if (p.pointerEnter.get() != over) handleExitAndEnter(p, over);
    }
}

void EventSystem::processMove(PointerEvent& p) { handleExitAndEnter(p, p.pointerCurrentRaycast.gameObject.get()); }

void EventSystem::processDrag(PointerEvent& p) {
    if (!p.IsPointerMoving() || !isAlive(p.pointerDrag)) return;
    if (!p.dragging) {
        float threshold = static_cast<float>(m_pixelDragThreshold);
        // Compares squares to avoid a root: with a threshold of 10, a move of (6, 8) gives 100 >=
        // 100 and starts the drag.
        if (!p.useDragThreshold || (p.pressPosition - p.position).sqrMagnitude() >= threshold * threshold) {
            ExecuteEvents::Execute<IBeginDragHandler>(p.pointerDrag.get(), p);
            p.dragging = true;
        }
    }
    if (!p.dragging) return;
    // Once another object takes the drag, the pressed one gets its pointer-up and loses the click,
    // as with a button inside a scroll view. An object that is both pressed and dragged keeps its
    // click.
    if (p.pointerPress != p.pointerDrag) {
        ExecuteEvents::Execute<IPointerUpHandler>(p.pointerPress.get(), p);
        p.eligibleForClick = false;
        setPress(p, nullptr);
        p.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute<IDragHandler>(p.pointerDrag.get(), p);
}

void EventSystem::processScroll(PointerEvent& p) {
    if (!p.IsScrolling()) return;
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(p.pointerCurrentRaycast.gameObject.get(), p);
}

void EventSystem::handleExitAndEnter(PointerEvent& p, Quarl* newEnter) {
    if (!isAlive(newEnter)) newEnter = nullptr;
    if (!newEnter || !isAlive(p.pointerEnter)) {
        // The list is moved out first, so an exit handler that leads back here cannot disturb the
        // loop or send the same exits twice.
        auto hovered = std::move(p.hovered);
        p.hovered.clear();
        for (auto& h : hovered) ExecuteEvents::Execute<IPointerExitHandler>(h.get(), p);
        if (!newEnter) {
            p.pointerEnter = nullptr;
            return;
        }
    }
    if (p.pointerEnter.get() == newEnter) return;
    // Shared parents get neither exit nor enter: moving from button A to button B in one panel
    // exits A and enters B, and the panel hears nothing.
    Quarl* common = commonRoot(p.pointerEnter.get(), newEnter);
    for (Quarl* q = p.pointerEnter.get(); q && q != common; q = parentOf(q)) {
        ExecuteEvents::Execute<IPointerExitHandler>(q, p);
        std::erase(p.hovered, Ref<Quarl>(q));
    }
    p.pointerEnter = newEnter;
    for (Quarl* q = newEnter; q && q != common; q = parentOf(q)) {
        ExecuteEvents::Execute<IPointerEnterHandler>(q, p);
        p.hovered.push_back(Ref<Quarl>(q));
    }
}

void EventSystem::deselectIfSelectionChanged(Quarl* over, EventData& data) {
    Quarl* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
    // Pressing inside the selected control keeps it selected; pressing elsewhere or on nothing
    // clears the selection. Selecting the new object is left to its own handlers.
    if (selectable != currentSelectedObject()) SetSelectedObject(nullptr);
}

// Ends the pointer's activity without pointer-up, click or drop: only the end of a running drag
// and the hover exits are sent.
void EventSystem::releaseAll(PointerEvent& p) {
    if (isAlive(p.pointerDrag) && p.dragging) ExecuteEvents::Execute<IEndDragHandler>(p.pointerDrag.get(), p);
    p.dragging = false;
    p.pointerDrag = nullptr;
    setPress(p, nullptr);
    p.rawPointerPress = nullptr;
    handleExitAndEnter(p, nullptr);
}

bool EventSystem::sendUpdateSelected() {
    Quarl* selected = currentSelectedObject();
    if (!selected) return false;
    EventData data(this);
    ExecuteEvents::Execute<IUpdateSelectedHandler>(selected, data);
    return data.used();
}

void EventSystem::sendNavigation() {
    Quarl* selected = currentSelectedObject();
    if (!selected) return;
    AxisEvent move(this);
    // One direction per update: with several arrows pressed at once, the first in the order left,
    // right, up, down wins.
    if (Input::GetKeyDown(KeyCode::LeftArrow)) move.moveDir = MoveDirection::Left, move.moveVector = {-1, 0};
    else if (Input::GetKeyDown(KeyCode::RightArrow)) move.moveDir = MoveDirection::Right, move.moveVector = {1, 0};
    else if (Input::GetKeyDown(KeyCode::UpArrow)) move.moveDir = MoveDirection::Up, move.moveVector = {0, 1};
    else if (Input::GetKeyDown(KeyCode::DownArrow)) move.moveDir = MoveDirection::Down, move.moveVector = {0, -1};
    if (move.moveDir != MoveDirection::None) ExecuteEvents::Execute<IMoveHandler>(selected, move);
    // The selection is read again for submit and cancel, because the move handler may have changed
    // it; Return then goes to the newly selected object.
    EventData data(this);
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter))
        ExecuteEvents::Execute<ISubmitHandler>(currentSelectedObject(), data);
    if (Input::GetKeyDown(KeyCode::Escape)) ExecuteEvents::Execute<ICancelHandler>(currentSelectedObject(), data);
}

} // namespace kelp
