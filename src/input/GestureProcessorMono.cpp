/*
 * Sits between the processor and the scripts: the constructor hooks one forwarding handler to each
 * processor event, and these invoke the component's own events, whose listeners can be replaced
 * without touching the processor. It also supplies the tag test that decides whether UI under the
 * first finger blocks the gesture.
 */
#include "input/GestureProcessorMono.h"

#include "engine/scene/Quarl.h"
#include "engine/ui/events/EventSystem.h"

using kelp::Vector2;

namespace {

// Ids of the forwarding handlers within this component.
enum Handler : uintptr_t { kBegin = 1, kMoving, kEnd, kDoubleBegin, kDoubleMoving, kDoubleEnd };

} // namespace

GestureProcessorMono::GestureProcessorMono() {
    GestureProcessor& g = m_gestureProcessor;
    // The flag remembers that a begin was forwarded, so that the end handler can pair with it.
    g.onSingleTouchBegin.AddListener({kBegin, [this](Vector2 p) {
        m_isSingleTouchBegin = true;
        m_SingleTouchBegin.Invoke(p);
    }, this});
    g.onSingleMoving.AddListener({kMoving, [this](Vector2 p) { m_SingleTouchMoving.Invoke(p); }, this});
    g.onSingleTouchEnd.AddListener({kEnd, [this](Vector2 p) {
        // The processor lets through the frame in which a blocked finger lifts; without this check
        // scripts would get an end with no begin.
        if (!m_isSingleTouchBegin) return;
        m_isSingleTouchBegin = false;
        m_SingleTouchEnd.Invoke(p);
    }, this});
    g.onDoubleTouchBegin.AddListener({kDoubleBegin, [this](Vector2 p, float d) { m_DoubleTouchBegin.Invoke(p, d); }, this});
    g.onDoubleMoving.AddListener({kDoubleMoving, [this](Vector2 p, float d) { m_DoubleTouchMoving.Invoke(p, d); }, this});
    g.onDoubleTouchEnd.AddListener({kDoubleEnd, [this](Vector2 p, float d) { m_DoubleTouchEnd.Invoke(p, d); }, this});
    g.setIsObstacleUI([this] { return IsObstacleUI(); });
}

kelp::Quarl* GestureProcessorMono::currentSelectedQuarl() const {
    kelp::EventSystem* events = kelp::EventSystem::current();
    return events ? events->currentSelectedObject() : nullptr;
}

bool GestureProcessorMono::IsObstacleUI() const {
    // With no tags set, the plain UIObstacle switch decides.
    if (m_allowTag.empty() && m_forbiddenTag.empty()) return m_gestureProcessor.UIObstacle;
    kelp::Quarl* selected = currentSelectedQuarl();
    // allowTag takes precedence, and forbiddenTag is then not looked at. Only a selected object
    // with the allowed tag lets the gesture pass; no selection blocks it.
    if (!m_allowTag.empty()) return !selected || selected->tag() != m_allowTag;
    // With only forbiddenTag set the default turns round: everything passes except a selected
    // object with that tag.
    return selected && selected->tag() == m_forbiddenTag;
}

void GestureProcessorMono::Update() {
    // Gestures come first, so an update listener sees the state their listeners left in this
    // frame.
    m_gestureProcessor.Update();
    m_Update.Invoke();
}

void GestureProcessorMono::LateUpdate() { m_LateUpdate.Invoke(); }
