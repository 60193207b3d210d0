/*
 * Fills, blends, tints and filters runs of Color32 pixels. The scalar functions define the result
 * one pixel at a time. With SSE2, the functions of the same names work on four pixels at once and
 * mostly hand the last one to three to the scalar ones; without it they just forward. Both paths
 * have to round alike, or a pixel's colour would change with its position in the run, so a change
 * to the maths in one belongs in the other too.
 */
#include "engine/render/PixelSpan.h"

#include <algorithm>

#include "engine/render/Pixel.h"
#include "engine/render/TextureSampler.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kelp::span {

namespace scalar {

void fill(Color32* dst, Color32 c, size_t n) { std::fill(dst, dst + n, c); }

void blend(Color32* dst, const Color32* src, int n) {
    for (int i = 0; i < n; ++i) pixel::blend(dst[i], src[i]);
}

// An opaque colour replaces the target and a fully transparent one leaves it alone, so just the
// alphas between need blending.
void blendSolid(Color32* dst, Color32 c, int n) {
    if (c.a == 255) fill(dst, c, static_cast<size_t>(n));
    else if (c.a != 0)
        for (int i = 0; i < n; ++i) pixel::blend(dst[i], c);
}

// Nearest sampling: each column names the source texel for its target pixel, so src is indexed by
// x0 and not by i.
void blendGathered(Color32* dst, const Color32* src, const Column* cols, int n) {
    for (int i = 0; i < n; ++i) pixel::blend(dst[i], src[cols[i].x0]);
}

// Mixes the texels x0 and x1 of each column, then blends the result. Example for one channel: 100
// and 200 with weight 64 give (100 * 192 + 200 * 64 + 128) >> 8 = 125.
void blendMixed(Color32* dst, const Color32* src, const Column* cols, int n) {
    for (int i = 0; i < n; ++i) {
        const Column& c = cols[i];
        pixel::blend(dst[i], pixel::unpack(pixel::lerp(pixel::pack(src[c.x0]), pixel::pack(src[c.x1]), c.w[0])));
    }
}

void lerpRows(Color32* out, const Color32* a, const Color32* b, int n, uint32_t w) {
    for (int i = 0; i < n; ++i) out[i] = pixel::unpack(pixel::lerp(pixel::pack(a[i]), pixel::pack(b[i]), w));
}

// A channel of 255 in c leaves that channel of the pixels unchanged.
void tint(Color32* px, int n, Color32 c) {
    for (int i = 0; i < n; ++i) px[i] = pixel::shade(px[i], c, true, false);
}

void bilinear(Color32* out, const Color32* texels, const Tap* taps, int n) {
    for (int i = 0; i < n; ++i) {
        const Tap& t = taps[i];
        out[i] = TextureSampler::Bilinear(texels[t.i00], texels[t.i01], texels[t.i10], texels[t.i11], t.tx[0], t.ty[0]);
    }
}

// Positions are 16.16 fixed point: the high half is the texel, the next 8 bits the weight.
// Example: x = 0x00028000 is texel 2 with weight 128, halfway to texel 3. There is no clamping or
// wrapping, so the texel to the right and the row after must exist for every sample. Steps add
// modulo 2^32, so 0xFFFF0000 walks back one texel.
void bilinearWalk(Color32* out, const TexelWalk& walk, int n) {
    uint32_t x = walk.x, y = walk.y;
    for (int i = 0; i < n; ++i, x += walk.dx, y += walk.dy) {
        const Color32* b = walk.texels + static_cast<size_t>(y >> 16) * walk.width + (x >> 16);
        const Color32* t = b + walk.width;
        out[i] = TextureSampler::Bilinear(b[0], b[1], t[0], t[1], (x >> 8) & 0xFF, (y >> 8) & 0xFF);
    }
}

} // namespace scalar

#if defined(__SSE2__)

