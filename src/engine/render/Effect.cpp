/*
 * Shades runs of pixels with gray tone, dissolve, outline and stencil. ShadeEffectRun takes each
 * texel through outline, dissolve, tone, stencil and blend in that order, and drops it as soon as
 * it has no coverage or fails the stencil test. GrayRun and ToneRun apply the gray alone to a
 * whole run, with the same luma weights. The dissolve reads a noise texture, either the effect's
 * own or a shared one built on first use.
 */
#include "engine/render/Effect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Noise.h"
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include "engine/graphics/Texture.h"
#include "engine/render/Pixel.h"

namespace kelp {
namespace {

// Directions probed around a pixel for the outline: a ring of 12.
constexpr int kRing = 12;
constexpr float kRingX[kRing] = {1, 0.866f, 0.5f, 0, -0.5f, -0.866f, -1, -0.866f, -0.5f, 0, 0.5f, 0.866f};
constexpr float kRingY[kRing] = {0, 0.5f, 0.866f, 1, 0.866f, 0.5f, 0, -0.5f, -0.866f, -1, -0.866f, -0.5f};

// The weights add up to 256, so a gray input keeps its value: white gives (255 * 256 + 128) >> 8 =
// 255.
uint8_t luma(Color32 c) { return static_cast<uint8_t>((77 * c.r + 150 * c.g + 29 * c.b + 128) >> 8); }

// Luma is taken before the channels are overwritten. Example: (200, 100, 50) has luma 124, and
// with tone 128 red becomes (200 * 127 + 124 * 128) / 255 = 162.
void toneOf(Color32& c, uint32_t tone) {
    const uint32_t l = luma(c), keep = 255 - tone;
    c.r = static_cast<uint8_t>(pixel::div255(c.r * keep + l * tone));
    c.g = static_cast<uint8_t>(pixel::div255(c.g * keep + l * tone));
    c.b = static_cast<uint8_t>(pixel::div255(c.b * keep + l * tone));
}

// Highest alpha of the texels on rings of `radius` and half of it, in texels, around (u, v).
uint8_t nearbyAlpha(const TextureSampler& s, float u, float v, float radiusU, float radiusV) {
    uint8_t best = 0;
    // The half-radius ring finds thin shapes that the outer ring steps over. That makes up to 24
    // samples, cut short once an alpha of 255 is found.
    for (float f : {1.f, 0.5f})
        for (int k = 0; k < kRing; ++k) {
            best = std::max(best, s.sample(u + kRingX[k] * radiusU * f, v + kRingY[k] * radiusV * f).a);
            if (best == 255) return best;
        }
    return best;
}

} // namespace

void GrayRun(Color32* px, int n) {
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time: the weighted sum per pixel, then r = g = b = luma, alpha kept.
    const __m128i zero = _mm_setzero_si128(), weights = _mm_setr_epi16(77, 150, 29, 0, 77, 150, 29, 0);
    const __m128i half = _mm_set1_epi32(128), alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= n; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + i));
        // Each pixel becomes two 32-bit sums, 77 r + 150 g and 29 b; the zero weight drops alpha.
        // For (200, 100, 50) they are 30400 and 1450.
        const __m128i lo = _mm_madd_epi16(_mm_unpacklo_epi8(p, zero), weights);
        const __m128i hi = _mm_madd_epi16(_mm_unpackhi_epi8(p, zero), weights);
        // Adding the swapped neighbours puts the pixel's full sum in both of its lanes, 31850 in
        // the example; the shuffle below keeps one lane per pixel, in order.
        const __m128i sumLo = _mm_add_epi32(lo, _mm_shuffle_epi32(lo, _MM_SHUFFLE(2, 3, 0, 1)));
        const __m128i sumHi = _mm_add_epi32(hi, _mm_shuffle_epi32(hi, _MM_SHUFFLE(2, 3, 0, 1)));
        const __m128i sums = _mm_castps_si128(
            _mm_shuffle_ps(_mm_castsi128_ps(sumLo), _mm_castsi128_ps(sumHi), _MM_SHUFFLE(2, 0, 2, 0)));
        const __m128i l = _mm_srli_epi32(_mm_add_epi32(sums, half), 8);
        const __m128i rgb = _mm_or_si128(l, _mm_or_si128(_mm_slli_epi32(l, 8), _mm_slli_epi32(l, 16)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(px + i), _mm_or_si128(rgb, _mm_and_si128(p, alpha)));
    }
#endif
    // Takes the last pixels, or the whole run without SSE2, with the same rounding, so a pixel's
    // gray does not depend on its place in the run.
    for (; i < n; ++i) {
        const uint8_t l = luma(px[i]);
        px[i].r = px[i].g = px[i].b = l;
    }
}

void ToneRun(Color32* px, int n, uint8_t tone) {
    for (int i = 0; i < n; ++i) toneOf(px[i], tone);
}

