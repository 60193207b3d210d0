#include "engine/render/RenderTarget.h"

#include <algorithm>

#include "engine/graphics/Png.h"

namespace kelp {

RenderTarget::RenderTarget(int width, int height)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_pixels(static_cast<size_t>(m_width) * m_height, clearColor) {
    m_stencil.resize(m_width, m_height);
}

void RenderTarget::resize(int width, int height) {
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_pixels.assign(static_cast<size_t>(m_width) * m_height, clearColor);
    m_stencil.resize(m_width, m_height);
}

void RenderTarget::clear(Color32 c) { std::fill(m_pixels.begin(), m_pixels.end(), c); }

Matrix4x4 RenderTarget::uiToScreenMatrix() const noexcept {
    Matrix4x4 m;
    m.m[1][1] = -1;
    m.m[3][1] = static_cast<float>(m_height);
    return m;
}

Ref<Texture> RenderTarget::toTexture() const {
    std::vector<Color32> flipped(m_pixels.size());
    for (int y = 0; y < m_height; ++y)
        std::copy_n(m_pixels.data() + static_cast<size_t>(y) * m_width, m_width,
                    flipped.data() + static_cast<size_t>(m_height - 1 - y) * m_width);
    return makeRef<Texture>(m_width, m_height, std::move(flipped));
}

bool RenderTarget::writePng(const std::string& path, std::string* error) const {
    return WritePngFile(*toTexture(), path, error);
}

} // namespace kelp