namespace {

// Four pixels in a register, worked on two at a time in 16-bit channel lanes.
inline __m128i load(const Color32* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
// Loads and stores are unaligned, so a run may start at any pixel.
inline void store(Color32* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
// _mm_set_epi32 takes the highest lane first, hence the reversed order: texel i0 lands in the
// lowest lane, which is the first pixel in memory.
inline __m128i gather4(const Color32* src, uint32_t i0, uint32_t i1, uint32_t i2, uint32_t i3) {
    return _mm_set_epi32(static_cast<int>(pixel::pack(src[i3])), static_cast<int>(pixel::pack(src[i2])),
                         static_cast<int>(pixel::pack(src[i1])), static_cast<int>(pixel::pack(src[i0])));
}
// Loads four 16-bit values from each pointer, so a weight array must hold its weight four times,
// once per channel. The scalar code reads just the first.
inline __m128i weights(const uint16_t* w0, const uint16_t* w1) {
    return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(w0)),
                              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(w1)));
}
inline __m128i gather(const Color32* src, const Column* c) {
    return _mm_set_epi32(static_cast<int>(pixel::pack(src[c[3].x0])), static_cast<int>(pixel::pack(src[c[2].x0])),
                         static_cast<int>(pixel::pack(src[c[1].x0])), static_cast<int>(pixel::pack(src[c[0].x0])));
}
inline __m128i gatherRight(const Color32* src, const Column* c) {
    return _mm_set_epi32(static_cast<int>(pixel::pack(src[c[3].x1])), static_cast<int>(pixel::pack(src[c[2].x1])),
                         static_cast<int>(pixel::pack(src[c[1].x1])), static_cast<int>(pixel::pack(src[c[0].x1])));
}

// round(x / 255) per lane, x in 0..65280: ((x + 128) * 257) >> 16, as pixel::div255.
inline __m128i div255(__m128i x) {
    // Multiplying by 257 and dropping 16 bits equals (y + (y >> 8)) >> 8 for y = x + 128. The high
    // multiply must be unsigned because y can pass 32767. Example: x = 38300 gives 150.
    return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}
// Each pixel's alpha in its four lanes.
inline __m128i alphas(__m128i px16) {
    // Lane 3 of each pixel is its alpha; the low shuffle serves the first pixel and the high one
    // the second.
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}
// Source over, as pixel::blend: with the source alpha lane set to 255 the alpha lane comes out as
// sa + da (255 - sa) / 255.
inline __m128i blendHalf(__m128i s16, __m128i d16, __m128i a16) {
    const __m128i one = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    // For values in 0..255, XOR with 255 is the same as 255 - a.
    const __m128i ia = _mm_xor_si128(a16, _mm_set1_epi16(255));
    // The two weights add up to 255, so the sum is at most 65025 and fits an unsigned 16-bit lane.
    // Example: source 200 with alpha 128 over 100 gives 200 * 128 + 100 * 127 = 38300, which
    // divides to 150.
    const __m128i x = _mm_add_epi16(_mm_mullo_epi16(_mm_or_si128(s16, one), a16), _mm_mullo_epi16(d16, ia));
    return div255(x);
}
inline __m128i blend4(__m128i s, __m128i d) {
    const __m128i amask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i sa = _mm_and_si128(s, amask);
    // Shortcuts for four opaque or four fully transparent pixels. Mixed groups need no branch:
    // alpha 255 gives the source and alpha 0 the target through the same formula.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, amask)) == 0xFFFF) return s;
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, _mm_setzero_si128())) == 0xFFFF) return d;
    const __m128i z = _mm_setzero_si128();
    const __m128i sl = _mm_unpacklo_epi8(s, z), sh = _mm_unpackhi_epi8(s, z);
    const __m128i lo = blendHalf(sl, _mm_unpacklo_epi8(d, z), alphas(sl));
    const __m128i hi = blendHalf(sh, _mm_unpackhi_epi8(d, z), alphas(sh));
    return _mm_packus_epi16(lo, hi);
}
// a + (b - a) t / 256 per lane, t in 0..255, as pixel::lerp.
inline __m128i lerpHalf(__m128i a16, __m128i b16, __m128i t16) {
    // The weights add up to 256, so with the rounding 128 the largest sum is 65408, still within
    // 16 bits. A weight of 0 returns a exactly.
    const __m128i it = _mm_sub_epi16(_mm_set1_epi16(256), t16);
    const __m128i x = _mm_add_epi16(_mm_mullo_epi16(a16, it), _mm_mullo_epi16(b16, t16));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_set1_epi16(128)), 8);
}
// tlo holds the weights of the first two pixels and thi those of the last two, one per channel
// lane.
inline __m128i lerp4(__m128i a, __m128i b, __m128i tlo, __m128i thi) {
    const __m128i z = _mm_setzero_si128();
    return _mm_packus_epi16(lerpHalf(_mm_unpacklo_epi8(a, z), _mm_unpacklo_epi8(b, z), tlo),
                            lerpHalf(_mm_unpackhi_epi8(a, z), _mm_unpackhi_epi8(b, z), thi));
}

} // namespace

