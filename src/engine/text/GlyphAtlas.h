// GlyphAtlas: packs glyph coverage bitmaps into one texture (white RGB, coverage in A), growing
// the texture up to a maximum size. Pixel places stay put when it grows; only the uv change.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/graphics/Texture.h"

namespace kelp {

class GlyphAtlas {
public:
    enum class Result { Placed, Grown, Full };

    explicit GlyphAtlas(int initialSize = 256, int maxSize = 4096);

    Texture* texture() const noexcept { return m_texture.get(); }

    // Finds room for a w x h bitmap (plus padding). Sets (x, y), the bottom-left texel of the
    // place. Grown: placed after the texture grew. Full: no room even at the maximum size.
    Result allocate(int w, int h, int& x, int& y);

    // Writes a coverage bitmap whose rows run top to bottom (FreeType order) at place (x, y).
    void write(int x, int y, int w, int h, const uint8_t* rows, int pitch);

    // Forgets every place and wipes the pixels (size is kept).
    void clear();

private:
    struct Shelf {
        int y, height, x;
    };
    bool place(int w, int h, int& x, int& y);
    void grow();

    Ref<Texture> m_texture;
    int m_maxSize;
    std::vector<Shelf> m_shelves;
    int m_top = 0; // first free row above the shelves
};

} // namespace kelp
