#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/render/PixelSpan.h"
#include "engine/render/TextureSampler.h"

using kelp::pixel::blend;
using kelp::pixel::shade;

namespace kelp {
namespace {

// At this limit a snapped coordinate is 16,000,000, so products of two coordinate differences stay
// near 1e15 and the edge maths fits int64_t with room to spare.
constexpr float kMaxCoordinate = 1e6f;
constexpr Color32 kWhite{255, 255, 255, 255};

// C++ division truncates towards zero, so a negative inexact quotient needs one less: floorDiv(-7,
// 16) is 0 - 1 = -1. Coordinates left of or above the target depend on this.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
int64_t ceilDiv(int64_t a, int64_t b) { return -floorDiv(-a, b); }
// First pixel whose centre is at or right of a 1/16-pixel coordinate.
int firstPixel(int64_t x) { return static_cast<int>(ceilDiv(x - 8, 16)); }

// Clamps before the cast because stepped colours can drift slightly outside 0..255; halves round
// up, so 127.5 gives 128.
inline uint8_t to8(float v) { return static_cast<uint8_t>(v <= 0 ? 0 : v >= 255 ? 255 : static_cast<int>(v + 0.5f)); }

// A linear function of the screen position, for interpolating one attribute over a triangle.
struct Plane {
    float at0, dx, dy; // value at the first vertex, gradient
    float x0, y0;
    float at(float x, float y) const { return at0 + dx * (x - x0) + dy * (y - y0); }
};

// Integer arithmetic keeps stepping exact, so a shared edge gets the same answer from both of its
// triangles.
struct Edge {
    int64_t w, stepX, stepY; // value at the first pixel centre of the box, steps per pixel
};

// Calls fn(first, count) for each run of a row's pixels that pass the stencil test (the whole
// row when there is no test).
template <class F>
void forPassingRuns(const uint8_t* stencil, int count, const StencilState* test, F&& fn) {
    if (!test) {
        fn(0, count);
        return;
    }
    // Usually one value covers the row (inside or outside a mask): one lookup decides.
    if (count > 0 && std::memcmp(stencil, stencil + 1, static_cast<size_t>(count - 1)) == 0) {
        if (test->test(stencil[0])) fn(0, count);
        return;
    }
    for (int i = 0; i < count;) {
        while (i < count && !test->test(stencil[i])) ++i;
        int j = i;
        while (j < count && test->test(stencil[j])) ++j;
        if (j > i) fn(i, j - i);
        i = j;
    }
}

// The bilinear samples of a row from (u, v) on, (du, dv) apart. The stretch whose texels are all
// inside the texture walks it in fixed point; the pixels around it take the sampler's taps.
void bilinearRun(const TextureSampler& s, float u, float v, float du, float dv, int n, Color32* out, span::Tap* taps) {
    const int64_t x = TextureSampler::toFixed(u * s.width() - 0.5f), y = TextureSampler::toFixed(v * s.height() - 0.5f);
    const int64_t dx = TextureSampler::toFixed(du * s.width()), dy = TextureSampler::toFixed(dv * s.height());
    const int64_t xEnd = (int64_t{s.width()} - 1) << 16, yEnd = (int64_t{s.height()} - 1) << 16;
    auto inside = [&](int k) {
        const int64_t px = x + k * dx, py = y + k * dy;
        return px >= 0 && px < xEnd && py >= 0 && py < yEnd;
    };
    // The walk keeps coordinates in 32 bits.
    const bool walks = s.width() <= 32768 && s.height() <= 32768 && std::abs(dx) < (1 << 30) && std::abs(dy) < (1 << 30);
    int a = walks ? 0 : n, b = n;
    while (a < n && !inside(a)) ++a;
    while (b > a && !inside(b - 1)) --b;
    auto tapped = [&](int from, int to) {
        if (from >= to) return;
        s.taps(u + from * du, v + from * dv, du, dv, to - from, taps);
        span::bilinear(out + from, s.texels(), taps, to - from);
    };
    tapped(0, a);
    span::bilinearWalk(out + a, {s.texels(), s.width(), static_cast<uint32_t>(x + a * dx), static_cast<uint32_t>(y + a * dy),
                                 static_cast<uint32_t>(dx), static_cast<uint32_t>(dy)},
                       b - a);
    tapped(b, n);
}

} // namespace

class Rasterizer::Context {
public:
    Context(const RasterState& state, Bounds b)
        : sampler(state.texture), box(b), gray(state.gray),
          // A tone alone is mixed in by the row loops; other effects shade pixel by pixel.
          tone(state.effect && state.effect->any() && !state.effect->shadesPixels() ? state.effect->tone : 0),
          effect(state.effect && state.effect->shadesPixels() ? state.effect : nullptr),
          stencil(state.stencil), colorWrite(state.colorWrite),
          special(effect || stencil.active() || !colorWrite),
          testOnly(!effect && colorWrite && stencil.active() && stencil.pass == StencilOp::Keep) {}
    TextureSampler sampler;
    Bounds box;
    bool gray;
    uint8_t tone;
    const Effect* effect;
    StencilState stencil;
    bool colorWrite;
    bool special;  // pixels go through ShadeEffectRun
    bool testOnly; // only a stencil test: rectangles keep their row loops, run by run
};

// Invalid vertices keep their slot, so that indices into the vertex span also fit m_screen.
void Rasterizer::prepare(std::span<const UIVertex> vertices, const RasterState& state) {
    m_screen.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const UIVertex& v = vertices[i];
        const Vector3 p = state.transform ? state.transform->MultiplyPoint(v.position) : v.position;
        ScreenVertex& s = m_screen[i];
        s.valid = std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= kMaxCoordinate &&
                  std::fabs(p.y) <= kMaxCoordinate;
        // Snapping happens once, before any coverage test, so shapes sharing a vertex share its
        // exact position: 10.03 becomes 160, which is 10.0.
        s.x = s.valid ? std::llround(p.x * 16.f) : 0;
        s.y = s.valid ? std::llround(p.y * 16.f) : 0;
        s.u = v.uv0.x;
        s.v = v.uv0.y;
        s.color = v.color;
    }
}

