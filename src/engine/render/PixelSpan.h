// PixelSpan: the rasteriser's row loops over runs of pixels (blend, mix, tint), with SSE2 versions
// where the target has it. The SSE2 and the scalar versions give the same bytes; the scalar ones
// stay callable so tests can compare them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/Math.h"

namespace kelp::span {

// A pixel's texel columns in a row (left and right of the sample) and the right one's weight.
struct Column {
    int x0, x1;
    uint16_t w[4]; // 0..255, once per channel

    void set(int left, int right, uint32_t weight) {
        x0 = left, x1 = right;
        w[0] = w[1] = w[2] = w[3] = static_cast<uint16_t>(weight);
    }
};

// A bilinear sample: indices of its four texels (bottom-left, bottom-right, top-left,
// top-right) and the weights of the right and the top ones, 0..255, once per channel.
struct Tap {
    uint32_t i00, i01, i10, i11;
    uint16_t tx[4], ty[4];

    void set(uint32_t bottom, uint32_t top, uint32_t left, uint32_t right, uint32_t wx, uint32_t wy) {
        i00 = bottom + left, i01 = bottom + right, i10 = top + left, i11 = top + right;
        tx[0] = tx[1] = tx[2] = tx[3] = static_cast<uint16_t>(wx);
        ty[0] = ty[1] = ty[2] = ty[3] = static_cast<uint16_t>(wy);
    }
};

// Bilinear samples stepping through a texture in 16.16 fixed-point texel coordinates (texel
// centres at integers): sample i at (x + i dx, y + i dy), wrapping arithmetic. Every sample's
// four texels are inside the texture, so nothing wraps or clamps.
struct TexelWalk {
    const Color32* texels;
    int width;
    uint32_t x, y, dx, dy;
};

// dst[i] = c.
void fill(Color32* dst, Color32 c, size_t n);
// dst[i] = src[i] over dst[i].
void blend(Color32* dst, const Color32* src, int n);
// dst[i] = c over dst[i].
void blendSolid(Color32* dst, Color32 c, int n);
// dst[i] = src[cols[i].x0] over dst[i].
void blendGathered(Color32* dst, const Color32* src, const Column* cols, int n);
// dst[i] = lerp(src[cols[i].x0], src[cols[i].x1], cols[i].w) over dst[i].
void blendMixed(Color32* dst, const Color32* src, const Column* cols, int n);
// out[i] = lerp(a[i], b[i], w), w 0..255.
void lerpRows(Color32* out, const Color32* a, const Color32* b, int n, uint32_t w);
// px[i] = px[i] * c / 255 per channel.
void tint(Color32* px, int n, Color32 c);
// out[i] = the texels of taps[i] mixed, as TextureSampler::Bilinear.
void bilinear(Color32* out, const Color32* texels, const Tap* taps, int n);
// out[i] = sample i of the walk, as TextureSampler::Bilinear.
void bilinearWalk(Color32* out, const TexelWalk& walk, int n);

namespace scalar {
void fill(Color32* dst, Color32 c, size_t n);
void blend(Color32* dst, const Color32* src, int n);
void blendSolid(Color32* dst, Color32 c, int n);
void blendGathered(Color32* dst, const Color32* src, const Column* cols, int n);
void blendMixed(Color32* dst, const Color32* src, const Column* cols, int n);
void lerpRows(Color32* out, const Color32* a, const Color32* b, int n, uint32_t w);
void tint(Color32* px, int n, Color32 c);
void bilinear(Color32* out, const Color32* texels, const Tap* taps, int n);
void bilinearWalk(Color32* out, const TexelWalk& walk, int n);
} // namespace scalar

} // namespace kelp::span
