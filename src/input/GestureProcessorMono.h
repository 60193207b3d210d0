// GestureProcessorMono: the gesture component scripts use. Owns a GestureProcessor, forwards its
// events to one script listener per event, decides by tag which selected UI object blocks
// gestures, and offers per-frame and late-frame hooks. Main thread only.
#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "input/GestureProcessor.h"

namespace kelp {
class Quarl;
}

class GestureProcessorMono : public kelp::Behaviour {
    KELP_OBJECT(GestureProcessorMono, kelp::Behaviour)
public:
    using SingleTouch = kelp::Event<kelp::Vector2>;
    using DoubleTouch = kelp::Event<kelp::Vector2, float>;
    using Hook = kelp::Event<>;

    GestureProcessorMono();

    GestureProcessor& gestureProcessor() noexcept { return m_gestureProcessor; }
    bool UIObstacle() const noexcept { return m_gestureProcessor.UIObstacle; }
    void setUIObstacle(bool on) noexcept { m_gestureProcessor.UIObstacle = on; }
    const std::string& allowTag() const noexcept { return m_allowTag; }
    void setAllowTag(std::string tag) { m_allowTag = std::move(tag); }
    const std::string& forbiddenTag() const noexcept { return m_forbiddenTag; }
    void setForbiddenTag(std::string tag) { m_forbiddenTag = std::move(tag); }
    // The event system's selected object, or none.
    kelp::Quarl* currentSelectedQuarl() const;

    // Each replaces the listener of its event.
    void AddSingleTouchBeginListener(SingleTouch::CallbackType call) { replace(m_SingleTouchBegin, std::move(call)); }
    void AddSingleMovingListener(SingleTouch::CallbackType call) { replace(m_SingleTouchMoving, std::move(call)); }
    void AddSingleTouchEndListener(SingleTouch::CallbackType call) { replace(m_SingleTouchEnd, std::move(call)); }
    void AddDoubleTouchBeginListener(DoubleTouch::CallbackType call) { replace(m_DoubleTouchBegin, std::move(call)); }
    void AddDoubleMovingListener(DoubleTouch::CallbackType call) { replace(m_DoubleTouchMoving, std::move(call)); }
    void AddDoubleTouchEndListener(DoubleTouch::CallbackType call) { replace(m_DoubleTouchEnd, std::move(call)); }
    void AddUpdateListener(Hook::CallbackType call) { replace(m_Update, std::move(call)); }
    void AddLateUpdateListener(Hook::CallbackType call) { replace(m_LateUpdate, std::move(call)); }

    // The obstacle test installed in the processor, by allowTag, forbiddenTag and the selection.
    bool IsObstacleUI() const;

    SingleTouch m_SingleTouchBegin, m_SingleTouchMoving, m_SingleTouchEnd;
    DoubleTouch m_DoubleTouchBegin, m_DoubleTouchMoving, m_DoubleTouchEnd;
    Hook m_Update, m_LateUpdate;

protected:
    void Update() override;
    void LateUpdate() override;

private:
    template <class E, class C>
    static void replace(E& event, C call) {
        event.RemoveAllListeners();
        if (call) event.AddListener(std::move(call));
    }

    GestureProcessor m_gestureProcessor;
    bool m_isSingleTouchBegin = false;
    std::string m_allowTag;
    std::string m_forbiddenTag;
};
