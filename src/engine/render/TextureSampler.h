// TextureSampler: reads texels of a Texture with its wrap and filter modes, in float texture
// coordinates or in 16.16 fixed-point texel coordinates. Header-only: it sits in inner loops.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/graphics/Texture.h"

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

    Color32 fetch(int x, int y) const noexcept {
        return m_pixels[static_cast<size_t>(wrap(y, m_h)) * m_w + wrap(x, m_w)];
    }

    // Texture coordinates (0, 0) bottom-left, (1, 1) top-right.
    Color32 sample(float u, float v) const noexcept {
        if (!m_bilinear) return fetch(toInt(std::floor(u * m_w)), toInt(std::floor(v * m_h)));
        return sampleFixed(toFixed(u * m_w - 0.5f), toFixed(v * m_h - 0.5f));
    }

    // Bilinear sample at texel coordinates in 16.16 fixed point (texel centres at integers).
    Color32 sampleFixed(int64_t fx, int64_t fy) const noexcept {
        const int x0 = static_cast<int>(fx >> 16), y0 = static_cast<int>(fy >> 16);
        const uint32_t tx = static_cast<uint32_t>(fx >> 8) & 0xFF, ty = static_cast<uint32_t>(fy >> 8) & 0xFF;
        const Color32 a = fetch(x0, y0), b = fetch(x0 + 1, y0), c = fetch(x0, y0 + 1), d = fetch(x0 + 1, y0 + 1);
        const uint32_t wa = (256 - tx) * (256 - ty), wb = tx * (256 - ty), wc = (256 - tx) * ty, wd = tx * ty;
        auto mix = [&](uint8_t A, uint8_t B, uint8_t C, uint8_t D) {
            return static_cast<uint8_t>((A * wa + B * wb + C * wc + D * wd + 32768) >> 16);
        };
        return {mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b), mix(a.a, b.a, c.a, d.a)};
    }

    static int64_t toFixed(float v) noexcept {
        // Keeps huge or non-finite coordinates from overflowing; they sample an edge texel.
        if (!(v > -1e8f)) return -(int64_t{1} << 42);
        if (!(v < 1e8f)) return int64_t{1} << 42;
        return static_cast<int64_t>(std::floor(v * 65536.f));
    }

private:
    static int toInt(float v) noexcept {
        if (!(v > -1e8f)) return -100000000;
        if (!(v < 1e8f)) return 100000000;
        return static_cast<int>(v);
    }
    int wrap(int64_t i, int n) const noexcept {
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
