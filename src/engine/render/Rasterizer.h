// Rasterizer: draws indexed triangle lists of UIVertex into a RenderTarget, textured (point or
// bilinear, clamp or repeat, as the texture says) and vertex-coloured, blended src-over with
// straight alpha, optionally clipped to a rectangle and turned gray, with optional effect
// shading and stencil test (Effect.h). Main thread only.
//
// Positions are screen pixels (RenderTarget.h: (0, 0) top-left, y down) unless a transform
// maps them there. Coverage: a pixel is drawn when its centre is inside the triangle; centres
// exactly on an edge count for top and left edges only, so triangles sharing an edge draw each
// pixel once. Positions are snapped to 1/16 pixel. Both windings draw. Degenerate triangles,
// non-finite positions and positions beyond a million pixels draw nothing, and nothing is ever
// written outside the target. Quads that are axis-aligned with axis-aligned uv and one colour
// take a faster path with the same coverage; rows are shaded into a buffer and blended by the
// PixelSpan loops (SSE2 where the target has it, the same bytes either way).
//
// Pixel maths (per channel, 0..255, round(x / 255) written /255):
//   src = texel * vertex colour / 255; gray: r = g = b = (77 r + 150 g + 29 b + 128) >> 8
//   out.rgb = (src.rgb * src.a + dst.rgb * (255 - src.a)) / 255
//   out.a   = src.a + dst.a * (255 - src.a) / 255
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/graphics/UIVertex.h"
#include "engine/render/Effect.h"
#include "engine/render/PixelSpan.h"
#include "engine/render/RenderTarget.h"

namespace kelp {

struct RasterState {
    const Texture* texture = nullptr;      // none, dead or empty: white
    std::optional<IntRect> clip;           // screen pixels
    bool gray = false;
    const Matrix4x4* transform = nullptr;  // vertex position to screen pixels; none: already there
    // Effect shading, stencil and colour write (Effect.h): any of them sends the draw through
    // ShadeEffectRun instead of the plain row loops.
    const Effect* effect = nullptr;
    StencilState stencil;
    bool colorWrite = true;
};

class Rasterizer {
public:
    explicit Rasterizer(RenderTarget& target) : m_target(target) {}

    // Triangles of three indices each; a triangle with an index out of range is skipped.
    void drawTriangles(std::span<const UIVertex> vertices, std::span<const uint32_t> indices,
                       const RasterState& state);
    // Quads of four vertices (top-left, top-right, bottom-right, bottom-left, as text and
    // vertex buffers make them), each drawn as triangles (0, 1, 2) and (2, 3, 0).
    void drawQuads(std::span<const UIVertex> vertices, const RasterState& state);

private:
    struct ScreenVertex {
        int64_t x, y; // 1/16 pixel
        float u, v;
        Color32 color;
        bool valid;
    };
    struct Bounds {
        int x0, y0, x1, y1;
    };
    class Context;

    void prepare(std::span<const UIVertex> vertices, const RasterState& state);
    bool bounds(const RasterState& state, Bounds& b) const;
    bool tryRect(const Context& ctx, const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c,
                 const ScreenVertex& d);
    void triangle(const Context& ctx, const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c);

    RenderTarget& m_target;
    std::vector<ScreenVertex> m_screen; // reused between draws
    std::vector<span::Column> m_columns; // reused between rectangles
    std::vector<Color32> m_row;          // mixed or shaded texel row of a rectangle or triangle
    std::vector<span::Tap> m_taps;       // bilinear samples of a triangle row
};

} // namespace kelp
