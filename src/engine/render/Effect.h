// Effect: the per-pixel shading the effect shaders add to a draw (partial gray tone, dissolve,
// outline), and the row step that applies it with the stencil test and write. The rasteriser
// sends a draw here, instead of its plain row loops, when it has an effect, an active stencil
// state or no colour write. Main thread only.
//
// Per pixel, after the texel is tinted:
//   tone:     rgb = lerp(rgb, luma, tone / 255), luma as the rasteriser's full gray;
//   dissolve: n = noise at (uv + random offset) in 0..1; n < threshold: no coverage;
//             n < threshold + edge: rgb = edge colour (the burning rim);
//   outline:  a texel below the alpha threshold with a texel at or above it within `width`
//             screen pixels gets the outline colour under it;
//   stencil:  a pixel with coverage (alpha > 0) that passes the test is blended (when colour
//             is written) and gets the stencil operation; other pixels are left as they are.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/Stencil.h"
#include "engine/render/TextureSampler.h"

namespace kelp {

class Texture;

struct Effect {
    uint8_t tone = 0;                 // gray mix, 0 none .. 255 full
    bool dissolve = false;
    float dissolveThreshold = 0;      // 0: whole, 1 or more: gone
    float dissolveRandom = 0;         // 0..1: which part of the noise is used
    float dissolveEdge = 0.06f;       // rim width in noise units
    Color32 dissolveEdgeColor{255, 150, 40, 255};
    const Texture* noise = nullptr;   // red channel; none: DissolveNoiseTexture()
    bool outline = false;
    Color32 outlineColor{255, 0, 0, 255};
    float outlineWidth = 0;           // screen pixels
    float outlineThreshold = 0.25f;   // alpha 0..1 that counts as inside the shape

    bool any() const noexcept { return tone != 0 || shadesPixels(); }
    // Needs each pixel's texture coordinates (dissolve, outline); a tone alone does not.
    bool shadesPixels() const noexcept { return dissolve || (outline && outlineWidth > 0); }
};

// The rasteriser's full gray over a run: r = g = b = (77 r + 150 g + 29 b + 128) >> 8.
void GrayRun(Color32* px, int n);

// The partial tone over a run: rgb = lerp(rgb, luma, tone / 255).
void ToneRun(Color32* px, int n, uint8_t tone);

// The engine's own dissolve noise: 128x128 texels of two octaves of tiling Perlin noise spread
// over 0..255 in the red channel, repeating, made once and never changed.
const Texture* DissolveNoiseTexture();
// Dissolve noise at texture coordinates (u, v) for a seed in 0..1, read from `noise` (the
// material's texture or DissolveNoiseTexture()): in 0..1, never 1.
float DissolveNoise(float u, float v, float random, const TextureSampler& noise);

// One run of pixels of a draw.
struct EffectRun {
    Color32* dst;             // target pixels
    uint8_t* stencil;         // the target's stencil values under them
    Color32* src;             // tinted texels of the run (changed in place)
    int count;
    float u, v, du, dv;       // texture coordinates of the first pixel, steps per pixel
};

void ShadeEffectRun(const EffectRun& run, const Effect* effect, const StencilState& stencil, bool colorWrite,
                    const TextureSampler& sampler);

} // namespace kelp
