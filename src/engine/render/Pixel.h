// Pixel: the per-pixel maths of the rasteriser on Color32 values, two channels at a time in
// 16-bit lanes of a 32-bit word (r and b in one word, g and a in the other).
#pragma once

#include <cstdint>
#include <bit>

#include "engine/core/Math.h"

namespace kelp::pixel {

inline uint32_t pack(Color32 c) { return std::bit_cast<uint32_t>(c); }
inline Color32 unpack(uint32_t u) { return std::bit_cast<Color32>(u); }

// round(x / 255) for x in 0..65280.
inline uint32_t div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }
// The same in both 16-bit lanes of a word.
inline uint32_t div255Lanes(uint32_t x) {
    x += 0x00800080u;
    return ((x + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// a + (b - a) * t / 256 per channel, t in 0..255.
inline uint32_t lerp(uint32_t a, uint32_t b, uint32_t t) {
    const uint32_t it = 256 - t;
    const uint32_t rb = (((a & 0x00FF00FFu) * it + (b & 0x00FF00FFu) * t + 0x00800080u) >> 8) & 0x00FF00FFu;
    const uint32_t ag = ((((a >> 8) & 0x00FF00FFu) * it + ((b >> 8) & 0x00FF00FFu) * t + 0x00800080u) >> 8) & 0x00FF00FFu;
    return rb | (ag << 8);
}

// Texel times vertex colour, then the gray tone when asked.
inline Color32 shade(Color32 t, Color32 c, bool tinted, bool gray) {
    if (tinted)
        t = {static_cast<uint8_t>(div255(t.r * c.r)), static_cast<uint8_t>(div255(t.g * c.g)),
             static_cast<uint8_t>(div255(t.b * c.b)), static_cast<uint8_t>(div255(t.a * c.a))};
    if (gray) {
        const auto l = static_cast<uint8_t>((77 * t.r + 150 * t.g + 29 * t.b + 128) >> 8);
        t.r = t.g = t.b = l;
    }
    return t;
}

// Source over, straight alpha: rgb = (s a + d (255 - a)) / 255, a = sa + da (255 - sa) / 255.
inline void blend(Color32& d, Color32 s) {
    const uint32_t a = s.a;
    if (a == 0) return;
    if (a == 255) {
        d = s;
        return;
    }
    const uint32_t ia = 255 - a, su = pack(s), du = pack(d);
    const uint32_t rb = div255Lanes((su & 0x00FF00FFu) * a + (du & 0x00FF00FFu) * ia);
    const uint32_t g = div255(((su >> 8) & 0xFF) * a + ((du >> 8) & 0xFF) * ia);
    Color32 out = unpack(rb | (g << 8));
    out.a = static_cast<uint8_t>(a + div255(d.a * ia));
    d = out;
}

} // namespace kelp::pixel