void fill(Color32* dst, Color32 c, size_t n) {
    const __m128i s = _mm_set1_epi32(static_cast<int>(pixel::pack(c)));
    size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        store(dst + i, s), store(dst + i + 4, s);
        store(dst + i + 8, s), store(dst + i + 12, s);
    }
    for (; i + 4 <= n; i += 4) store(dst + i, s);
    scalar::fill(dst + i, c, n - i);
}

void blend(Color32* dst, const Color32* src, int n) {
    int i = 0;
    for (; i + 4 <= n; i += 4) store(dst + i, blend4(load(src + i), load(dst + i)));
    scalar::blend(dst + i, src + i, n - i);
}

// The opaque and empty cases leave here, so the scalar tail gets a colour that really needs
// blending.
void blendSolid(Color32* dst, Color32 c, int n) {
    if (c.a == 255) return fill(dst, c, static_cast<size_t>(n));
    if (c.a == 0) return;
    const __m128i s = _mm_set1_epi32(static_cast<int>(pixel::pack(c)));
    int i = 0;
    for (; i + 4 <= n; i += 4) store(dst + i, blend4(s, load(dst + i)));
    scalar::blendSolid(dst + i, c, n - i);
}

void blendGathered(Color32* dst, const Color32* src, const Column* cols, int n) {
    int i = 0;
    for (; i + 4 <= n; i += 4) store(dst + i, blend4(gather(src, cols + i), load(dst + i)));
    scalar::blendGathered(dst + i, src, cols + i, n - i);
}

void blendMixed(Color32* dst, const Color32* src, const Column* cols, int n) {
    const __m128i z = _mm_setzero_si128();
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const Column* c = cols + i;
        const __m128i w01 = weights(c[0].w, c[1].w), w23 = weights(c[2].w, c[3].w);
        __m128i m;
        // The pair load is right only when x1 directly follows x0. Where it does not, for instance
        // when both name the same texel, 8 bytes from x0 would bring in the wrong right-hand
        // texel, so the whole group is gathered separately.
        if (c[0].x1 == c[0].x0 + 1 && c[1].x1 == c[1].x0 + 1 && c[2].x1 == c[2].x0 + 1 && c[3].x1 == c[3].x0 + 1) {
            // Neighbour texels side by side: one 8-byte load per pixel.
            auto pair = [&](int k) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + c[k].x0)); };
            const __m128i ab01 = _mm_unpacklo_epi32(pair(0), pair(1)); // a0 a1 b0 b1
            const __m128i ab23 = _mm_unpacklo_epi32(pair(2), pair(3));
            // The low half of ab01 holds the two left texels and the high half the two right ones,
            // so unpacking each half gives lerpHalf its operands.
            m = _mm_packus_epi16(lerpHalf(_mm_unpacklo_epi8(ab01, z), _mm_unpackhi_epi8(ab01, z), w01),
                                 lerpHalf(_mm_unpacklo_epi8(ab23, z), _mm_unpackhi_epi8(ab23, z), w23));
        } else {
            m = lerp4(gather(src, c), gatherRight(src, c), w01, w23);
        }
        store(dst + i, blend4(m, load(dst + i)));
    }
    scalar::blendMixed(dst + i, src, cols + i, n - i);
}

