/*
 * Draws small shapes into a small render target and reads the pixels back, comparing them with
 * coverage, blend and sampling results worked out by hand or by a second calculation. Two routes
 * through the rasterizer are compared in several tests: quads that can be filled as rectangles,
 * and the same corners indexed so that they go through the triangle route. Helpers build the
 * vertices and a cleared 16 by 16 target, and a state object passes clip, texture, transform and
 * gray flag to a draw call. The state holds texture and transform as plain pointers, so what they
 * point to must outlive the draw. Random cases use fixed seeds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "engine/render/Rasterizer.h"
#include "engine/render/TextureSampler.h"

using namespace kelp;

namespace {

constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kWhite{255, 255, 255, 255};

// The default white leaves a sampled texel unchanged, so texture tests can compare with the texels
// directly.
UIVertex vert(float x, float y, float u = 0, float v = 0, Color32 c = kWhite) {
    UIVertex v0;
    v0.position = {x, y, 0};
    v0.uv0 = {u, v};
    v0.color = c;
    return v0;
}

// Screen-space quad, top-left first, uv (0,1) at the top-left.
std::vector<UIVertex> quad(float x0, float y0, float x1, float y1, Color32 c = kWhite, float uMax = 1) {
    // Corners run top-left, top-right, bottom-right, bottom-left, and the index lists in the tests
    // depend on that order. A uMax of 2 lays the texture across the quad twice when it repeats.
    return {vert(x0, y0, 0, 1, c), vert(x1, y0, uMax, 1, c), vert(x1, y1, uMax, 0, c), vert(x0, y1, 0, 0, c)};
}

// The rasterizer is built from the target, so the target must stay declared first: members are
// initialised in declaration order.
struct Fixture {
    RenderTarget target{16, 16};
    Rasterizer raster{target};
    Fixture() { target.clear(kBlack); }
    // Counts the pixels that differ from the given colour. With the clear colour this gives the
    // number of pixels touched, so it also catches stray pixels that spot checks would miss.
    int countNot(Color32 c) const {
        int n = 0;
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x) n += !(target.pixel(x, y) == c);
        return n;
    }
};

} // namespace

// A pixel belongs to the rectangle when its centre is at or after the left or top edge and before
// the right or bottom edge. From 1.5 to 4.5 the centres 1.5, 2.5 and 3.5 count and 4.5 does not,
// giving pixels 1 to 3. From 1.6 to 3.4 only the centre 2.5 is inside, giving row 2 alone.
TEST(Rasterizer, RectangleCoverageFollowsPixelCentres) {
    struct Case {
        float x0, y0, x1, y1;
        int px0, py0, px1, py1; // expected pixels, exclusive end
    } cases[] = {
        {1, 1, 3, 3, 1, 1, 3, 3},
        {1.5f, 1.5f, 4.5f, 3.5f, 1, 1, 4, 3},
        {1.4f, 1.6f, 4.6f, 3.4f, 1, 2, 5, 3},
        {-5, -5, 2, 2, 0, 0, 2, 2},
        {14, 14, 40, 40, 14, 14, 16, 16},
    };
    for (const Case& c : cases) {
        // The rectangle path and the triangle path (indices that are not a quad) agree.
        for (int path = 0; path < 2; ++path) {
            // A fresh target for each route, so pixels drawn by the first cannot hide a gap left
            // by the second.
            Fixture f;
            auto q = quad(c.x0, c.y0, c.x1, c.y1);
            const std::vector<uint32_t> idx = path == 0 ? std::vector<uint32_t>{0, 1, 2, 2, 3, 0}
                                                        : std::vector<uint32_t>{0, 1, 3, 1, 2, 3};
            f.raster.drawTriangles(q, idx, {});
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    // The expected ends are exclusive and already cut to the target: the case from
                    // 14 to 40 stops at 16.
                    const bool in = x >= c.px0 && x < c.px1 && y >= c.py0 && y < c.py1;
                    EXPECT_EQ(f.target.pixel(x, y), in ? kWhite : kBlack)
                        << "path " << path << " rect " << c.x0 << "," << c.y0 << " pixel " << x << "," << y;
                }
        }
    }
}

TEST(Rasterizer, TriangleCoverageAndSharedEdgesDrawOnce) {
    Fixture f;
    std::vector<UIVertex> t = {vert(0, 0), vert(8, 0), vert(0, 8)};
    // Row 0 holds 7 centres before the slanted edge, row 1 holds 6, and so on down to 1 in row 6:
    // 28 in total. Pixel (7, 0) has its centre at (7.5, 0.5), exactly on that edge, and stays
    // black.
    f.raster.drawTriangles(t, std::vector<uint32_t>{0, 1, 2}, {});
    EXPECT_EQ(f.countNot(kBlack), 28); // centres with x + y + 1 < 8; the hypotenuse is a bottom-right edge
    EXPECT_EQ(f.target.pixel(6, 0), kWhite);
    EXPECT_EQ(f.target.pixel(7, 0), kBlack);
    EXPECT_EQ(f.target.pixel(0, 6), kWhite);

    // A square cut along its diagonal, half transparent: every pixel blended exactly once.
    Fixture g;
    // Half-transparent white over black gives 128. A second blend on the same pixel would give
    // about 192, so a shared edge drawn twice shows up in the colour.
    const Color32 half{255, 255, 255, 128};
    // The far edges at 10.3 and 9.7 lie past the centre 9.5 but before 10.5, so pixels 2 to 9 are
    // covered on both axes: 8 by 8, or 64.
    std::vector<UIVertex> sq = {vert(2, 2, 0, 0, half), vert(10.3f, 2, 0, 0, half), vert(10.3f, 9.7f, 0, 0, half),
                                vert(2, 9.7f, 0, 0, half)};
    g.raster.drawTriangles(sq, std::vector<uint32_t>{0, 1, 3, 1, 2, 3}, {});
    for (int y = 2; y < 10; ++y)
        for (int x = 2; x < 10; ++x) EXPECT_EQ(g.target.pixel(x, y), (Color32{128, 128, 128, 255})) << x << "," << y;
    EXPECT_EQ(g.countNot(kBlack), 64);

    // Random quads in 1/16 pixels cut along a diagonal, half transparent: no pixel blended twice,
    // every centre strictly inside a triangle drawn, none drawn outside both.
    std::mt19937 rng(99);
    // Yields -48 to 303 sixteenths, which is -3 to just under 19 pixels, so shapes also hang over
    // the target's edges. Sixteenths are exact in a float, so the integer check below describes
    // the very same corners.
    auto coord = [&] { return static_cast<int64_t>(rng() % (16 * 22)) - 48; };
    for (int round = 0; round < 300; ++round) {
        int64_t p[4][2];
        for (auto& q : p) q[0] = coord(), q[1] = coord();
        // Corners 1 and 3 on opposite sides of the diagonal, so the triangles do not overlap.
        auto across = [&](int k) { return (p[2][0] - p[0][0]) * (p[k][1] - p[0][1]) - (p[2][1] - p[0][1]) * (p[k][0] - p[0][0]); };
        // Strict signs also drop rounds where a corner lies on the diagonal, which would make one
        // of the triangles empty.
        if (!((across(1) > 0 && across(3) < 0) || (across(1) < 0 && across(3) > 0))) continue;
        Fixture h;
        std::vector<UIVertex> v;
        for (auto& q : p) v.push_back(vert(q[0] / 16.f, q[1] / 16.f, 0, 0, half));
        // Both triangles share the diagonal from corner 0 to corner 2; the centres on it are the
        // ones at risk of being blended twice or left out.
        h.raster.drawTriangles(v, std::vector<uint32_t>{0, 1, 2, 0, 2, 3}, {});
        // Edge functions of triangle (i, j, k) at a centre, signed so the inside is positive.
        auto side = [&](int i, int j, int k, int64_t cx, int64_t cy, bool strict) {
            auto cross = [&](int m, int n, int64_t x, int64_t y) {
                return (p[n][0] - p[m][0]) * (y - p[m][1]) - (p[n][1] - p[m][1]) * (x - p[m][0]);
            };
            const int64_t area = cross(i, j, p[k][0], p[k][1]);
            if (area == 0) return false;
            const int64_t s = area > 0 ? 1 : -1;
            const int64_t e[3] = {s * cross(i, j, cx, cy), s * cross(j, k, cx, cy), s * cross(k, i, cx, cy)};
            for (int64_t x : e)
                if (strict ? x <= 0 : x < 0) return false;
            return true;
        };
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // The pixel centre in sixteenths: pixel 3 gives 56, which is 3.5 pixels. All the
                // edge arithmetic therefore stays in whole numbers.
                const int64_t cx = x * 16 + 8, cy = y * 16 + 8;
                const Color32 got = h.target.pixel(x, y);
                const bool inside = side(0, 1, 2, cx, cy, true) || side(0, 2, 3, cx, cy, true);
                const bool touches = side(0, 1, 2, cx, cy, false) || side(0, 2, 3, cx, cy, false);
                // A drawn pixel must show exactly one blend. A pixel strictly inside must be
                // drawn, and one that touches neither triangle must not be. A centre lying on an
                // edge may go either way, but still must not be blended twice.
                if (!(got == kBlack)) ASSERT_EQ(got, (Color32{128, 128, 128, 255})) << round << ": " << x << "," << y;
                if (inside) ASSERT_FALSE(got == kBlack) << round << ": " << x << "," << y;
                if (!touches) ASSERT_EQ(got, kBlack) << round << ": " << x << "," << y;
            }
    }
}

// Colour is source times alpha plus destination times the rest, and alpha is source alpha plus
// destination alpha times the rest. In the last row alpha 51 is one fifth: red is 250 / 5 + 10 * 4
// / 5 = 58 and alpha is 51 + 80 = 131. Over a clear destination the colour is stored already
// scaled by alpha: 255 becomes 128.
TEST(Rasterizer, BlendsStraightAlphaSourceOver) {
    struct Case {
        Color32 dst, src, out;
    } cases[] = {
        {{100, 150, 200, 255}, {200, 100, 50, 128}, {150, 125, 125, 255}},
        {{100, 150, 200, 255}, {200, 100, 50, 255}, {200, 100, 50, 255}},
        {{100, 150, 200, 255}, {200, 100, 50, 0}, {100, 150, 200, 255}},
        {{0, 0, 0, 0}, {255, 0, 0, 128}, {128, 0, 0, 128}},
        {{10, 20, 30, 100}, {250, 250, 250, 51}, {58, 66, 74, 131}},
    };
    for (const Case& c : cases) {
        for (int path = 0; path < 2; ++path) {
            Fixture f;
            f.target.clear(c.dst);
            auto q = quad(0, 0, 4, 4, c.src);
            // The two routes must agree to the exact value here, with no tolerance.
            if (path == 0) f.raster.drawQuads(q, {});
            else f.raster.drawTriangles(q, std::vector<uint32_t>{0, 1, 3, 1, 2, 3}, {});
            EXPECT_EQ(f.target.pixel(1, 1), c.out) << "path " << path << " src alpha " << int(c.src.a);
        }
    }
}

TEST(Rasterizer, ClipRectangleLimitsDrawing) {
    // The values are x, y, width and height, so the first covers columns 2 to 5 and rows 3 to 7.
    // The others start left of and above the target, run past its far corner, have no width, or
    // lie wholly outside it; the last two must draw nothing.
    const IntRect clips[] = {{2, 3, 4, 5}, {-4, -4, 6, 6}, {12, 10, 100, 100}, {5, 5, 0, 3}, {20, 20, 4, 4}};
    for (const IntRect& clip : clips) {
        Fixture f;
        RasterState st;
        st.clip = clip;
        f.raster.drawQuads(quad(-10, -10, 30, 30), st);
        // The quad has already filled the clip. This triangle, cut off along x + y = 20, paints
        // white over white there, so what it adds to the test is that the triangle route leaves
        // the pixels outside the clip alone.
        std::vector<UIVertex> tri = {vert(-20, -20), vert(40, -20), vert(-20, 40)};
        f.raster.drawTriangles(tri, std::vector<uint32_t>{0, 1, 2}, st);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const bool in = x >= clip.x && x < clip.x + clip.width && y >= clip.y && y < clip.y + clip.height;
                EXPECT_EQ(f.target.pixel(x, y), in ? kWhite : kBlack) << x << "," << y;
            }
    }
}

TEST(Rasterizer, SamplesTexturesPointBilinearAndRepeat) {
    auto tex = makeRef<Texture>(2, 1, std::vector<Color32>{{0, 0, 0, 255}, {255, 255, 255, 255}});
    RasterState st;
    st.texture = tex.get();

    Fixture f;
    // The pixel centres fall at u = 0.125, 0.375, 0.625 and 0.875. Measured between the two texel
    // centres that is -0.25, 0.25, 0.75 and 1.25, so the ends clamp to 0 and 255 and the middle
    // ones give about 64 and 191.
    f.raster.drawQuads(quad(0, 0, 4, 1), st); // bilinear, clamp
    EXPECT_EQ(f.target.pixel(0, 0).r, 0);
    EXPECT_NEAR(f.target.pixel(1, 0).r, 64, 1);
    EXPECT_NEAR(f.target.pixel(2, 0).r, 191, 1);
    EXPECT_EQ(f.target.pixel(3, 0).r, 255);
    // Same through the triangle path (a gradient colour of white to white keeps the texel).
    Fixture t;
    t.raster.drawTriangles(quad(0, 0, 4, 1), std::vector<uint32_t>{0, 1, 3, 1, 2, 3}, st);
    for (int x = 0; x < 4; ++x) EXPECT_NEAR(t.target.pixel(x, 0).r, f.target.pixel(x, 0).r, 1) << x;

    // The state refers to the texture object, so changing the mode on the texture takes effect at
    // the next draw with the same state.
    tex->filterMode = FilterMode::Point;
    Fixture p;
    p.raster.drawQuads(quad(0, 0, 4, 1), st);
    EXPECT_EQ(p.target.pixel(1, 0).r, 0);
    EXPECT_EQ(p.target.pixel(2, 0).r, 255);

    tex->wrapMode = WrapMode::Repeat;
    Fixture r;
    // With u running to 2 the centres are at 0.25, 0.75, 1.25 and 1.75, which wrap to 0.25 and
    // 0.75 twice: black, white, black, white.
    r.raster.drawQuads(quad(0, 0, 4, 1, kWhite, 2), st);
    EXPECT_EQ(r.target.pixel(0, 0).r, 0);
    EXPECT_EQ(r.target.pixel(1, 0).r, 255);
    EXPECT_EQ(r.target.pixel(2, 0).r, 0);
    EXPECT_EQ(r.target.pixel(3, 0).r, 255);

    // Texture row 0 is the bottom: v = 1 (quad top) shows the last row.
    auto tall = makeRef<Texture>(1, 2, std::vector<Color32>{{255, 0, 0, 255}, {0, 0, 255, 255}});
    tall->filterMode = FilterMode::Point;
    st.texture = tall.get();
    Fixture v;
    // Screen row 0 has its centre at v = 0.75, which picks the second texel, blue; row 1 is at
    // 0.25 and picks red.
    v.raster.drawQuads(quad(0, 0, 2, 2), st);
    EXPECT_EQ(v.target.pixel(0, 0), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(v.target.pixel(0, 1), (Color32{255, 0, 0, 255}));
}

// A rotated, scaled quad whose uv runs past the texture on every side: each drawn pixel is the
// sampler's bilinear sample at the pixel centre, inside the texture and on its wrapped edges.
TEST(Rasterizer, RotatedTrianglesSampleAsTheSampler) {
    std::mt19937 rng(5);
    std::vector<Color32> texels(64);
    for (Color32& c : texels) c = {uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), 255};
    auto tex = makeRef<Texture>(8, 8, texels);
    // Screen = o + u eu + v ev, for uv from -0.25 to 1.25.
    const Vector2 o{9, 1}, eu{10, 6}, ev{-6, 10};
    auto corner = [&](float u, float v) { return vert(o.x + u * eu.x + v * ev.x, o.y + u * eu.y + v * ev.y, u, v); };
    const std::vector<UIVertex> q = {corner(-0.25f, -0.25f), corner(1.25f, -0.25f), corner(1.25f, 1.25f),
                                     corner(-0.25f, 1.25f)};
    for (WrapMode wrap : {WrapMode::Clamp, WrapMode::Repeat}) {
        tex->wrapMode = wrap;
        RenderTarget target(24, 24);
        // The texels are opaque, so alpha 0 marks a pixel that was not drawn and lets the loop
        // below skip it.
        target.clear({0, 0, 0, 0});
        Rasterizer raster(target);
        RasterState st;
        st.texture = tex.get();
        raster.drawTriangles(q, std::vector<uint32_t>{0, 1, 2, 2, 3, 0}, st);
        const TextureSampler sampler(tex.get());
        // Inverts the 2 by 2 mapping from uv to screen to recover the uv at a pixel centre. The
        // determinant is 100 + 36 = 136; an offset of (10, 6) from the origin gives u = 136 / 136
        // = 1 and v = 0, the end of the first axis.
        const double det = eu.x * ev.y - ev.x * eu.y;
        int drawn = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                const Color32 got = target.pixel(x, y);
                if (got.a == 0) continue;
                ++drawn;
                const double px = x + 0.5 - o.x, py = y + 0.5 - o.y;
                const Color32 want = sampler.sample(static_cast<float>((px * ev.y - ev.x * py) / det),
                                                    static_cast<float>((eu.x * py - eu.y * px) / det));
                // Two levels are allowed between the rasterizer's result and a direct sample at
                // the recomputed uv.
                ASSERT_NEAR(got.r, want.r, 2) << x << "," << y;
                ASSERT_NEAR(got.g, want.g, 2) << x << "," << y;
                ASSERT_NEAR(got.b, want.b, 2) << x << "," << y;
            }
        // Guards against a pass in which hardly anything was drawn and compared. The quad covers
        // 1.5 * 1.5 * 136 = 306 pixels, less the two corners that stick out past the top and left
        // edges.
        EXPECT_GT(drawn, 250);
    }
}

TEST(Rasterizer, TintGrayAndVertexColourGradient) {
    Fixture f;
    RasterState gray;
    gray.gray = true;
    f.raster.drawQuads(quad(0, 0, 2, 2, {255, 0, 0, 255}), gray);
    // Full red turns into 77, about 0.3 of 255, in all three channels, and alpha is kept.
    EXPECT_EQ(f.target.pixel(0, 0), (Color32{77, 77, 77, 255}));

    Fixture g;
    std::vector<UIVertex> q = {vert(0, 0, 0, 0, kBlack), vert(16, 0, 0, 0, kWhite), vert(16, 1, 0, 0, kWhite),
                               vert(0, 1, 0, 0, kBlack)};
    g.raster.drawQuads(q, {});
    // A strict rise from column to column rules out flat steps. The end values are 255 * 0.5 / 16,
    // near 8, and 255 * 15.5 / 16, near 247.
    for (int x = 1; x < 16; ++x) EXPECT_GT(g.target.pixel(x, 0).r, g.target.pixel(x - 1, 0).r) << x;
    EXPECT_NEAR(g.target.pixel(0, 0).r, 8, 1);   // 0.5 / 16 of the way
    EXPECT_NEAR(g.target.pixel(15, 0).r, 247, 1);
}

TEST(Rasterizer, TransformMapsUiSpaceToScreen) {
    Fixture f;
    const Matrix4x4 m = f.target.uiToScreenMatrix();
    RasterState st;
    st.transform = &m;
    // A UI quad along the bottom edge (y up): top at y = 2, bottom at y = 0.
    f.raster.drawQuads(quad(0, 2, 3, 0), st);
    EXPECT_EQ(f.target.pixel(0, 15), kWhite);
    EXPECT_EQ(f.target.pixel(2, 14), kWhite);
    EXPECT_EQ(f.target.pixel(0, 13), kBlack);
    EXPECT_EQ(f.countNot(kBlack), 6);
    EXPECT_EQ(f.target.UiToScreen({3, 2}), (Vector2{3, 14}));
}

TEST(Rasterizer, DegenerateAndInvalidInputDrawsNothing) {
    Fixture f;
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Each group of three is one triangle that must be dropped whole. Two ordinary corners next to
    // a NaN or infinite one must not leave a partial shape behind.
    std::vector<UIVertex> v = {vert(1, 1), vert(5, 5), vert(9, 9),          // collinear
                               vert(2, 2), vert(2, 2), vert(2, 2),          // a point
                               vert(nan, 0), vert(8, 0), vert(0, 8),        // NaN
                               vert(inf, 0), vert(8, 0), vert(0, 8),        // infinite
                               vert(-3e9f, 0), vert(3e9f, 0), vert(0, 3e9f)}; // beyond range
    std::vector<uint32_t> idx;
    // Uses the vertices in order, so the index triples match the rows above. There are 15
    // vertices, so 99 in the next triple is out of range, and the final 7 has no partners.
    for (uint32_t i = 0; i < v.size(); ++i) idx.push_back(i);
    idx.insert(idx.end(), {0, 99, 2, 7}); // out of range index, and a dangling partial triangle
    f.raster.drawTriangles(v, idx, {});
    f.raster.drawQuads(quad(3, 3, 3, 9), {});   // zero width
    // Rows are taken by their centres, and the first candidate at 3.5 lies below the bottom edge
    // at 3.01.
    f.raster.drawQuads(quad(3, 3, 9, 3.01f), {}); // no pixel centre inside
    EXPECT_EQ(f.countNot(kBlack), 0);
}

TEST(Rasterizer, FuzzNeverWritesOutsideTheClip) {
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> pos(-40, 60), uv(-2, 3);
    std::uniform_int_distribution<int> byte(0, 255);
    auto tex = makeRef<Texture>(3, 5);
    for (int i = 0; i < 15; ++i) tex->pixels()[i] = {uint8_t(byte(rng)), 9, 9, uint8_t(byte(rng))};
    for (int round = 0; round < 200; ++round) {
        // Sizes run from 7 by 5 to 19 by 15. The different periods used for size, texture, modes
        // and clip spread their combinations over the rounds.
        RenderTarget target(7 + round % 13, 5 + round % 11);
        target.clear(kBlack);
        Rasterizer raster(target);
        RasterState st;
        st.texture = round % 3 ? tex.get() : nullptr;
        tex->wrapMode = round % 2 ? WrapMode::Repeat : WrapMode::Clamp;
        tex->filterMode = round % 5 ? FilterMode::Bilinear : FilterMode::Point;
        // The left edge runs from -1 to 2 and the top from 0 to 2, so some clips hang over the
        // left side while the right and bottom ends, at most 6 and 5, fit in the smallest target.
        const IntRect clip{round % 4 - 1, round % 3, 4, 3};
        st.clip = clip;
        std::vector<UIVertex> v;
        for (int i = 0; i < 24; ++i)
            v.push_back(vert(pos(rng), pos(rng), uv(rng), uv(rng),
                             {uint8_t(byte(rng)), uint8_t(byte(rng)), uint8_t(byte(rng)), uint8_t(byte(rng))}));
        // Some axis-aligned quads for the rectangle path.
        auto q = quad(pos(rng), pos(rng), pos(rng), pos(rng), {200, 100, 50, uint8_t(byte(rng))}, uv(rng));
        v.insert(v.end(), q.begin(), q.end());
        std::vector<uint32_t> idx;
        // There are 24 + 4 = 28 vertices, so the values 28 and 29 are out of range and mix invalid
        // triangles in with valid ones.
        for (int i = 0; i < 30; ++i) idx.push_back(static_cast<uint32_t>(byte(rng) % 30));
        raster.drawTriangles(v, idx, st);
        raster.drawQuads(v, st);
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x)
                if (!(x >= clip.x && x < clip.x + clip.width && y >= clip.y && y < clip.y + clip.height))
                    ASSERT_EQ(target.pixel(x, y), kBlack) << round << ": " << x << "," << y;
    }
}
