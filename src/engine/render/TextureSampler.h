// TextureSampler: reads texels of a Texture with its wrap and filter modes, in float texture
// coordinates or in 16.16 fixed-point texel coordinates. Header-only: it sits in inner loops.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/graphics/Texture.h"
#include "engine/render/Pixel.h"
#include "engine/render/PixelSpan.h"

namespace kelp {

class TextureSampler {
public:
    // A dead, missing or empty texture samples as white.
    explicit TextureSampler(const Texture* texture) noexcept {
        if (!isAlive(texture) || texture->width() <= 0 || texture->height() <= 0) texture = Texture::white();
        m_pixels = texture->pixels();
        m_w = texture->width();
        m_h = texture->height();
        m_repeat = texture->wrapMode == WrapMode::Repeat;
        m_bilinear = texture->filterMode == FilterMode::Bilinear;
        m_white = m_w == 1 && m_h == 1 && m_pixels[0] == Color32{255, 255, 255, 255};
    }

    int width() const noexcept { return m_w; }
    int height() const noexcept { return m_h; }
    bool bilinear() const noexcept { return m_bilinear; }
    // The texture is one white texel: sampling can be skipped.
    bool white() const noexcept { return m_white; }

    Color32 fetch(int64_t x, int64_t y) const noexcept { return row(wrapY(y))[wrapX(x)]; }
    const Color32* row(int y) const noexcept { return m_pixels + static_cast<size_t>(y) * m_w; }
    int wrapX(int64_t x) const noexcept { return wrap(x, m_w); }
    int wrapY(int64_t y) const noexcept { return wrap(y, m_h); }

    // Texture coordinates (0, 0) bottom-left, (1, 1) top-right.
    Color32 sample(float u, float v) const noexcept {
        if (!m_bilinear) return fetch(floorToInt(u * m_w), floorToInt(v * m_h));
        return sampleFixed(toFixed(u * m_w - 0.5f), toFixed(v * m_h - 0.5f));
    }

    // The bilinear taps of `n` samples from (u, v) on, (du, dv) apart; the same samples as
    // sample(u, v), sample(u + du, v + dv), ... for indices into texels().
    void taps(float u, float v, float du, float dv, int n, span::Tap* out) const noexcept {
        for (int k = 0; k < n; ++k, u += du, v += dv) {
            const int64_t fx = toFixed(u * m_w - 0.5f), fy = toFixed(v * m_h - 0.5f);
            const auto bottom = static_cast<uint32_t>(wrapY(fy >> 16)) * static_cast<uint32_t>(m_w);
            const auto top = static_cast<uint32_t>(wrapY((fy >> 16) + 1)) * static_cast<uint32_t>(m_w);
            out[k].set(bottom, top, static_cast<uint32_t>(wrapX(fx >> 16)), static_cast<uint32_t>(wrapX((fx >> 16) + 1)),
                       static_cast<uint32_t>(fx >> 8) & 0xFF, static_cast<uint32_t>(fy >> 8) & 0xFF);
        }
    }
    const Color32* texels() const noexcept { return m_pixels; }

    // Bilinear sample at texel coordinates in 16.16 fixed point (texel centres at integers).
    Color32 sampleFixed(int64_t fx, int64_t fy) const noexcept {
        const int64_t x0 = fx >> 16, y0 = fy >> 16;
        const uint32_t tx = static_cast<uint32_t>(fx >> 8) & 0xFF, ty = static_cast<uint32_t>(fy >> 8) & 0xFF;
        const Color32* r0 = row(wrapY(y0));
        const Color32* r1 = row(wrapY(y0 + 1));
        const int c0 = wrapX(x0), c1 = wrapX(x0 + 1);
        return Bilinear(r0[c0], r0[c1], r1[c0], r1[c1], tx, ty);
    }

    // Four texels (bottom-left, bottom-right, top-left, top-right) mixed by weights 0..255.
    static Color32 Bilinear(Color32 a, Color32 b, Color32 c, Color32 d, uint32_t tx, uint32_t ty) noexcept {
        uint32_t lo = pixel::lerp(pixel::pack(a), pixel::pack(b), tx);
        if (ty) lo = pixel::lerp(lo, pixel::lerp(pixel::pack(c), pixel::pack(d), tx), ty);
        return pixel::unpack(lo);
    }

    static int64_t toFixed(float v) noexcept {
        // Keeps huge or non-finite coordinates from overflowing; they sample an edge texel.
        if (!(v > -1e8f)) return -(int64_t{1} << 42);
        if (!(v < 1e8f)) return int64_t{1} << 42;
        return floorOf(v * 65536.f);
    }

private:
    // floor(v) for |v| < 2^62 without a library call.
    static int64_t floorOf(float v) noexcept {
        const auto t = static_cast<int64_t>(v);
        return t - (static_cast<float>(t) > v);
    }
    static int floorToInt(float v) noexcept {
        if (!(v > -1e8f)) return -100000000;
        if (!(v < 1e8f)) return 100000000;
        return static_cast<int>(floorOf(v));
    }
    int wrap(int64_t i, int n) const noexcept {
        if (static_cast<uint64_t>(i) < static_cast<uint64_t>(n)) return static_cast<int>(i);
        if (m_repeat) {
            int64_t r = i % n;
            return static_cast<int>(r < 0 ? r + n : r);
        }
        return static_cast<int>(i < 0 ? 0 : (i >= n ? n - 1 : i));
    }

    const Color32* m_pixels;
    int m_w, m_h;
    bool m_repeat, m_bilinear, m_white;
};

} // namespace kelp
