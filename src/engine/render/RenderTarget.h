// RenderTarget: the RGBA8 colour buffer the rasteriser draws into, with its clear colour.
//
// Screen convention: pixel (0, 0) is the top-left pixel of the image, x grows right, y grows
// down, and rows are stored top row first (unlike Texture, whose row 0 is the bottom). Pixel
// (x, y) covers [x, x+1) x [y, y+1); its centre is (x + 0.5, y + 0.5). UI space has y up with
// its origin at the bottom-left of the screen: UiToScreen / uiToScreenMatrix map it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Texture.h"
#include "engine/render/Stencil.h"

namespace kelp {

// A rectangle of whole pixels: [x, x + width) x [y, y + height).
struct IntRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const IntRect&) const = default;
};

class RenderTarget : public Object {
    KELP_OBJECT(RenderTarget, Object)
public:
    RenderTarget(int width, int height);

    int width() const noexcept { return m_width; }
    int height() const noexcept { return m_height; }
    Color32* pixels() noexcept { return m_pixels.data(); }
    const Color32* pixels() const noexcept { return m_pixels.data(); }
    // (x, y) in screen pixels, (0, 0) top-left; the caller keeps them in range.
    Color32 pixel(int x, int y) const noexcept { return m_pixels[static_cast<size_t>(y) * m_width + x]; }
    void setPixel(int x, int y, Color32 c) noexcept { m_pixels[static_cast<size_t>(y) * m_width + x] = c; }
    void resize(int width, int height);

    // Cleared by each camera; shared by everything the camera draws.
    StencilBuffer& stencil() noexcept { return m_stencil; }
    const StencilBuffer& stencil() const noexcept { return m_stencil; }

    Color32 clearColor{0, 0, 0, 255};
    void clear() { clear(clearColor); }
    void clear(Color32 c);
    // The pixels of `r` inside the target set to `c`.
    void fill(const IntRect& r, Color32 c);
    // `r` takes in every pixel of the target.
    bool covers(const IntRect& r) const noexcept {
        return r.x <= 0 && r.y <= 0 && int64_t{r.x} + r.width >= m_width && int64_t{r.y} + r.height >= m_height;
    }

    // UI point (y up, origin bottom-left) to screen pixels (y down, origin top-left).
    Vector2 UiToScreen(Vector2 ui) const noexcept { return {ui.x, m_height - ui.y}; }
    Matrix4x4 uiToScreenMatrix() const noexcept;

    // A copy as a texture (row 0 at the bottom, as textures are), for screenshots.
    Ref<Texture> toTexture() const;
    bool writePng(const std::string& path, std::string* error = nullptr) const;

private:
    int m_width, m_height;
    std::vector<Color32> m_pixels;
    StencilBuffer m_stencil;
};

} // namespace kelp
