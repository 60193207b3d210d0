/*
 * Keeps the list of canvases per world, fits root canvases to the screen or a camera, and gathers
 * graphics in draw order. Parent canvas and scaler are cached against the scene's structure
 * version, and the walks to the root and sorting canvas climb through that cache. Placement
 * divides by the scale factor, so the factor has to be set before UpdateRootPlacement for it to
 * count in that pass. Gathering also numbers the graphics, so asking for a draw list writes their
 * depth.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/render/scene/Camera.h"
#include "engine/render/scene/LayerMask.h"
#include "engine/render/scene/Screen.h"
#include "engine/render/scene/SortingLayer.h"
#include "engine/scene/Quarl.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/core/World.h"

namespace kelp {

namespace {

struct LiveCanvases {
    std::vector<Canvas*> list;
};

std::vector<Canvas*>& registry() { return World::current().get<LiveCanvases>().list; }

// Looks at the canvas component's own enabled flag, not at whether its object is active.
Canvas* enabledCanvasOf(const Transform* t) {
    Canvas* c = t && t->quarl() ? t->quarl()->GetComponent<Canvas>() : nullptr;
    return c && c->alive() && c->enabled() ? c : nullptr;
}

template <class T, class V, class S>
void setIfChanged(T* target, V current, V wanted, S setter) {
    if (!(current == wanted)) (target->*setter)(wanted);
}

} // namespace

Canvas::Canvas() = default;
// onDestroyed may have removed this canvas already, in which case the erase finds nothing. The
// state is looked up with a null check because the list may not exist at this point.
Canvas::~Canvas() {
    if (auto* live = World::findState<LiveCanvases>()) std::erase(live->list, this);
}

const std::vector<Canvas*>& Canvas::allCanvases() { return registry(); }

void Canvas::onAttached() {
    registry().push_back(this);
}

void Canvas::onDestroyed() {
    std::erase(registry(), this);
    Behaviour::onDestroyed();
}

// A canvas appearing or going away changes which canvas its graphics belong to.
void Canvas::OnEnable() {
    for (Graphic* g : Graphic::allGraphics())
        if (g->transform() && transform() && g->transform()->IsChildOf(transform())) g->SetVerticesDirty();
}
void Canvas::OnDisable() { OnEnable(); }

// Only stores the mode; the next UpdateRootPlacement finds its inputs changed and places the
// canvas anew.
void Canvas::setRenderMode(RenderMode mode) { m_renderMode = mode; }
Camera* Canvas::worldCamera() const { return isAlive(m_worldCamera) ? m_worldCamera.get() : nullptr; }
void Canvas::setWorldCamera(Camera* camera) { m_worldCamera = camera; }
void Canvas::setPlaneDistance(float d) { m_planeDistance = d; }

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    if (root->m_renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    return root->worldCamera();
}

std::string Canvas::sortingLayerName() const { return SortingLayer::IDToName(m_sortingLayerID); }
void Canvas::setSortingLayerName(std::string_view name) { m_sortingLayerID = SortingLayer::NameToID(name); }

void Canvas::lookUpStructure() const {
    // Clears the old parent and scaler along with setting the version, so that finding none is
    // cached too.
    m_structure = {Quarl::structureVersion()};
    const Transform* t = transform();
    for (t = t ? t->parent() : nullptr; t && !m_structure.parent; t = t->parent()) m_structure.parent = enabledCanvasOf(t);
    m_structure.scaler = quarl() ? quarl()->GetComponent<CanvasScaler>() : nullptr;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (Canvas* p = c->parentCanvas()) c = p;
    return const_cast<Canvas*>(c);
}

// With root A, B nested in A, C nested in B and overriding, and D nested in C, B sorts as A while
// D sorts as C.
Canvas* Canvas::sortingCanvas() const {
    const Canvas* c = this;
    while (!c->m_overrideSorting) {
        Canvas* p = c->parentCanvas();
        if (!p) break;
        c = p;
    }
    return const_cast<Canvas*>(c);
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    return root->m_scaleFactor;
}

void Canvas::setScaleFactor(float s) {
    // Zero, negative, infinite and NaN factors are ignored and the old one stays, because
    // placement divides by it.
    if (s > 0 && std::isfinite(s)) m_scaleFactor = s;
}

RectTransform* Canvas::rectTransform() const { return quarl() ? quarl()->rectTransform() : nullptr; }

void Canvas::UpdateRootPlacement() {
    RectTransform* rt = rectTransform();
    if (!rt || m_renderMode == RenderMode::WorldSpace) return;
    Camera* cam = m_renderMode == RenderMode::ScreenSpaceCamera ? worldCamera() : nullptr;
    const float s = m_scaleFactor;
    PlacementInputs inputs{m_renderMode, cam, Screen::version()};
    if (cam) {
        inputs.cameraVersion = cam->version();
        inputs.cameraTransformVersion = cam->transform()->version();
    }
    inputs.rectVersion = rt->version();
    inputs.scale = s;
    inputs.planeDistance = m_planeDistance;
    // The first call never matches: m_placed starts out in WorldSpace mode, which has returned
    // above.
    if (inputs == m_placed) return;
    Rect pixels = cam ? cam->pixelRect()
                      : Rect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    // An overlay on a 1920 by 1080 screen at scale 1.5 gets a rectangle of 1280 by 720 units,
    // centred at (960, 540) and scaled by 1.5 to cover the screen.
    Vector2 size{pixels.width / s, pixels.height / s};
    Vector3 position{pixels.x + pixels.width / 2, pixels.y + pixels.height / 2, 0};
    Quaternion rotation;
    float unit = s;
    if (cam) {
        const float d = m_planeDistance;
        position = cam->ViewportToWorldPoint({0.5f, 0.5f, d});
        float worldHeight = Vector3::Distance(cam->ViewportToWorldPoint({0.5f, 1, d}), cam->ViewportToWorldPoint({0.5f, 0, d}));
        // World units per canvas unit: a view 7.2 units high at the plane distance and a size.y of
        // 720 give 0.01.
        unit = size.y > 0 ? worldHeight / size.y : 1;
        rotation = cam->transform()->rotation();
    }
    setIfChanged(rt, rt->anchorMin(), Vector2{0.5f, 0.5f}, &RectTransform::setAnchorMin);
    setIfChanged(rt, rt->anchorMax(), Vector2{0.5f, 0.5f}, &RectTransform::setAnchorMax);
    setIfChanged(rt, rt->pivot(), Vector2{0.5f, 0.5f}, &RectTransform::setPivot);
    setIfChanged(rt, rt->sizeDelta(), size, &RectTransform::setSizeDelta);
    setIfChanged(rt, rt->localScale(), Vector3{unit, unit, unit}, &RectTransform::setLocalScale);
    setIfChanged(rt, rt->localRotation(), rotation, &RectTransform::setLocalRotation);
    if (!(rt->position() == position)) rt->setPosition(position);
    // The writes above can move the rectangle's version, so it is read again; keeping the earlier
    // one would make the next call place the canvas once more.
    inputs.rectVersion = rt->version();
    m_placed = inputs;
}

// Walks parents before children, so a child gets a higher depth than its parent's graphics. An
// inactive object ends its whole branch, as does a nested canvas that overrides sorting, while the
// hidden layer drops only the object's own graphics. The test against transform() lets an
// overriding canvas gather its own tree.
void Canvas::collect(Transform* t, std::vector<Graphic*>& out) const {
    Quarl* q = t->quarl();
    if (!q || !q->activeInHierarchy()) return;
    if (t != transform())
        if (Canvas* c = enabledCanvasOf(t); c && c->m_overrideSorting) return;
    if (q->layer() != LayerMask::kHidden)
        for (Graphic* g : q->GetComponents<Graphic>())
            if (g->alive() && g->enabled()) {
                g->m_depth = static_cast<int>(out.size());
                out.push_back(g);
            }
    for (const auto& child : t->children()) collect(child.get(), out);
}

std::vector<Graphic*> Canvas::drawList() const {
    std::vector<Graphic*> out;
    if (Transform* t = transform()) collect(t, out);
    return out;
}

std::vector<Graphic*> Canvas::graphicsInDrawOrder() const {
    // The whole unit is numbered first and then filtered, so depths stay comparable across nested
    // canvases and may have gaps here, such as 0, 3, 4.
    std::vector<Graphic*> all = sortingCanvas()->drawList();
    std::erase_if(all, [this](Graphic* g) { return g->canvas() != this; });
    return all;
}

} // namespace kelp
