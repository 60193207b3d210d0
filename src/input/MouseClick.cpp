/*
 * Shows pooled effects where the user taps or drags, and counts quick taps for a callback. Touches
 * arrive through the component's own GestureProcessor, which is created one frame end after Start.
 * A gesture is a tap until it moves far enough, then a drag, with m_move holding which. Effects
 * load through callbacks that may run after the gesture or the overlay is gone, so each callback
 * checks the state again before showing anything.
 */
#include "input/MouseClick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/ObjectPlacement.h"
#include "engine/render/scene/Renderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "pool/AssetPool.h"
#include "shell/Const.h"

using kelp::Vector2;
using Framework::Pool::AssetPool;

namespace {

// Ids of the single-touch handlers within this component.
enum Handler : uintptr_t { kBegin = 1, kMoving, kEnd };

// An effect arriving after its overlay was destroyed goes back to the pool at once.
bool returnedForGone(const kelp::Ref<MouseClick>& overlay, kelp::Quarl* effect) {
    if (kelp::isAlive(overlay)) return false;
    AssetPool::instance()->UnloadToPool(effect);
    return true;
}

} // namespace

MouseClick::~MouseClick() = default;

MouseClick* MouseClick::CreateOverlay(kelp::RectTransform* canvasRoot, kelp::Camera* camera, int sortingOrder,
                                      std::string clickName, std::string dragName) {
    // Lives until the function returns. Create reads the canvas root and looks up the child
    // canvas, so both have to be in place before it runs.
    kelp::Runtime::DeferAwakeScope wakeAfterSetup;
    kelp::Ref<kelp::Quarl> overlay = kelp::Quarl::CreateUI("MouseClick");
    overlay->setLayer(kelp::LayerMask::kUI);
    overlay->transform()->setPosition(canvasRoot->position());
    kelp::Ref<kelp::Quarl> canvasObject = kelp::Quarl::CreateUI("Canvas", overlay->transform());
    canvasObject->setLayer(kelp::LayerMask::kUI);
    auto* canvas = canvasObject->AddComponent<kelp::Canvas>();
    canvas->setRenderMode(kelp::RenderMode::ScreenSpaceCamera);
    canvas->setWorldCamera(camera);
    canvas->setSortingOrder(sortingOrder);
    auto* click = overlay->AddComponent<MouseClick>();
    click->setCanvasRoot(canvasRoot);
    click->setCamera(camera);
    click->m_clickName = std::move(clickName);
    click->m_dragName = std::move(dragName);
    return click;
}

// These accessors turn a reference to a destroyed object into null, so callers need only a null
// test.
kelp::RectTransform* MouseClick::canvasRoot() const { return kelp::isAlive(m_canvasRoot) ? m_canvasRoot.get() : nullptr; }
void MouseClick::setCanvasRoot(kelp::RectTransform* root) { m_canvasRoot = kelp::Ref<kelp::RectTransform>(root); }
kelp::Camera* MouseClick::camera() const { return kelp::isAlive(m_camera) ? m_camera.get() : nullptr; }
void MouseClick::setCamera(kelp::Camera* camera) { m_camera = kelp::Ref<kelp::Camera>(camera); }
kelp::Canvas* MouseClick::canvas() const { return kelp::isAlive(m_canvas) ? m_canvas.get() : nullptr; }
kelp::Quarl* MouseClick::dragGo() const { return kelp::isAlive(m_dragGo) ? m_dragGo.get() : nullptr; }

void MouseClick::Create() {
    CairnSingleton::Create();
    // Taking over the root's scale makes local points measured in the root's rectangle land at the
    // same place under this overlay.
    if (kelp::RectTransform* root = canvasRoot()) transform()->setLocalScale(root->localScale());
    m_canvas = kelp::Ref<kelp::Canvas>(quarl()->GetComponentInChildren<kelp::Canvas>(true));
    m_timeList.clear();
}

void MouseClick::Start() { StartTask(createProcessor(), "createProcessor"); }

