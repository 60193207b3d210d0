// Texture: an RGBA8 image in memory, the source of every textured draw; Sprite: a rectangle of a
// texture with pivot, pixels per unit and nine-slice border.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace kelp {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

class Texture : public Object {
    KELP_OBJECT(Texture, Object)
public:
    Texture(int width, int height);
    Texture(int width, int height, std::vector<Color32> pixels);

    int width() const noexcept { return m_width; }
    int height() const noexcept { return m_height; }
    // Row 0 is the bottom row (texture coordinates grow upwards).
    const Color32* pixels() const noexcept { return m_pixels.data(); }
    Color32* pixels() noexcept { return m_pixels.data(); }
    Color32 pixel(int x, int y) const noexcept { return m_pixels[static_cast<size_t>(y) * m_width + x]; }
    void setPixel(int x, int y, Color32 c) noexcept { m_pixels[static_cast<size_t>(y) * m_width + x] = c; }
    void resize(int width, int height);
    void fill(Color32 c);

    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Clamp;

    // Bumped on every content change, so caches can tell a stale copy.
    uint64_t version() const noexcept { return m_version; }
    void markChanged() noexcept { ++m_version; }

    // Marks the texture dead and frees its pixels.
    void destroyObject() override;

    // The shared 1x1 white texture drawn for graphics without one.
    static Texture* white();

private:
    int m_width, m_height;
    std::vector<Color32> m_pixels;
    uint64_t m_version = 1;
};

class Sprite : public Object {
    KELP_OBJECT(Sprite, Object)
public:
    Sprite(Ref<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.f,
           Vector4 border = {});

    Texture* texture() const noexcept { return m_texture.get(); }
    // Rectangle in texture pixels.
    const Rect& rect() const noexcept { return m_rect; }
    // Normalised pivot within the rectangle.
    Vector2 pivot() const noexcept { return m_pivot; }
    float pixelsPerUnit() const noexcept { return m_pixelsPerUnit; }
    // Left, bottom, right, top borders in pixels (nine-slice).
    Vector4 border() const noexcept { return m_border; }
    // Texture coordinates of the rectangle: (uMin, vMin, uMax, vMax).
    Vector4 uv() const noexcept;

private:
    Ref<Texture> m_texture;
    Rect m_rect;
    Vector2 m_pivot;
    float m_pixelsPerUnit;
    Vector4 m_border;
};

} // namespace kelp
