// Stencil state arithmetic and the outline and dissolve shading of the rasteriser.
#include <gtest/gtest.h>

#include "engine/render/Effect.h"
#include "engine/render/Pixel.h"
#include "engine/render/Rasterizer.h"

using namespace kelp;

namespace {

TEST(StencilState, CompareFunctionsAndOperations) {
    struct Case { CompareFunction comp; uint8_t ref, stored; bool passes; };
    const Case compares[] = {
        {CompareFunction::Always, 1, 0, true},   {CompareFunction::Never, 1, 1, false},
        {CompareFunction::Equal, 1, 1, true},    {CompareFunction::Equal, 1, 0, false},
        {CompareFunction::NotEqual, 1, 0, true}, {CompareFunction::Less, 1, 2, true},
        {CompareFunction::Less, 2, 2, false},    {CompareFunction::LessEqual, 2, 2, true},
        {CompareFunction::Greater, 3, 2, true},  {CompareFunction::GreaterEqual, 2, 3, false},
    };
    // The reference is the left operand: Less with reference 1 and stored 2 passes because 1 < 2,
    // and GreaterEqual with 2 and 3 fails.
    for (const Case& c : compares) {
        StencilState s;
        s.comp = c.comp, s.ref = c.ref;
        EXPECT_EQ(s.test(c.stored), c.passes) << int(c.comp) << " " << int(c.ref) << " " << int(c.stored);
    }
    struct OpCase { StencilOp op; uint8_t stored, after; };
    const OpCase ops[] = {
        {StencilOp::Keep, 7, 7}, {StencilOp::Zero, 7, 0}, {StencilOp::Replace, 7, 1},
        {StencilOp::IncrementSaturate, 255, 255}, {StencilOp::DecrementSaturate, 0, 0},
        {StencilOp::IncrementWrap, 255, 0}, {StencilOp::DecrementWrap, 0, 255}, {StencilOp::Invert, 0x0F, 0xF0},
    };
    // With reference 1, Replace turns 7 into 1. The saturating operations stay at 255 and 0, where
    // the wrapping ones go to the other end.
    for (const OpCase& c : ops) {
        StencilState s;
        s.ref = 1, s.pass = c.op;
        EXPECT_EQ(s.apply(c.stored), c.after) << int(c.op);
    }
    // The engine numbering of the effect materials.
    EXPECT_EQ(static_cast<int>(CompareFunction::Equal), 3);
    EXPECT_EQ(static_cast<int>(CompareFunction::Always), 8);
    EXPECT_EQ(static_cast<int>(StencilOp::Keep), 0);
    EXPECT_EQ(static_cast<int>(StencilOp::Replace), 2);
    StencilState masked;
    masked.pass = StencilOp::Replace, masked.ref = 0xFF, masked.writeMask = 0x0F;
    // Only the bits in writeMask change: the high half of 0x30 stays and the low half comes from
    // the reference, giving 0x3F.
    EXPECT_EQ(masked.apply(0x30), 0x3F);
    EXPECT_FALSE(StencilState{}.active());
}

// A clear sets every value, whether rows were written since the last clear or not.
TEST(StencilBuffer, ClearSetsEveryValueAfterWritesOrNone) {
    StencilBuffer b;
    b.resize(4, 3);
    auto all = [&](uint8_t v) {
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                if (b.at(x, y) != v) return false;
        return true;
    };
    EXPECT_TRUE(all(0));
    // Written through row(), not through a setter, so clear() has to notice writes made by way of
    // the returned row.
    b.row(2)[3] = 7;
    b.clear();
    EXPECT_TRUE(all(0));
    b.clear(5);
    // The second clear finds no writes since the first and must leave the same values.
    b.clear(5);
    EXPECT_TRUE(all(5));
    // A write after a clear to a value other than 0, then a clear to that same value: the written
    // row must still be reset.
    b.row(0)[0] = 1;
    b.clear(5);
    EXPECT_TRUE(all(5));
    b.clear();
    EXPECT_TRUE(all(0));
    // Shrinks, writes and grows again, so neither the old size nor the earlier write may make the
    // last clear miss a cell.
    b.resize(2, 2);
    b.row(1)[1] = 9;
    b.resize(4, 3);
    b.clear();
    EXPECT_TRUE(all(0));
}

// A 16x16 texture: an opaque white 8x8 square in the middle, transparent around it.
Ref<Texture> paddedSquare() {
    std::vector<Color32> px(256, Color32{0, 0, 0, 0});
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x) px[y * 16 + x] = {255, 255, 255, 255};
    auto t = makeRef<Texture>(16, 16, std::move(px));
    t->filterMode = FilterMode::Point;
    return t;
}

// A quad of the texture drawn at (x, y) with `scale` screen pixels per texel.
std::vector<UIVertex> quad(float x, float y, float size) {
    // The corners go round from (x, y), and `size` is the edge in pixels: 64 over 16 texels is 4
    // pixels per texel. v runs against y, from 1 at y to 0 at y + size.
    std::vector<UIVertex> v(4);
    v[0].position = {x, y, 0}, v[0].uv0 = {0, 1};
    v[1].position = {x + size, y, 0}, v[1].uv0 = {1, 1};
    v[2].position = {x + size, y + size, 0}, v[2].uv0 = {1, 0};
    v[3].position = {x, y + size, 0}, v[3].uv0 = {0, 0};
    for (auto& e : v) e.color = {255, 255, 255, 255};
    return v;
}