kelp::Task MouseClick::createProcessor() {
    // Until this wait ends there is no processor, which is why Update and OnDestroy test for null.
    co_await kelp::EndOfFrame{};
    m_gestureProcessor = std::make_unique<GestureProcessor>();
    subscribe(true);
    m_gestureProcessor->setIsObstacleUI([this] { return IsObstacleUI(); });
}

void MouseClick::subscribe(bool on) {
    GestureProcessor& g = *m_gestureProcessor;
    // The callbacks are built anew on each call, and lambdas cannot be compared, so removal relies
    // on the same id and owner being given as when adding.
    kelp::Callback<Vector2> begin(kBegin, [this](Vector2 p) { SingleTouchBegin(p); }, this);
    kelp::Callback<Vector2> moving(kMoving, [this](Vector2 p) { SingleMoving(p); }, this);
    kelp::Callback<Vector2> end(kEnd, [this](Vector2 p) { SingleTouchEnd(p); }, this);
    if (on) {
        g.onSingleTouchBegin.AddListener(begin);
        g.onSingleMoving.AddListener(moving);
        g.onSingleTouchEnd.AddListener(end);
    } else {
        g.onSingleTouchBegin.RemoveListener(begin);
        g.onSingleMoving.RemoveListener(moving);
        g.onSingleTouchEnd.RemoveListener(end);
    }
}

void MouseClick::Update() {
    if (m_gestureProcessor) m_gestureProcessor->Update();
}

void MouseClick::OnDestroy() {
    if (m_gestureProcessor) subscribe(false);
}

void MouseClick::SetLinkerClickListener(float time, int clickNum, kelp::Callback<> call) {
    // An empty callback is ignored and leaves the earlier listener and limits in place.
    if (!call) return;
    // Both values are capped from above only; a click count of zero or less turns tap counting off
    // in countTap.
    m_intervalTime = std::min(time, kMaxIntervalTime);
    m_clickNum = std::min(clickNum, kMaxClickNum);
    m_click.RemoveAllListeners();
    m_click.AddListener(std::move(call));
}

bool MouseClick::TryGetLocalPoint(Vector2 pos, Vector2& localPos) const {
    kelp::RectTransform* root = canvasRoot();
    if (!root || !kelp::RectTransformUtility::ScreenPointToLocalPointInRectangle(root, pos, camera(), localPos))
        return false;
    const kelp::Rect r = root->rect();
    // Measured from the root's local origin with the edges excluded: for a width of 200, x = 99
    // passes and x = 100 does not.
    return std::abs(localPos.x) < r.width / 2 && std::abs(localPos.y) < r.height / 2;
}

void MouseClick::SingleTouchBegin(Vector2 pos) {
    m_move = false;
    m_startPos = pos;
    // Puts away a drag effect still held from a gesture that got no end event.
    releaseDrag();
}

void MouseClick::SingleMoving(Vector2 pos) {
    if (!m_openDrag) return;
    Vector2 local;
    if (!m_move) {
        // Below this distance the gesture still counts as a tap, so a slightly shaky finger does
        // not lose its click.
        if (Vector2::Distance(pos, m_startPos) < m_dragStartDistance) return;
        m_move = true;
        // The effect starts here: later moves are measured from this point.
        m_movePos = pos;
        if (!m_dragName.empty() && TryGetLocalPoint(pos, local)) createDrag(local);
        return;
    }
    // Compared with the last accepted position, not the previous frame's, so slow movement adds up
    // until it passes the threshold.
    if (Vector2::Distance(pos, m_movePos) < m_dragDeltaDistance) return;
    m_movePos = pos;
    // There is no drag object while its load is still running; such moves are skipped.
    if (kelp::Quarl* drag = dragGo(); drag && TryGetLocalPoint(pos, local))
        drag->transform()->setLocalPosition({local.x, local.y, 0});
}

