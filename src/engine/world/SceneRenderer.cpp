/*
 * Gathers the live canvases and renderers into lists of units, sorts each list and draws it back
 * to front, once per camera and then once for the overlay. Both drawing paths take a mesh, let
 * project() turn its vertices into target pixels in m_screen, and pass them to the rasterizer with
 * a clip rectangle. m_screen and m_scratch are reused, so their contents hold only until the next
 * draw. The screen has y up and the target y down: toTargetPixels() and project() both flip, and
 * must agree.
 */
#include "engine/world/SceneRenderer.h"

#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "engine/core/Log.h"
#include "engine/graphics/Material.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/MaterialEffect.h"
#include "engine/render/scene/Renderer.h"
#include "engine/render/scene/Screen.h"
#include "engine/render/scene/SortingLayer.h"
#include "engine/scene/Quarl.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MaskableGraphic.h"

namespace kelp {

// One entry of a draw list: either canvas or renderer is set, the other is null. index is the
// order of gathering and settles ties; canvases are numbered first, so at equal layer and order a
// renderer draws over a canvas.
struct SceneRenderer::Unit {
    int layerValue;
    int order;
    int index;
    Canvas* canvas;
    Renderer* renderer;
};

namespace {

// Screen rectangle (y up) to whole target pixels (y down); pixels whose centre is inside.
IntRect toTargetPixels(Rect r, int targetHeight) {
    // Both edges are rounded, not one edge and the size, so rectangles sharing an edge neither
    // overlap nor leave a gap. An x range of 0.4 to 2.6 gives 0 and 3, hence pixels 0 to 2. For y
    // 10 to 30 on a target 100 high, the top row is 100 - 30 = 70 and the height 20.
    const int x0 = static_cast<int>(std::lround(r.xMin())), x1 = static_cast<int>(std::lround(r.xMax()));
    const int y0 = static_cast<int>(std::lround(r.yMin())), y1 = static_cast<int>(std::lround(r.yMax()));
    return {x0, targetHeight - y1, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Rectangles that do not meet give a zero size, never a negative one: x ranges 0 to 10 and 20 to
// 30 give 20 to 20.
Rect intersect(Rect a, Rect b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::max(x0, std::min(a.xMax(), b.xMax())), y1 = std::max(y0, std::min(a.yMax(), b.yMax()));
    return Rect::MinMax(x0, y0, x1, y1);
}

// Screen pixels one renderer may ask to fill per frame, as a multiple of its clip rectangle
// (a particle system of millions of huge particles would otherwise take minutes per frame).
constexpr double kMaxRendererOverdraw = 16;

// How many of the triangles (index triples) fit the fill budget of `clip`, each counted by its
// bounding box within the clip.
size_t trianglesWithinFill(const std::vector<UIVertex>& screen, std::span<const uint32_t> indices, const IntRect& clip) {
    const double budget = kMaxRendererOverdraw * std::max(1, clip.width) * std::max(1, clip.height);
    const double x0 = clip.x, y0 = clip.y, x1 = clip.x + clip.width, y1 = clip.y + clip.height;
    double fill = 0;
    size_t n = indices.size() / 3;
    for (size_t t = 0; t < n; ++t) {
        // The box starts inside out, so a triangle without a usable corner gets a negative size
        // and costs nothing. A NaN coordinate from project() fails the comparisons in min and max
        // and leaves the box unchanged, which depends on it being the second argument.
        double lx = x1, ly = y1, hx = x0, hy = y0;
        for (size_t k = 0; k < 3; ++k) {
            uint32_t i = indices[t * 3 + k];
            if (i >= screen.size()) continue;
            const Vector3& p = screen[i].position;
            lx = std::min<double>(lx, p.x), hx = std::max<double>(hx, p.x);
            ly = std::min<double>(ly, p.y), hy = std::max<double>(hy, p.y);
        }
        double w = std::min(hx, x1) - std::max(lx, x0), h = std::min(hy, y1) - std::max(ly, y0);
        if (w > 0 && h > 0) fill += w * h;
        // The triangle that passes the budget is left out too. A 100 by 50 clip allows 80000
        // pixels: 16 triangles whose boxes cover it fit exactly, and the 17th stops the count at
        // 16.
        if (fill > budget) return t;
    }
    return n;
}

Rect screenRect() { return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

} // namespace

SceneRenderer& SceneRenderer::instance() { return World::current().get<SceneRenderer>(); }

void SceneRenderer::Attach(Ref<RenderTarget> target) { m_target = std::move(target); }

void SceneRenderer::Detach() { m_target.reset(); }

bool SceneRenderer::TakeScreenshot(const std::string& path, std::string* error) {
    // Also ensures that m_target exists; a target made here stays attached afterwards.
    Render();
    return m_target->writePng(path, error);
}

void SceneRenderer::Render() {
    const int w = Screen::width(), h = Screen::height();
    if (!m_target) m_target = makeRef<RenderTarget>(w, h);
    if (m_target->width() != w || m_target->height() != h) m_target->resize(w, h);
    m_stats = {};
    Rasterizer raster(*m_target);

    std::vector<Camera*> cameras;
    for (Camera* c : Camera::allCameras())
        if (c->isActiveAndEnabled()) cameras.push_back(c);
    // A first camera clearing the whole target leaves nothing of the target's own clear.
    if (cameras.empty() || cameras[0]->clearFlags != CameraClearFlags::SolidColor ||
        !m_target->covers(viewportPixels(*cameras[0])))
        m_target->clear(clearColor);

    std::map<Camera*, std::vector<Unit>> perCamera;
    std::vector<Unit> overlay;
    int index = 0;
    for (Canvas* c : Canvas::allCanvases()) {
        // A canvas that sorts under another one gets no unit of its own.
        if (!c->alive() || !c->isActiveAndEnabled() || c->sortingCanvas() != c) continue;
        const Canvas* root = c->rootCanvas();
        Camera* cam = root->eventCamera();
        if (root->renderMode() == RenderMode::WorldSpace && !cam) cam = Camera::main();
        // A canvas of a disabled camera is not drawn at all, rather than moved to the overlay.
        // Without a camera, a world-space canvas is skipped and one of another mode joins the
        // overlay.
        if (cam && !cam->isActiveAndEnabled()) continue;
        if (!cam && root->renderMode() == RenderMode::WorldSpace) continue;
        Unit u{SortingLayer::GetLayerValueFromID(c->sortingLayerID()), c->sortingOrder(), index++, c, nullptr};
        (cam ? perCamera[cam] : overlay).push_back(u);
    }
    std::vector<Unit> renderers;
    for (Renderer* r : Renderer::all())
        if (r->alive() && r->isActiveAndEnabled())
            renderers.push_back({SortingLayer::GetLayerValueFromID(r->sortingLayerID()), r->sortingOrder(), index++, nullptr, r});

    for (Camera* cam : cameras) {
        ++m_stats.cameras;
        clearViewport(*cam);
        // Stencil values left by one camera's drawing must not mask the next one's.
        m_target->stencil().clear();
        // A copy, since this camera's visible renderers are added to it before sorting.
        std::vector<Unit> units = perCamera[cam];
        for (const Unit& u : renderers)
            if (!cam->cullsLayer(u.renderer->quarl()->layer())) units.push_back(u);
        drawUnits(units, cam, raster);
    }
    m_target->stencil().clear();
    drawUnits(overlay, nullptr, raster);
}

void SceneRenderer::drawUnits(std::vector<Unit>& units, Camera* camera, Rasterizer& raster) {
    std::stable_sort(units.begin(), units.end(), [](const Unit& a, const Unit& b) {
        if (a.layerValue != b.layerValue) return a.layerValue < b.layerValue;
        if (a.order != b.order) return a.order < b.order;
        return a.index < b.index;
    });
    for (const Unit& u : units) {
        if (u.renderer) {
            drawRenderer(*u.renderer, camera, raster);
            continue;
        }
        ++m_stats.canvases;
        for (Graphic* g : u.canvas->drawList()) drawGraphic(*g, camera, raster);
    }
}

void SceneRenderer::project(const std::vector<UIVertex>& in, const Matrix4x4& localToWorld, Camera* camera) {
    const float h = static_cast<float>(m_target->height());
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    m_screen.resize(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        UIVertex& out = m_screen[i];
        out = in[i];
        Vector3 p = localToWorld.MultiplyPoint3x4(in[i].position);
        // Without a camera, the transformed position already counts as screen pixels.
        if (camera) {
            p = camera->WorldToScreenPoint(p);
            // Points behind a perspective camera have no place on the screen.
            if (!camera->orthographic() && p.z <= 0) p = {nan, nan, 0};
        }
        out.position = {p.x, h - p.y, 0};
    }
}

void SceneRenderer::drawGraphic(Graphic& g, Camera* camera, Rasterizer& raster) {
    if (camera && camera->cullsLayer(g.quarl()->layer())) return;
    // Render() can run outside Engine::Frame(), so a mesh may still be out of date here.
    if (g.verticesDirty() || g.meshVersion() == 0) g.Rebuild();
    const VertexBuffer& mesh = g.mesh();
    if (mesh.indices().empty()) return;
    Rect clip = camera ? camera->pixelRect() : screenRect();
    // A mask can only shrink the clip; a graphic without one keeps the whole view.
    if (auto* mg = as<MaskableGraphic>(&g))
        if (auto mask = mg->screenClipRect(camera)) clip = intersect(clip, *mask);
    const IntRect pixels = toTargetPixels(clip, m_target->height());
    if (pixels.width <= 0 || pixels.height <= 0) return;
    project(mesh.vertices(), g.transform()->localToWorldMatrix(), camera);
    RasterState state;
    state.texture = g.mainTexture();
    state.clip = pixels;
    Effect effect;
    ApplyMaterialEffect(state, effect, g.materialForRendering(), nullptr);
    raster.drawTriangles(m_screen, mesh.indices(), state);
    ++m_stats.graphics;
    m_stats.triangles += mesh.currentIndexCount() / 3;
}

void SceneRenderer::drawRenderer(Renderer& r, Camera* camera, Rasterizer& raster) {
    r.BuildMesh(m_scratch);
    if (m_scratch.indices().empty()) return;
    // The identity matrix means that BuildMesh() has to deliver world-space vertices.
    project(m_scratch.vertices(), Matrix4x4::identity(), camera);
    RasterState state;
    state.texture = r.mainTexture();
    state.clip = toTargetPixels(camera ? camera->pixelRect() : screenRect(), m_target->height());
    Effect effect;
    ApplyMaterialEffect(state, effect, r.sharedMaterial(), &r.propertyBlock());
    std::span<const uint32_t> indices = m_scratch.indices();
    size_t triangles = trianglesWithinFill(m_screen, indices, *state.clip);
    // Only the index span is shortened, three indices per triangle, so the earliest triangles
    // survive. The warning flag is shared by all renderers: later ones are cut silently.
    if (triangles < indices.size() / 3) {
        if (!m_fillWarned)
            Log::Warning("SceneRenderer: " + r.quarl()->name() + " asks to fill more than " +
                         std::to_string(static_cast<int>(kMaxRendererOverdraw)) +
                         " times its view; the rest of its triangles are not drawn (warned once)");
        m_fillWarned = true;
        indices = indices.first(triangles * 3);
    }
    raster.drawTriangles(m_screen, indices, state);
    ++m_stats.renderers;
    m_stats.triangles += triangles;
}

IntRect SceneRenderer::viewportPixels(const Camera& camera) const {
    return toTargetPixels(camera.pixelRect(), m_target->height());
}

void SceneRenderer::clearViewport(Camera& camera) {
    // With other clear flags, what earlier cameras drew stays visible beneath this one.
    if (camera.clearFlags == CameraClearFlags::SolidColor)
        m_target->fill(viewportPixels(camera), Color32::from(camera.backgroundColor));
}

} // namespace kelp