void lerpRows(Color32* out, const Color32* a, const Color32* b, int n, uint32_t w) {
    int i = 0;
    // Weight 0 gives row a unchanged in the formula as well; the copy just skips the arithmetic.
    if (w == 0) {
        std::copy(a, a + n, out);
        return;
    }
    // One weight serves the whole row, so the same register is used for both pixel pairs.
    const __m128i t = _mm_set1_epi16(static_cast<short>(w));
    for (; i + 4 <= n; i += 4) store(out + i, lerp4(load(a + i), load(b + i), t, t));
    scalar::lerpRows(out + i, a + i, b + i, n - i, w);
}

void tint(Color32* px, int n, Color32 c) {
    const __m128i z = _mm_setzero_si128();
    // The colour widened to 16-bit lanes, twice, to match two unpacked pixels. A product is at
    // most 255 * 255 = 65025, within the range of div255.
    const __m128i c16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(pixel::pack(c))), z);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i p = load(px + i);
        const __m128i lo = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(p, z), c16));
        const __m128i hi = div255(_mm_mullo_epi16(_mm_unpackhi_epi8(p, z), c16));
        store(px + i, _mm_packus_epi16(lo, hi));
    }
    scalar::tint(px + i, n - i, c);
}

void bilinear(Color32* out, const Color32* texels, const Tap* taps, int n) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const Tap* t = taps + i;
        const __m128i tx01 = weights(t[0].tx, t[1].tx), tx23 = weights(t[2].tx, t[3].tx);
        const __m128i ty01 = weights(t[0].ty, t[1].ty), ty23 = weights(t[2].ty, t[3].ty);
        // Mixes across by tx in both rows first, then between the rows by ty. Each step rounds to
        // 8 bits, so swapping the order could change the last bit.
        const __m128i bottom = lerp4(gather4(texels, t[0].i00, t[1].i00, t[2].i00, t[3].i00),
                                     gather4(texels, t[0].i01, t[1].i01, t[2].i01, t[3].i01), tx01, tx23);
        const __m128i top = lerp4(gather4(texels, t[0].i10, t[1].i10, t[2].i10, t[3].i10),
                                  gather4(texels, t[0].i11, t[1].i11, t[2].i11, t[3].i11), tx01, tx23);
        store(out + i, lerp4(bottom, top, ty01, ty23));
    }
    scalar::bilinear(out + i, texels, taps + i, n - i);
}