TEST(EffectShading, OutlineRingsTheOpaqueShapeByItsWidthInPixels) {
    RenderTarget target(64, 64);
    target.clear({0, 0, 0, 255});
    Rasterizer raster(target);
    auto tex = paddedSquare();
    Effect fx;
    fx.outline = true;
    fx.outlineWidth = 4;
    fx.outlineColor = {255, 0, 0, 255};
    RasterState state;
    state.texture = tex.get();
    state.effect = &fx;
    // Texels 4 to 11 become pixels 4 * 4 = 16 to 11 * 4 + 3 = 47. Column 12 is thus exactly the
    // outline width away and still red, while column 8 is twice as far and keeps the background.
    raster.drawQuads(quad(0, 0, 64), state); // 4 pixels per texel: the square covers 16..47
    EXPECT_EQ(target.pixel(32, 32), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(target.pixel(14, 32), (Color32{255, 0, 0, 255})); // 2 pixels out
    EXPECT_EQ(target.pixel(12, 32), (Color32{255, 0, 0, 255})); // 4 pixels out
    EXPECT_EQ(target.pixel(8, 32), (Color32{0, 0, 0, 255}));    // 8 pixels out
    EXPECT_EQ(target.pixel(49, 32), (Color32{255, 0, 0, 255}));
}

TEST(EffectShading, StencilWriteWithoutColourThenEqualTest) {
    RenderTarget target(32, 32);
    target.clear({0, 0, 0, 255});
    Rasterizer raster(target);
    RasterState write;
    write.stencil.pass = StencilOp::Replace, write.stencil.ref = 1;
    // The quad leaves its mark in the stencil only: value 1 in pixels 8 to 15 each way.
    write.colorWrite = false;
    raster.drawQuads(quad(8, 8, 8), write);
    EXPECT_EQ(target.pixel(10, 10), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(target.stencil().at(10, 10), 1);
    EXPECT_EQ(target.stencil().at(7, 10), 0);
    RasterState test;
    test.stencil.comp = CompareFunction::Equal, test.stencil.ref = 1;
    // Covers the whole target, but only pixels with a stored 1 pass. The checks take both sides of
    // the edge: 8 and 15 are drawn, 7 and 16 are not.
    raster.drawQuads(quad(0, 0, 32), test);
    EXPECT_EQ(target.pixel(8, 8), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(target.pixel(15, 15), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(target.pixel(16, 15), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(target.pixel(7, 8), (Color32{0, 0, 0, 255}));
}

TEST(EffectShading, GrayRunMatchesTheRasterizersGrayForEveryLength) {
    std::vector<Color32> px;
    // 37 is not a multiple of 4 or 8, so a loop that works in blocks has pixels left over at the
    // end. The channels step at different rates to vary the mix.
    for (int i = 0; i < 37; ++i)
        px.push_back({static_cast<uint8_t>(i * 7), static_cast<uint8_t>(255 - i * 5), static_cast<uint8_t>(i * 13 % 256),
                      static_cast<uint8_t>(i * 31 % 256)});
    // GrayRun works in place, so px keeps the input for the comparison.
    std::vector<Color32> gray = px;
    GrayRun(gray.data(), static_cast<int>(gray.size()));
    for (size_t i = 0; i < px.size(); ++i)
        EXPECT_EQ(gray[i], pixel::shade(px[i], {255, 255, 255, 255}, false, true)) << i;
}

TEST(EffectShading, DissolveNoiseStaysBelowOneAndDependsOnTheSeed) {
    const TextureSampler noise(DissolveNoiseTexture());
    float lo = 1, hi = 0;
    int differs = 0;
    for (int i = 0; i < 1000; ++i) {
        // Walks a grid of 37 columns, row by row. The last sample, i = 999, is u = 0 and v = 27 /
        // 27 = 1, so the far edge in v is covered too.
        const float u = (i % 37) / 37.f, v = (i / 37) / 27.f;
        const float n = DissolveNoise(u, v, 0.2f, noise);
        lo = std::min(lo, n), hi = std::max(hi, n);
        // Adds 1 where the two seeds disagree; more than 900 of the 1000 points must.
        differs += n != DissolveNoise(u, v, 0.7f, noise);
    }
    EXPECT_GE(lo, 0.f);
    EXPECT_LT(hi, 1.f);
    // Together with the next check this rules out noise that stays within a narrow band and would
    // still pass the bounds above.
    EXPECT_LT(lo, 0.2f);
    EXPECT_GT(hi, 0.8f);
    EXPECT_GT(differs, 900);
    // The texture tiles: its left column continues its right one.
    const Texture* t = DissolveNoiseTexture();
    // One row is sampled at both edges; a step of up to 12 out of 255 passes as continuous.
    EXPECT_NEAR(t->pixel(0, 40).r, t->pixel(t->width() - 1, 40).r, 12);
}

} // namespace