void MouseClick::SingleTouchEnd(Vector2 pos) {
    // A finished drag produces no click effect and is not counted as a tap.
    if (m_move) {
        m_move = false;
        releaseDrag();
        return;
    }
    Vector2 local;
    if (TryGetLocalPoint(pos, local)) createClick(local);
}

void MouseClick::releaseDrag() {
    // The member is emptied first, so a new drag can take its place while the old effect waits,
    // already hidden, for its return to the pool.
    kelp::Ref<kelp::Quarl> drag = std::move(m_dragGo);
    m_dragGo = nullptr;
    if (!kelp::isAlive(drag)) return;
    drag->SetActive(false);
    StartTask(returnLater(std::move(drag)));
}

kelp::Task MouseClick::returnLater(kelp::Ref<kelp::Quarl> effect) {
    // The reference is a by-value parameter, so the coroutine keeps its own copy across the wait.
    co_await kelp::WaitSeconds{kEffectSeconds};
    AssetPool::instance()->UnloadToPool(effect.get());
}

void MouseClick::place(kelp::Quarl* effect, Vector2 local, int order) {
    kelp::ObjectPlacement::ChangeLayer(effect, Framework::Constant::Layers::UI);
    // Parent before position: the local position below is meant relative to this overlay.
    kelp::ObjectPlacement::EntityIdentity(effect, {}, transform(), true);
    effect->transform()->setLocalPosition({local.x, local.y, 0});
    effect->SetActive(true);
    const int base = canvas() ? canvas()->sortingOrder() : 0;
    // Orders are relative to the overlay's canvas: with canvas order 10, click effects draw at 10
    // and drag effects at 11.
    for (kelp::Component* r : effect->GetComponentsInChildren(kelp::Renderer::staticType(), true))
        static_cast<kelp::Renderer*>(r)->setSortingOrder(base + order);
}

void MouseClick::createDrag(Vector2 local) {
    // The callback holds a Ref instead of a bare this, so it can ask whether the overlay is still
    // alive when the load completes.
    kelp::Ref<MouseClick> self(this);
    AssetPool::instance()->LoadFromPool(m_dragName, [self, local](kelp::Quarl* effect) {
        if (!effect || returnedForGone(self, effect)) return;
        // Two loads can overlap when drags follow quickly; the effect that arrived earlier goes
        // back to the pool so that only one is held.
        if (kelp::Quarl* old = self->dragGo()) {
            AssetPool::instance()->UnloadToPool(old);
            self->m_dragGo = nullptr;
        }
        // The finger lifted before the load finished, so nothing would ever release this effect if
        // it were shown.
        if (!self->m_move) {
            AssetPool::instance()->UnloadToPool(effect);
            return;
        }
        self->m_dragGo = kelp::Ref<kelp::Quarl>(effect);
        self->place(effect, local, 1);
    });
}

void MouseClick::createClick(Vector2 local) {
    if (!m_clickName.empty()) {
        kelp::Ref<MouseClick> self(this);
        AssetPool::instance()->LoadFromPool(m_clickName, [self, local](kelp::Quarl* effect) {
            if (!effect || returnedForGone(self, effect)) return;
            self->place(effect, local, 0);
            self->StartTask(self->returnLater(kelp::Ref<kelp::Quarl>(effect)));
        });
    }
    // Taps are counted even when no click effect is configured.
    countTap();
}

void MouseClick::countTap() {
    if (m_clickNum <= 0) return;
    const float now = static_cast<float>(kelp::Time::realtimeSinceStartup());
    m_timeList.push_back(now);
    if (static_cast<int>(m_timeList.size()) <= m_clickNum) return;
    m_timeList.pop_front();
    // If the taps were too slow, the list is kept, so the window slides on with the next tap.
    if (now - m_timeList.front() < m_intervalTime) {
        // Cleared before the call, so the handler starts from an empty count and the same taps
        // cannot trigger it twice.
        m_timeList.clear();
        m_click.Invoke();
    }
}