// Intersects target and clip into half-open ranges; false means no pixel is left and the draw can
// stop.
bool Rasterizer::bounds(const RasterState& state, Bounds& b) const {
    b = {0, 0, m_target.width(), m_target.height()};
    if (state.clip) {
        const IntRect& c = *state.clip;
        b.x0 = std::max(b.x0, c.x);
        b.y0 = std::max(b.y0, c.y);
        // The sum is made in 64 bits because x + width may exceed int; a negative width counts as
        // zero and empties the box.
        b.x1 = static_cast<int>(std::min<int64_t>(b.x1, int64_t{c.x} + std::max(c.width, 0)));
        b.y1 = static_cast<int>(std::min<int64_t>(b.y1, int64_t{c.y} + std::max(c.height, 0)));
    }
    return b.x0 < b.x1 && b.y0 < b.y1;
}

void Rasterizer::drawTriangles(std::span<const UIVertex> vertices, std::span<const uint32_t> indices,
                               const RasterState& state) {
    Bounds box;
    if (!bounds(state, box)) return;
    prepare(vertices, state);
    const Context ctx(state, box);
    // Division drops an incomplete last triangle: 8 indices give 2 triangles.
    const size_t n = indices.size() / 3, count = m_screen.size();
    for (size_t t = 0; t < n; ++t) {
        const uint32_t i0 = indices[3 * t], i1 = indices[3 * t + 1], i2 = indices[3 * t + 2];
        if (i0 >= count || i1 >= count || i2 >= count) continue;
        // The pair (a, b, c), (c, d, a) is a quad: try the rectangle path.
        if (t + 1 < n && indices[3 * t + 3] == i2 && indices[3 * t + 5] == i0 && indices[3 * t + 4] < count &&
            tryRect(ctx, m_screen[i0], m_screen[i1], m_screen[i2], m_screen[indices[3 * t + 4]])) {
            // The second triangle was drawn as part of the rectangle; drawing it again would blend
            // its pixels twice.
            ++t;
            continue;
        }
        triangle(ctx, m_screen[i0], m_screen[i1], m_screen[i2]);
    }
}

void Rasterizer::drawQuads(std::span<const UIVertex> vertices, const RasterState& state) {
    Bounds box;
    if (!bounds(state, box)) return;
    prepare(vertices, state);
    const Context ctx(state, box);
    for (size_t q = 0; q + 3 < m_screen.size(); q += 4) {
        const ScreenVertex &a = m_screen[q], &b = m_screen[q + 1], &c = m_screen[q + 2], &d = m_screen[q + 3];
        if (tryRect(ctx, a, b, c, d)) continue;
        triangle(ctx, a, b, c);
        triangle(ctx, c, d, a);
    }
}

