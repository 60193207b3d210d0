// Rasteriser speed: one 1280x720 UI frame with 300 textured quads (a scaled full-screen
// background, 199 icons at native size, 100 scaled panels) and 2,000 glyph quads, all blended.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/render/Rasterizer.h"
#include "engine/text/TextGenerator.h"
#include "engine/world/Engine.h"

using namespace kelp;

namespace {

// Noise colours; with `cell`, the texture is a grid of round icons: opaque discs with soft edges
// on transparent corners. Without, it is opaque.
Ref<Texture> noiseTexture(int w, int h, uint32_t seed, int cell = 0) {
    std::mt19937 rng(seed);
    auto t = makeRef<Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t a = 255;
            if (cell) {
                const float dx = x % cell - cell / 2 + 0.5f, dy = y % cell - cell / 2 + 0.5f;
                const float edge = cell / 2.f - std::sqrt(dx * dx + dy * dy);
                a = static_cast<uint8_t>(std::clamp(edge * 128.f, 0.f, 255.f));
            }
            t->pixels()[y * w + x] = {uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), a};
        }
    return t;
}

void addQuad(std::vector<UIVertex>& out, float x0, float y0, float x1, float y1, Vector4 uv, Color32 c) {
    UIVertex v;
    v.color = c;
    v.position = {x0, y0, 0}, v.uv0 = {uv.x, uv.w}, out.push_back(v);
    v.position = {x1, y0, 0}, v.uv0 = {uv.z, uv.w}, out.push_back(v);
    v.position = {x1, y1, 0}, v.uv0 = {uv.z, uv.y}, out.push_back(v);
    v.position = {x0, y1, 0}, v.uv0 = {uv.x, uv.y}, out.push_back(v);
}

struct Frame {
    RenderTarget target{1280, 720};
    Ref<Texture> background = noiseTexture(512, 288, 1);
    Ref<Texture> atlas = noiseTexture(512, 512, 2, 64);
    std::vector<UIVertex> bg, sprites, glyphs;
    Font* font = Font::Default();

    Frame() {
        addQuad(bg, 0, 0, 1280, 720, {0, 0, 1, 1}, {255, 255, 255, 255});
        std::mt19937 rng(3);
        for (int i = 0; i < 199; ++i) {
            // 64x64 icons at native size on whole pixels: one texel per pixel.
            const float x = float(rng() % 1200), y = float(rng() % 640);
            const float u = (i % 8) * 64 / 512.f, v = (i / 8 % 8) * 64 / 512.f;
            addQuad(sprites, x, y, x + 64, y + 64, {u, v, u + 64 / 512.f, v + 64 / 512.f}, {255, 255, 255, 255});
        }
        for (int i = 0; i < 100; ++i) {
            const float x = float(rng() % 1100) + 0.3f, y = float(rng() % 660) + 0.6f;
            addQuad(sprites, x, y, x + 160, y + 48, {0.5f, 0.5f, 0.75f, 0.6f}, {255, 240, 220, 230});
        }
        // 2,000 glyphs in ten text blocks.
        TextGenerator g;
        TextGenerationSettings s;
        s.fontSize = 16;
        s.generationExtents = {400, 200};
        s.pivot = {0, 1};
        std::string text;
        for (int i = 0; i < 10; ++i) text += "Score 12345 Level up! Gold +250 ";
        for (int block = 0; block < 10; ++block) {
            g.Populate(text, s);
            const float ox = 20.f + (block % 3) * 420, oy = 20.f + (block / 3) * 170;
            int added = 0;
            for (int i = 0; i < g.characterCount() && added < 200; ++i) {
                const UIVertex* q = &g.verts()[4 * i];
                if (q[0].position == q[2].position) continue; // spaces
                for (int k = 0; k < 4; ++k) {
                    UIVertex v = q[k];
                    v.position = {ox + v.position.x, oy - v.position.y, 0}; // y up to screen y down
                    glyphs.push_back(v);
                }
                ++added;
            }
        }
    }

    // Layers: 1 background, 2 sprites, 4 glyphs (a bit mask).
    void draw(Rasterizer& r, int layers = 7) {
        target.clear();
        RasterState st;
        st.texture = background.get();
        if (layers & 1) r.drawQuads(bg, st);
        st.texture = atlas.get();
        if (layers & 2) r.drawQuads(sprites, st);
        st.texture = font->texture();
        if (layers & 4) r.drawQuads(glyphs, st);
    }
};

void BM_UiFrame1280x720(benchmark::State& state) {
    kelp::Engine world;
    Frame f;
    Rasterizer r(f.target);
    for (auto _ : state) {
        f.draw(r);
        benchmark::DoNotOptimize(f.target.pixels());
    }
    state.counters["quads"] = static_cast<double>((f.bg.size() + f.sprites.size() + f.glyphs.size()) / 4);
    state.counters["glyphs"] = static_cast<double>(f.glyphs.size() / 4);
}

// One layer at a time (over a cleared target), to see where a frame's time goes.
void BM_UiFrameLayer(benchmark::State& state) {
    kelp::Engine world;
    Frame f;
    Rasterizer r(f.target);
    for (auto _ : state) {
        f.draw(r, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(f.target.pixels());
    }
}

// Quads off the rectangle path: 200 icons turned 30 degrees, drawn as triangles.
void BM_RotatedIcons(benchmark::State& state) {
    kelp::Engine world;
    Frame f;
    Rasterizer r(f.target);
    std::vector<UIVertex> quads;
    std::mt19937 rng(4);
    const float c = std::cos(0.5236f), s = std::sin(0.5236f);
    for (int i = 0; i < 200; ++i) {
        const float x = float(rng() % 1200) + 40, y = float(rng() % 640) + 40;
        const float u = (i % 8) * 64 / 512.f, v = (i / 8 % 8) * 64 / 512.f;
        addQuad(quads, -32, -32, 32, 32, {u, v, u + 64 / 512.f, v + 64 / 512.f}, {255, 255, 255, 255});
        for (size_t k = quads.size() - 4; k < quads.size(); ++k) {
            const Vector3 p = quads[k].position;
            quads[k].position = {x + p.x * c - p.y * s, y + p.x * s + p.y * c, 0};
        }
    }
    RasterState st;
    st.texture = f.atlas.get();
    for (auto _ : state) {
        f.target.clear();
        r.drawQuads(quads, st);
        benchmark::DoNotOptimize(f.target.pixels());
    }
}

} // namespace

BENCHMARK(BM_UiFrame1280x720)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UiFrameLayer)->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RotatedIcons)->Unit(benchmark::kMillisecond);