namespace {

Ref<Texture> makeNoiseTexture() {
    constexpr int kSize = 128, kCells = 8;
    std::vector<Color32> px(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float fx = x * static_cast<float>(kCells) / kSize, fy = y * static_cast<float>(kCells) / kSize;
            // The second octave has twice the frequency and twice the period, so both repeat at
            // the texture's edge. Its half-cell shift keeps its lattice points off those of the
            // first.
            float n = 0.65f * Noise::Perlin(fx, fy, kCells) + 0.35f * Noise::Perlin(fx * 2 + 0.5f, fy * 2 + 0.5f, 2 * kCells);
            // Spread the middle-heavy sum over the whole range.
            n = std::clamp((n - 0.5f) * 1.9f + 0.5f, 0.f, 1.f);
            const auto b = static_cast<uint8_t>(n * 255 + 0.5f);
            px[static_cast<size_t>(y) * kSize + x] = {b, b, b, 255};
        }
    auto t = makeRef<Texture>(kSize, kSize, std::move(px));
    t->wrapMode = WrapMode::Repeat;
    t->setName("DissolveNoise");
    return t;
}

} // namespace

const Texture* DissolveNoiseTexture() {
    // Immutable once made.
    static const Ref<Texture> noise = makeNoiseTexture();
    return noise.get();
}

float DissolveNoise(float u, float v, float random, const TextureSampler& noise) {
    // Kept in 0..1 so the sampler's repeat seldom has to divide.
    float x = u * 0.75f + random * 7.31f, y = v * 0.75f + random * 3.17f;
    // floor also brings negative coordinates into range: -0.25 becomes 0.75.
    x -= std::floor(x), y -= std::floor(y);
    const float n = noise.sample(x, y).r / 255.f;
    // A red of 255 would give exactly 1; the cap lets a threshold of 1 remove every texel.
    return std::min(n, 0.9999f);
}

void ShadeEffectRun(const EffectRun& run, const Effect* effect, const StencilState& stencil, bool colorWrite,
                    const TextureSampler& sampler) {
    const bool testing = stencil.active();
    const bool outline = effect && effect->outline && effect->outlineWidth > 0;
    const uint8_t tone = effect ? effect->tone : 0;
    const bool dissolve = effect && effect->dissolve;
    const TextureSampler noise(dissolve ? (effect->noise ? effect->noise : DissolveNoiseTexture()) : nullptr);
    // Outline radius in texture coordinates, from the screen step of the run.
    float ru = 0, rv = 0;
    uint8_t inside = 0;
    if (outline) {
        // Texels crossed per screen pixel, measured along the run. Example: a texture 64 texels
        // wide drawn over 128 pixels steps 0.5 texel, so an outline width of 2 reaches 1 texel, or
        // ru = 1/64. The lower bound keeps the radius above zero when the run does not move over
        // the texture.
        const float texelsPerPixel =
            std::max(std::hypot(run.du * sampler.width(), run.dv * sampler.height()), 1e-6f);
        ru = effect->outlineWidth * texelsPerPixel / sampler.width();
        rv = effect->outlineWidth * texelsPerPixel / sampler.height();
        // The default 0.25 becomes 64. A threshold of 0 draws no outline, as no alpha is below 0.
        inside = static_cast<uint8_t>(std::clamp(effect->outlineThreshold, 0.f, 1.f) * 255 + 0.5f);
    }
    float u = run.u, v = run.v;
    // The coordinates advance in the loop header so that the continues below cannot skip a step.
    for (int k = 0; k < run.count; ++k, u += run.du, v += run.dv) {
        Color32 c = run.src[k];
        if (outline && c.a < inside) {
            const uint8_t near = nearbyAlpha(sampler, u, v, ru, rv);
            if (near >= inside) {
                // The outline sits under what the texel still shows.
                Color32 o = effect->outlineColor;
                pixel::blend(o, c);
                c = o;
            }
        }
        if (dissolve && c.a != 0) {
            const float n = DissolveNoise(u, v, effect->dissolveRandom, noise);
            if (n < effect->dissolveThreshold) {
                // Example with threshold 0.5 and edge 0.06: noise 0.4 is removed, 0.53 becomes rim
                // and 0.6 is left alone. The test for a threshold above 0 keeps the rim off an
                // image that has not begun to dissolve.
                c.a = 0;
            } else if (effect->dissolveThreshold > 0 && n < effect->dissolveThreshold + effect->dissolveEdge) {
                const Color32 e = effect->dissolveEdgeColor;
                c = {e.r, e.g, e.b, static_cast<uint8_t>(pixel::div255(c.a * e.a))};
            }
        }
        // Comes before the stencil step, so dissolved or empty pixels leave no mark in it.
        if (c.a == 0) continue;
        // Applied this late, the tone also grays the outline and rim colours.
        if (tone) toneOf(c, tone);
        if (testing) {
            uint8_t& st = run.stencil[k];
            if (!stencil.test(st)) continue;
            st = stencil.apply(st);
        }
        if (colorWrite) pixel::blend(run.dst[k], c);
    }
}

} // namespace kelp