bool Rasterizer::tryRect(const Context& ctx, const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c,
                         const ScreenVertex& d) {
    if (!a.valid || !b.valid || !c.valid || !d.valid) return true; // draws nothing either way
    // Effects and stencil writes of textured quads go pixel by pixel through the triangles.
    if (ctx.special && !ctx.testOnly && !(!ctx.effect && ctx.sampler.white())) return false;
    if (!(a.color == b.color && a.color == c.color && a.color == d.color)) return false;
    int64_t xA, xB, yA, yB;
    float uA, uB, vA, vB;
    if (a.y == b.y && b.x == c.x && c.y == d.y && d.x == a.x) {
        if (!(a.v == b.v && c.v == d.v && b.u == c.u && d.u == a.u)) return false;
        xA = a.x, uA = a.u, xB = b.x, uB = b.u, yA = a.y, vA = a.v, yB = c.y, vB = c.v;
    } else if (a.x == b.x && b.y == c.y && c.x == d.x && d.y == a.y) {
        if (!(a.u == b.u && c.u == d.u && b.v == c.v && d.v == a.v)) return false;
        xA = a.x, uA = a.u, xB = c.x, uB = c.u, yA = a.y, vA = a.v, yB = b.y, vB = b.v;
    } else {
        return false;
    }
    if (xA == xB || yA == yB) return true;
    if (xA > xB) std::swap(xA, xB), std::swap(uA, uB);
    if (yA > yB) std::swap(yA, yB), std::swap(vA, vB);
    const Bounds& box = ctx.box;
    const int px0 = std::max(box.x0, firstPixel(xA)), px1 = std::min(box.x1, firstPixel(xB));
    const int py0 = std::max(box.y0, firstPixel(yA)), py1 = std::min(box.y1, firstPixel(yB));
    if (px0 >= px1 || py0 >= py1) return true;

    const Color32 color = a.color;
    const bool tinted = !(color == kWhite);
    const int tw = m_target.width();
    Color32* pixels = m_target.pixels();
    const TextureSampler& s = ctx.sampler;

    const StencilState& st = ctx.stencil;
    const bool compares = st.comp != CompareFunction::Always && st.comp != CompareFunction::Disabled;
    const StencilState* test = ctx.special && compares ? &st : nullptr;
    // Replace and Zero with every bit written set one value over a run.
    const bool fills = (st.pass == StencilOp::Replace || st.pass == StencilOp::Zero) && st.writeMask == 255;
    const uint8_t fillValue = st.pass == StencilOp::Replace ? st.ref : 0;
    auto stencilRow = [&](int y) { return ctx.special ? m_target.stencil().row(y) + px0 : nullptr; };
    if (s.white()) {
        Color32 solid = shade(kWhite, color, tinted, ctx.gray);
        if (ctx.tone) ToneRun(&solid, 1, ctx.tone);
        if (solid.a == 0) return true;
        const bool writes = ctx.special && st.pass != StencilOp::Keep;
        for (int y = py0; y < py1; ++y) {
            Color32* out = pixels + static_cast<size_t>(y) * tw + px0;
            uint8_t* stencil = stencilRow(y);
            forPassingRuns(stencil, px1 - px0, test, [&](int i, int k) {
                if (ctx.colorWrite) span::blendSolid(out + i, solid, k);
                if (writes && fills) std::fill(stencil + i, stencil + i + k, fillValue);
                else if (writes)
                    for (int j = i; j < i + k; ++j) stencil[j] = st.apply(stencil[j]);
            });
        }
        return true;
    }

    // Texel coordinates (texel centres at integers) as linear functions of the pixel index.
    const float fxA = xA / 16.f, fxB = xB / 16.f, fyA = yA / 16.f, fyB = yB / 16.f;
    const float dtx = (uB - uA) / (fxB - fxA) * s.width(), dty = (vB - vA) / (fyB - fyA) * s.height();
    const float tx0 = (uA + (px0 + 0.5f - fxA) * (uB - uA) / (fxB - fxA)) * s.width() - 0.5f;
    const float ty0 = (vA + (py0 + 0.5f - fyA) * (vB - vA) / (fyB - fyA)) * s.height() - 0.5f;
    // One texel per pixel on texel centres: bilinear equals point sampling.
    const bool aligned = std::fabs(std::fabs(dtx) - 1) < 1e-4f && std::fabs(std::fabs(dty) - 1) < 1e-4f &&
                         std::fabs(tx0 - std::round(tx0)) < 1e-3f && std::fabs(ty0 - std::round(ty0)) < 1e-3f;
    const bool point = !s.bilinear() || aligned;
    // Texel columns of every pixel column, wrapped once per rectangle.
    // Point sampling picks the texel containing the sample: floor(t + 0.5) in texel-centre units.
    const int64_t bias = point ? 32768 : 0;
    const int64_t fdx = TextureSampler::toFixed(dtx);
    const int n = px1 - px0;
    m_columns.resize(static_cast<size_t>(n));
    int64_t fx = TextureSampler::toFixed(tx0) + bias;
    int colMin = s.width(), colMax = 0;
    for (span::Column& col : m_columns) {
        col.set(s.wrapX(fx >> 16), s.wrapX((fx >> 16) + 1), static_cast<uint32_t>(fx >> 8) & 0xFF);
        colMin = std::min({colMin, col.x0, col.x1});
        colMax = std::max({colMax, col.x0, col.x1});
        fx += fdx;
    }
    const bool plain = !tinted && !ctx.gray && !ctx.tone;
    // When there are not many more texel columns than pixels, the vertical mix and the tint are
    // done once per texel column into a row buffer; each pixel then mixes two buffer entries.
    const int cells = colMax - colMin + 1;
    const bool rowMix = (!point || !plain) && cells <= 2 * n + 2;
    if (rowMix)
        for (span::Column& col : m_columns) col.x0 -= colMin, col.x1 -= colMin;
    // Texels one after another, untouched: a straight copy of each texture row.
    bool blit = point && plain;
    for (int i = 0; blit && i < n; ++i) blit = m_columns[i].x0 == m_columns[0].x0 + i;
    m_row.resize(static_cast<size_t>(rowMix ? cells : n));
    const span::Column* cols = m_columns.data();
    Color32* mixed = m_row.data();
    for (int y = py0; y < py1; ++y) {
        Color32* out = pixels + static_cast<size_t>(y) * tw + px0;
        const int64_t fy = TextureSampler::toFixed(ty0 + (y - py0) * dty) + bias;
        const Color32* r0 = s.row(s.wrapY(fy >> 16));
        const Color32* r1 = s.row(s.wrapY((fy >> 16) + 1));
        const uint32_t wy = point ? 0 : static_cast<uint32_t>(fy >> 8) & 0xFF;
        if (rowMix) {
            span::lerpRows(mixed, r0 + colMin, r1 + colMin, cells, wy);
            if (tinted) span::tint(mixed, cells, color);
            if (ctx.gray) GrayRun(mixed, cells);
            if (ctx.tone) ToneRun(mixed, cells, ctx.tone);
            forPassingRuns(stencilRow(y), n, test, [&](int i, int k) {
                if (point) span::blendGathered(out + i, mixed, cols + i, k);
                else span::blendMixed(out + i, mixed, cols + i, k);
            });
        } else if (blit) {
            forPassingRuns(stencilRow(y), n, test, [&](int i, int k) { span::blend(out + i, r0 + cols[i].x0, k); });
        } else if (plain && point) {
            forPassingRuns(stencilRow(y), n, test, [&](int i, int k) { span::blendGathered(out + i, r0, cols + i, k); });
        } else {
            for (int i = 0; i < n; ++i) {
                const span::Column& c = cols[i];
                const Color32 t =
                    point ? r0[c.x0] : TextureSampler::Bilinear(r0[c.x0], r0[c.x1], r1[c.x0], r1[c.x1], c.w[0], wy);
                mixed[i] = shade(t, color, tinted, ctx.gray);
            }
            if (ctx.tone) ToneRun(mixed, n, ctx.tone);
            forPassingRuns(stencilRow(y), n, test, [&](int i, int k) { span::blend(out + i, mixed + i, k); });
        }
    }
    return true;
}

