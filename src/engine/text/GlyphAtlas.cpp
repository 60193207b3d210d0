/*
 * Packs bitmaps left to right on horizontal shelves stacked upwards from row 0. Allocation tries
 * the present texture, then doubles it until the bitmap fits or the maximum is reached. The caller
 * then passes the place it got to write, which fills in the coverage.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>

namespace kelp {
namespace {
// One free texel to the right of and above each bitmap, so that filtering does not pick up a
// neighbour.
constexpr int kPadding = 1;
constexpr Color32 kEmpty{255, 255, 255, 0};
} // namespace

GlyphAtlas::GlyphAtlas(int initialSize, int maxSize)
    : m_texture(makeRef<Texture>(initialSize, initialSize)), m_maxSize(std::max(initialSize, maxSize)) {
    m_texture->setName("Font Texture");
    m_texture->fill(kEmpty);
}

GlyphAtlas::Result GlyphAtlas::allocate(int w, int h, int& x, int& y) {
    // Turned away before the loop, which would otherwise grow the texture to its maximum for
    // nothing.
    if (w > m_maxSize - kPadding || h > m_maxSize - kPadding) return Result::Full;
    if (place(w, h, x, y)) return Result::Placed;
    while (m_texture->width() < m_maxSize) {
        grow();
        if (place(w, h, x, y)) return Result::Grown;
    }
    return Result::Full;
}

bool GlyphAtlas::place(int w, int h, int& x, int& y) {
    const int pw = w + kPadding, ph = h + kPadding;
    const int width = m_texture->width(), height = m_texture->height();
    // Best shelf: the lowest one tall enough that does not waste too much height.
    Shelf* best = nullptr;
    // A shelf may be up to half as tall again plus two: for ph = 10, heights 10 to 17 qualify.
    // Width is compared with the current texture, so old shelves gain room after growth.
    for (Shelf& s : m_shelves)
        if (s.height >= ph && s.height * 2 <= ph * 3 + 4 && s.x + pw <= width && (!best || s.height < best->height))
            best = &s;
    if (!best) {
        if (m_top + ph > height || pw > width) return false;
        m_shelves.push_back({m_top, ph, 0});
        m_top += ph;
        best = &m_shelves.back();
    }
    x = best->x;
    y = best->y;
    best->x += pw;
    return true;
}

void GlyphAtlas::grow() {
    const int oldW = m_texture->width(), oldH = m_texture->height();
    // Saved before the resize and copied back row by row, because the row stride changes with the
    // width.
    std::vector<Color32> old(m_texture->pixels(), m_texture->pixels() + static_cast<size_t>(oldW) * oldH);
    const int size = std::min(oldW * 2, m_maxSize);
    m_texture->resize(size, size);
    m_texture->fill(kEmpty);
    Color32* dst = m_texture->pixels();
    for (int row = 0; row < oldH; ++row)
        std::copy_n(old.data() + static_cast<size_t>(row) * oldW, oldW, dst + static_cast<size_t>(row) * size);
    m_texture->markChanged();
}

void GlyphAtlas::write(int x, int y, int w, int h, const uint8_t* rows, int pitch) {
    Color32* px = m_texture->pixels();
    const int width = m_texture->width();
    for (int r = 0; r < h; ++r) {
        // Bitmap row r (from the top) lands on texture row y + h - 1 - r (row 0 is the bottom).
        const uint8_t* src = rows + static_cast<ptrdiff_t>(r) * pitch;
        Color32* dst = px + static_cast<size_t>(y + h - 1 - r) * width + x;
        for (int c = 0; c < w; ++c) dst[c] = {255, 255, 255, src[c]};
    }
    m_texture->markChanged();
}

void GlyphAtlas::clear() {
    m_shelves.clear();
    m_top = 0;
    m_texture->fill(kEmpty);
}

} // namespace kelp
