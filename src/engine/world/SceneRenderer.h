// SceneRenderer: the render pass. Draws, into its render target, every camera in depth order
// (clearing its viewport, then its canvases and renderers by sorting layer and sorting order)
// and then the overlay canvases by sorting layer and order. Graphics draw in hierarchy order
// within their canvas, clipped to their rectangle masks; layers a camera culls are skipped.
// While a target is attached, the frame runs the pass once. A world state; main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/graphics/UIVertex.h"
#include "engine/render/RenderTarget.h"
#include "engine/graphics/VertexBuffer.h"

namespace kelp {

class Camera;
class Canvas;
class Graphic;
class Rasterizer;
class Renderer;

class SceneRenderer {
public:
    struct Stats {
        int cameras = 0;
        int canvases = 0;
        int graphics = 0;
        int renderers = 0;
        int triangles = 0;
    };

    static SceneRenderer& instance();

    // Draws every frame into `target` (resized to the screen).
    void Attach(Ref<RenderTarget> target);
    void Detach();
    RenderTarget* target() const noexcept { return m_target.get(); }

    // Draws one frame into the target now (a screen-sized one is made when none is attached).
    void Render();
    // The frame's render pass: Render when a target is attached.
    void RenderFrame() {
        if (m_target) Render();
    }
    // Renders a frame and writes it as PNG. False, with `error` set, when writing fails.
    bool TakeScreenshot(const std::string& path, std::string* error = nullptr);

    const Stats& lastStats() const noexcept { return m_stats; }
    Color32 clearColor{0, 0, 0, 255};

private:
    struct Unit;
    friend class World;
    SceneRenderer() = default;
    void drawUnits(std::vector<Unit>& units, Camera* camera, Rasterizer& raster);
    void drawGraphic(Graphic& g, Camera* camera, Rasterizer& raster);
    void drawRenderer(Renderer& r, Camera* camera, Rasterizer& raster);
    void project(const std::vector<UIVertex>& in, const Matrix4x4& localToWorld, Camera* camera);
    IntRect viewportPixels(const Camera& camera) const;
    void clearViewport(Camera& camera);

    Ref<RenderTarget> m_target;
    std::vector<UIVertex> m_screen;
    VertexBuffer m_scratch;
    Stats m_stats;
    bool m_fillWarned = false; // a renderer was cut to the fill budget (warned once)
};

} // namespace kelp