void bilinearWalk(Color32* out, const TexelWalk& walk, int n) {
    const __m128i z = _mm_setzero_si128(), low = _mm_set1_epi32(0xFF);
    // Positions of four successive samples, the first in the lowest lane; the unsigned sums wrap
    // as the scalar steps do.
    const auto lanes = [](uint32_t v, uint32_t d) {
        return _mm_set_epi32(static_cast<int>(v + 3 * d), static_cast<int>(v + 2 * d), static_cast<int>(v + d),
                             static_cast<int>(v));
    };
    // Each pixel's weight in its four lanes: (w0 x4, w1 x4) and (w2 x4, w3 x4).
    const auto spread = [&](__m128i v, __m128i& w01, __m128i& w23) {
        // Takes the weight from bits 8 to 15, then doubles it twice to fill four 16-bit lanes.
        // Example: weight 0x80 becomes 0x00800080, and the unpack puts two of those side by side
        // for its pixel.
        __m128i t = _mm_and_si128(_mm_srli_epi32(v, 8), low);
        t = _mm_or_si128(t, _mm_slli_epi32(t, 16));
        w01 = _mm_unpacklo_epi32(t, t), w23 = _mm_unpackhi_epi32(t, t);
    };
    const auto pair = [](const Color32* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); };
    // Two pixels' texel pairs (a0 b0, a1 b1) mixed across by their weights, in 16-bit lanes.
    const auto across = [&](const Color32* p0, const Color32* p1, __m128i w) {
        const __m128i ab = _mm_unpacklo_epi32(pair(p0), pair(p1)); // a0 a1 b0 b1
        return lerpHalf(_mm_unpacklo_epi8(ab, z), _mm_unpackhi_epi8(ab, z), w);
    };
    const int w = walk.width;
    // The position is kept twice: x and y give the texel addresses, vx and vy the weights. Each
    // call of next moves both on by four samples; if they fell out of step, texels would be mixed
    // with another sample's weights.
    uint32_t x = walk.x, y = walk.y;
    __m128i vx = lanes(x, walk.dx), vy = lanes(y, walk.dy);
    const __m128i dx4 = _mm_set1_epi32(static_cast<int>(4 * walk.dx)), dy4 = _mm_set1_epi32(static_cast<int>(4 * walk.dy));
    // The next four samples; past the `k`-th the texels repeat the last one's (the tail).
    const auto next = [&](int k) {
        // k must be at least 1, since a repeated entry copies the one before it. Repeating the
        // last address keeps the tail from reading texels that the run does not cover.
        const Color32* b[4];
        for (int j = 0; j < 4; ++j, x += walk.dx, y += walk.dy)
            b[j] = j < k ? walk.texels + static_cast<size_t>(y >> 16) * w + (x >> 16) : b[j - 1];
        __m128i tx01, tx23, ty01, ty23;
        spread(vx, tx01, tx23);
        spread(vy, ty01, ty23);
        vx = _mm_add_epi32(vx, dx4), vy = _mm_add_epi32(vy, dy4);
        // Mixes across in the sample's row and in the row after it (b + w), then between the two
        // by the y weight.
        const __m128i m01 = lerpHalf(across(b[0], b[1], tx01), across(b[0] + w, b[1] + w, tx01), ty01);
        const __m128i m23 = lerpHalf(across(b[2], b[3], tx23), across(b[2] + w, b[3] + w, tx23), ty23);
        return _mm_packus_epi16(m01, m23);
    };
    int i = 0;
    for (; i + 4 <= n; i += 4) store(out + i, next(4));
    // The tail runs through the same code into a buffer, and just its n - i valid pixels are
    // copied, so out is not written past the run. Example: n = 6 does one full group, then calls
    // next(2).
    if (i < n) {
        Color32 tail[4];
        store(tail, next(n - i));
        std::copy(tail, tail + (n - i), out + i);
    }
}

#else

// Without SSE2 the scalar functions do all the work behind the same signatures, so callers need no
// build check of their own.
void fill(Color32* dst, Color32 c, size_t n) { scalar::fill(dst, c, n); }
void blend(Color32* dst, const Color32* src, int n) { scalar::blend(dst, src, n); }
void blendSolid(Color32* dst, Color32 c, int n) { scalar::blendSolid(dst, c, n); }
void blendGathered(Color32* dst, const Color32* src, const Column* cols, int n) {
    scalar::blendGathered(dst, src, cols, n);
}
void blendMixed(Color32* dst, const Color32* src, const Column* cols, int n) { scalar::blendMixed(dst, src, cols, n); }
void lerpRows(Color32* out, const Color32* a, const Color32* b, int n, uint32_t w) { scalar::lerpRows(out, a, b, n, w); }
void tint(Color32* px, int n, Color32 c) { scalar::tint(px, n, c); }
void bilinear(Color32* out, const Color32* texels, const Tap* taps, int n) { scalar::bilinear(out, texels, taps, n); }
void bilinearWalk(Color32* out, const TexelWalk& walk, int n) { scalar::bilinearWalk(out, walk, n); }

#endif

} // namespace kelp::span
