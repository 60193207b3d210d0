// PixelSpan: the rasteriser's row loops over runs of pixels (blend, mix, tint), with SSE2 versions
// where the target has it. The SSE2 and the scalar versions give the same bytes; the scalar ones
// stay callable so tests can compare them.
#pragma once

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

namespace scalar {
void blend(Color32* dst, const Color32* src, int n);
void blendSolid(Color32* dst, Color32 c, int n);
void blendGathered(Color32* dst, const Color32* src, const Column* cols, int n);
void blendMixed(Color32* dst, const Color32* src, const Column* cols, int n);
void lerpRows(Color32* out, const Color32* a, const Color32* b, int n, uint32_t w);
void tint(Color32* px, int n, Color32 c);
} // namespace scalar

} // namespace kelp::span