void Rasterizer::triangle(const Context& ctx, const ScreenVertex& a, const ScreenVertex& b0, const ScreenVertex& c0) {
    if (!a.valid || !b0.valid || !c0.valid) return;
    const ScreenVertex* b = &b0;
    const ScreenVertex* c = &c0;
    int64_t area = (b->x - a.x) * (c->y - a.y) - (b->y - a.y) * (c->x - a.x);
    if (area == 0) return;
    if (area < 0) std::swap(b, c), area = -area;

    const Bounds& box = ctx.box;
    const int64_t minX = std::min({a.x, b->x, c->x}), maxX = std::max({a.x, b->x, c->x});
    const int64_t minY = std::min({a.y, b->y, c->y}), maxY = std::max({a.y, b->y, c->y});
    const int px0 = std::max(box.x0, firstPixel(minX));
    const int px1 = static_cast<int>(std::min<int64_t>(box.x1, floorDiv(maxX - 8, 16) + 1));
    const int py0 = std::max(box.y0, firstPixel(minY));
    const int py1 = static_cast<int>(std::min<int64_t>(box.y1, floorDiv(maxY - 8, 16) + 1));
    if (px0 >= px1 || py0 >= py1) return;

    // Edge functions, positive inside; pixels on an edge count for top and left edges only.
    const int64_t cx = int64_t{px0} * 16 + 8, cy = int64_t{py0} * 16 + 8;
    auto edge = [&](const ScreenVertex& p, const ScreenVertex& q) {
        const int64_t dx = q.x - p.x, dy = q.y - p.y;
        const int64_t bias = (dy < 0 || (dy == 0 && dx > 0)) ? 0 : -1;
        return Edge{dx * (cy - p.y) - dy * (cx - p.x) + bias, -dy * 16, dx * 16};
    };
    Edge e[3] = {edge(*b, *c), edge(*c, a), edge(a, *b)};

    // Attribute planes in pixel units.
    const float x0 = a.x / 16.f, y0 = a.y / 16.f;
    const float x1 = b->x / 16.f - x0, y1 = b->y / 16.f - y0, x2 = c->x / 16.f - x0, y2 = c->y / 16.f - y0;
    const float det = x1 * y2 - x2 * y1;
    auto plane = [&](float v0, float v1, float v2) {
        const float d1 = v1 - v0, d2 = v2 - v0;
        return Plane{v0, (d1 * y2 - d2 * y1) / det, (d2 * x1 - d1 * x2) / det, x0, y0};
    };
    const Plane pu = plane(a.u, b->u, c->u), pv = plane(a.v, b->v, c->v);
    const Plane pr = plane(a.color.r, b->color.r, c->color.r), pg = plane(a.color.g, b->color.g, c->color.g);
    const Plane pb = plane(a.color.b, b->color.b, c->color.b), pa = plane(a.color.a, b->color.a, c->color.a);
    const TextureSampler& s = ctx.sampler;
    const bool white = s.white();

    // One colour on every corner: the planes are flat and white leaves the texel as it is.
    const bool flat = a.color == b->color && a.color == c->color;
    const bool tinted = !flat || !(a.color == kWhite);

    const int tw = m_target.width();
    const int64_t last = px1 - px0 - 1;
    m_row.resize(static_cast<size_t>(px1 - px0));
    m_taps.resize(white || !s.bilinear() ? 0 : static_cast<size_t>(px1 - px0));
    Color32* shaded = m_row.data();
    for (int y = py0; y < py1; ++y) {
        int64_t k0 = 0, k1 = last;
        for (Edge& ed : e) {
            if (ed.stepX > 0) k0 = std::max(k0, ceilDiv(-ed.w, ed.stepX));
            else if (ed.stepX < 0) k1 = std::min(k1, floorDiv(ed.w, -ed.stepX));
            else if (ed.w < 0) k1 = -1;
        }
        for (Edge& ed : e) ed.w += ed.stepY;
        if (k0 > k1) continue;
        const float fx = px0 + k0 + 0.5f, fy = y + 0.5f;
        const float u = pu.at(fx, fy), v = pv.at(fx, fy);
        const int count = static_cast<int>(k1 - k0 + 1);
        // Texels of the run, then its colour.
        if (white) {
            std::fill(shaded, shaded + count, kWhite);
        } else if (s.bilinear()) {
            bilinearRun(s, u, v, pu.dx, pv.dx, count, shaded, m_taps.data());
        } else {
            float su = u, sv = v;
            for (int k = 0; k < count; ++k, su += pu.dx, sv += pv.dx) shaded[k] = s.sample(su, sv);
        }
        if (flat && !ctx.gray) {
            if (tinted) span::tint(shaded, count, a.color);
        } else if (flat) {
            for (int k = 0; k < count; ++k) shaded[k] = shade(shaded[k], a.color, tinted, true);
        } else {
            float r = pr.at(fx, fy), g = pg.at(fx, fy), bl = pb.at(fx, fy), al = pa.at(fx, fy);
            for (int k = 0; k < count; ++k, r += pr.dx, g += pg.dx, bl += pb.dx, al += pa.dx)
                shaded[k] = shade(shaded[k], {to8(r), to8(g), to8(bl), to8(al)}, true, ctx.gray);
        }
        if (ctx.tone) ToneRun(shaded, count, ctx.tone);
        Color32* dst = m_target.pixels() + static_cast<size_t>(y) * tw + px0 + k0;
        if (ctx.special)
            ShadeEffectRun({dst, m_target.stencil().row(y) + px0 + k0, shaded, count, u, v, pu.dx, pv.dx}, ctx.effect,
                           ctx.stencil, ctx.colorWrite, s);
        else
            span::blend(dst, shaded, count);
    }
}

} // namespace kelp
