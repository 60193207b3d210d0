// MouseClick: touch feedback on a UI overlay: a pooled click effect where the player taps, a
// pooled drag effect following a dragging finger, and a counter of rapid taps that calls a
// listener. A component singleton; owns its GestureProcessor (whose obstacle test never blocks),
// the drag effect in use and the recent tap times. Main thread only.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Task.h"
#include "engine/ui/Canvas.h"
#include "input/GestureProcessor.h"
#include "singleton/CairnSingleton.h"

class MouseClick : public Framework::Singleton::CairnSingleton<MouseClick> {
    KELP_OBJECT(MouseClick, Framework::Singleton::CairnSingleton<MouseClick>)
public:
    static constexpr float kMaxIntervalTime = 10;
    static constexpr int kMaxClickNum = 20;
    // Game seconds an effect stays out before it goes back to the pool.
    static constexpr double kEffectSeconds = 2;

    ~MouseClick() override;

    // Builds the overlay of the UI root `canvasRoot` seen by `camera`: a root object placed and
    // scaled like the canvas root, holding this component and a canvas sorted at `sortingOrder`.
    static MouseClick* CreateOverlay(kelp::RectTransform* canvasRoot, kelp::Camera* camera, int sortingOrder,
                                     std::string clickName, std::string dragName);

    // With an empty `call`, nothing; otherwise the window (at most 10 s), the count (at most 20)
    // and the listener are replaced; recorded tap times stay.
    void SetLinkerClickListener(float time, int clickNum, kelp::Callback<> call);
    // Never blocks: touches on UI give feedback too.
    bool IsObstacleUI() const { return false; }

    void SingleTouchBegin(kelp::Vector2 pos);
    void SingleMoving(kelp::Vector2 pos);
    void SingleTouchEnd(kelp::Vector2 pos);

    // The screen point in m_canvasRoot's local space, when it lies strictly inside its rectangle.
    bool TryGetLocalPoint(kelp::Vector2 pos, kelp::Vector2& localPos) const;

    // Scene settings. An empty effect name shows no effect of that kind (taps still count).
    kelp::RectTransform* canvasRoot() const;
    void setCanvasRoot(kelp::RectTransform* root);
    kelp::Camera* camera() const;
    void setCamera(kelp::Camera* camera);
    std::string m_clickName;
    bool m_openDrag = true;
    std::string m_dragName;
    float m_dragStartDistance = 12;
    float m_dragDeltaDistance = 6;

    // State, for tests and tools.
    GestureProcessor* gestureProcessor() const noexcept { return m_gestureProcessor.get(); }
    kelp::Canvas* canvas() const;
    kelp::Quarl* dragGo() const;
    bool moving() const noexcept { return m_move; }
    float intervalTime() const noexcept { return m_intervalTime; }
    int clickNum() const noexcept { return m_clickNum; }
    const std::deque<float>& timeList() const noexcept { return m_timeList; }

protected:
    void Create() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    kelp::Task createProcessor();
    kelp::Task returnLater(kelp::Ref<kelp::Quarl> effect);
    // Places a pooled effect under this object at the local point, on the UI layer, active, its
    // renderers sorted at `order` above the canvas.
    void place(kelp::Quarl* effect, kelp::Vector2 local, int order);
    void createDrag(kelp::Vector2 local);
    void createClick(kelp::Vector2 local);
    void countTap();
    // Deactivates the drag effect in use and returns it later.
    void releaseDrag();
    void subscribe(bool on);

    kelp::Ref<kelp::RectTransform> m_canvasRoot;
    kelp::Ref<kelp::Camera> m_camera;
    kelp::Ref<kelp::Canvas> m_canvas;
    std::unique_ptr<GestureProcessor> m_gestureProcessor;
    bool m_move = false;
    kelp::Vector2 m_startPos;
    kelp::Vector2 m_movePos;
    kelp::Ref<kelp::Quarl> m_dragGo;
    kelp::Event<> m_click;
    float m_intervalTime = 0;
    int m_clickNum = 0;
    std::deque<float> m_timeList;
};
