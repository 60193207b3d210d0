/*
 * Keeps a colour buffer and a stencil buffer at one shared size, with negative dimensions becoming
 * zero. Clears and rectangle fills go through the span loops and leave the stencil alone. Of the
 * two exports, only the texture copy reverses the row order.
 */
#include "engine/render/RenderTarget.h"

#include <algorithm>

#include "engine/graphics/Png.h"
#include "engine/render/PixelSpan.h"

namespace kelp {

RenderTarget::RenderTarget(int width, int height)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_pixels(static_cast<size_t>(m_width) * m_height, clearColor) {
    m_stencil.resize(m_width, m_height);
}

// Old pixels are dropped, not rescaled, and pointers taken from pixels() earlier may dangle.
void RenderTarget::resize(int width, int height) {
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_pixels.assign(static_cast<size_t>(m_width) * m_height, clearColor);
    m_stencil.resize(m_width, m_height);
}

void RenderTarget::clear(Color32 c) { span::fill(m_pixels.data(), c, m_pixels.size()); }

void RenderTarget::fill(const IntRect& r, Color32 c) {
    const int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
    // Summed in 64 bits so a huge x + width cannot overflow; x = -5, width = 20 gives columns 0 to
    // 14.
    const int x1 = static_cast<int>(std::min<int64_t>(m_width, int64_t{r.x} + r.width));
    const int y1 = static_cast<int>(std::min<int64_t>(m_height, int64_t{r.y} + r.height));
    // A negative x1 - x0 would turn into a huge size_t count.
    if (x0 >= x1) return;
    for (int y = y0; y < y1; ++y) span::fill(m_pixels.data() + static_cast<size_t>(y) * m_width + x0, c, x1 - x0);
}

Matrix4x4 RenderTarget::uiToScreenMatrix() const noexcept {
    Matrix4x4 m;
    m.m[1][1] = -1;
    m.m[3][1] = static_cast<float>(m_height);
    return m;
}

Ref<Texture> RenderTarget::toTexture() const {
    std::vector<Color32> flipped(m_pixels.size());
    // With height 3, row 0 lands in row 2.
    for (int y = 0; y < m_height; ++y)
        std::copy_n(m_pixels.data() + static_cast<size_t>(y) * m_width, m_width,
                    flipped.data() + static_cast<size_t>(m_height - 1 - y) * m_width);
    return makeRef<Texture>(m_width, m_height, std::move(flipped));
}

bool RenderTarget::writePng(const std::string& path, std::string* error) const {
    return WritePngFile(PngRows{m_pixels.data(), m_width, m_width, m_height}, path, error);
}

} // namespace kelp
