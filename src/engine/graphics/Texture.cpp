/*
 * Keeps an in-memory pixel array whose length matches width times height, and turns a sprite's
 * pixel rectangle into texture coordinates. Resizing, filling and destroying end by bumping the
 * version, so a cache that compares versions notices them. A sprite holds a reference to its
 * texture, yet checks that it is alive before using its size.
 */
#include "engine/graphics/Texture.h"

#include <algorithm>
#include <stdexcept>

namespace kelp {

Texture::Texture(int width, int height) : Texture(width, height, {}) {}

Texture::Texture(int width, int height, std::vector<Color32> pixels)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)), m_pixels(std::move(pixels)) {
    // An empty vector means transparent black; any other wrong length throws, so a 2x2 texture
    // needs four pixels.
    if (m_pixels.empty()) m_pixels.assign(static_cast<size_t>(m_width) * m_height, Color32{0, 0, 0, 0});
    if (m_pixels.size() != static_cast<size_t>(m_width) * m_height)
        throw std::invalid_argument("Texture: pixel count does not match its size");
}

void Texture::resize(int width, int height) {
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_pixels.assign(static_cast<size_t>(m_width) * m_height, Color32{0, 0, 0, 0});
    markChanged();
}

void Texture::fill(Color32 c) {
    std::fill(m_pixels.begin(), m_pixels.end(), c);
    markChanged();
}

void Texture::destroyObject() {
    markDead();
    m_pixels.clear();
    m_pixels.shrink_to_fit();
    m_width = m_height = 0;
    markChanged();
}

Texture* Texture::white() {
    static Ref<Texture> t = makeRef<Texture>(1, 1, std::vector<Color32>{Color32{255, 255, 255, 255}});
    return t.get();
}

Sprite::Sprite(Ref<Texture> texture, Rect rect, Vector2 pivot, float ppu, Vector4 border)
    : m_texture(std::move(texture)), m_rect(rect), m_pivot(pivot), m_pixelsPerUnit(ppu > 0 ? ppu : 100.f),
      m_border(border) {}

Vector4 Sprite::uv() const noexcept {
    // The size checks prevent division by zero. With width 100, x 25 and xMax 75 give u from 0.25
    // to 0.75.
    if (!isAlive(m_texture) || m_texture->width() == 0 || m_texture->height() == 0) return {0, 0, 1, 1};
    float w = static_cast<float>(m_texture->width()), h = static_cast<float>(m_texture->height());
    return {m_rect.x / w, m_rect.y / h, m_rect.xMax() / w, m_rect.yMax() / h};
}

} // namespace kelp
