/*
 * Builds and keeps the mesh of a UI element and finds the canvas it belongs to. Changes only raise
 * dirty flags or ask LayoutRebuilder for a new layout; the work happens when
 * CanvasUpdateRegistry::PerformUpdate walks allGraphics and calls Rebuild. Rebuild runs the
 * material step, then OnPopulateMesh, then the mesh effects on the same object. The list of live
 * graphics belongs to the current World; a graphic enters it in onAttached and leaves it in
 * onDestroyed.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/graphics/Material.h"
#include "engine/scene/Quarl.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/core/World.h"

namespace kelp {

namespace {

struct LiveGraphics {
    std::vector<Graphic*> list;
};

std::vector<Graphic*>& registry() { return World::current().get<LiveGraphics>().list; }

// Shared by all Worlds, unlike the list above, and only ever grows.
uint64_t g_populateCount = 0;

} // namespace

Graphic::Graphic() = default;

Graphic::~Graphic() {
    // The state is looked up with a null check because the World may no longer hold it at this
    // point. After onDestroyed the pointer is already gone from the list, and erasing it again
    // does nothing.
    if (auto* live = World::findState<LiveGraphics>()) std::erase(live->list, this);
}

const std::vector<Graphic*>& Graphic::allGraphics() { return registry(); }
uint64_t Graphic::populateCount() { return g_populateCount; }

void Graphic::onAttached() {
    registry().push_back(this);
}

void Graphic::onDestroyed() {
    std::erase(registry(), this);
    Behaviour::onDestroyed();
}

void Graphic::OnEnable() { SetAllDirty(); }

void Graphic::setColor(Color c) {
    // Setting the same colour every frame therefore costs no mesh build.
    if (c == m_color) return;
    m_color = c;
    SetVerticesDirty();
}

void Graphic::setMaterial(Ref<Material> material) {
    if (material == m_material) return;
    m_material = std::move(material);
    SetMaterialDirty();
}

// A material destroyed while still referenced here counts as none, so drawing falls back to the
// default.
Material* Graphic::materialForRendering() const { return isAlive(m_material) ? m_material.get() : nullptr; }

RectTransform* Graphic::rectTransform() const { return quarl() ? quarl()->rectTransform() : nullptr; }

Canvas* Graphic::lookUpCanvas() const {
    m_canvasVersion = Quarl::structureVersion();
    // A null result is cached as well, so a graphic outside any canvas does not walk its parents
    // again until the structure version changes.
    m_canvas = nullptr;
    for (Transform* t = transform(); t && !m_canvas; t = t->parent()) {
        Canvas* c = t->quarl() ? t->quarl()->GetComponent<Canvas>() : nullptr;
        if (c && c->alive() && c->enabled()) m_canvas = c;
    }
    return m_canvas;
}

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

void Graphic::SetLayoutDirty() {
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}
void Graphic::SetVerticesDirty() { m_verticesDirty = true; }
void Graphic::SetMaterialDirty() { m_materialDirty = true; }

bool Graphic::Rebuild() {
    if (m_materialDirty) {
        // Cleared before the step runs, so a SetMaterialDirty made during UpdateMaterial is kept
        // for the next Rebuild.
        m_materialDirty = false;
        UpdateMaterial();
    }
    RectTransform* rt = rectTransform();
    bool rectChanged = false;
    const uint64_t version = rt ? rt->version() : 0;
    // The version is a cheap first test; the rectangle is compared only when it has moved on. The
    // mesh is in local space, so a transform change that leaves the local rectangle equal builds
    // nothing.
    if (version != m_builtTransformVersion) {
        m_builtTransformVersion = version;
        rectChanged = !(rt && rt->rect() == m_builtRect);
    }
    if (!m_verticesDirty && !rectChanged && !meshOutdated()) return false;
    // Also cleared before the step: vertices marked dirty during population stay marked, and the
    // second pass of PerformUpdate picks them up.
    m_verticesDirty = false;
    m_builtRect = rt ? rt->rect() : Rect{};
    m_mesh.Clear();
    OnPopulateMesh(m_mesh);
    // Effects run in component order, each on the mesh the one before it left, so swapping two
    // effects can change the result.
    if (Quarl* q = quarl())
        for (const auto& c : q->components())
            if (auto* effect = as<MeshEffect>(c.get()); effect && effect->alive() && effect->isActiveAndEnabled())
                effect->ModifyMesh(m_mesh);
    ++m_meshVersion;
    ++g_populateCount;
    return true;
}

Rect Graphic::drawingRect() const { return GetPixelAdjustedRect(); }

void Graphic::OnPopulateMesh(VertexBuffer& vh) {
    vh.Clear();
    vh.AddRectQuad(drawingRect(), {0, 0, 1, 1}, Color32::from(m_color));
}

bool Graphic::Raycast(Vector2 screenPoint, Camera* eventCamera) const {
    if (!alive() || !isActiveAndEnabled()) return false;
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, eventCamera);
}

Vector2 Graphic::PixelAdjustPoint(Vector2 point) const {
    Canvas* c = canvas();
    if (!c || !c->pixelPerfect()) return point;
    const float s = c->scaleFactor();
    // A zero scale would divide by zero below, so the point is returned unsnapped.
    if (s <= 0) return point;
    // Rounds in pixels, then converts back to local units: at scale 2, 10.3 becomes 20.6, rounds
    // to 21 and returns as 10.5.
    return {std::round(point.x * s) / s, std::round(point.y * s) / s};
}

Rect Graphic::GetPixelAdjustedRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    Canvas* c = canvas();
    if (!c || !c->pixelPerfect()) return r;
    // The corners are snapped rather than the size, so the size may change: at scale 1, edges at
    // 0.4 and 10.6 become 0 and 11, and the width grows from 10.2 to 11.
    Vector2 a = PixelAdjustPoint(r.min()), b = PixelAdjustPoint(r.max());
    return Rect::MinMax(a.x, a.y, b.x, b.y);
}

} // namespace kelp
