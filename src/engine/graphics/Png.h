// PNG decoding into textures (libpng's simplified API) and fast encoding of textures (zlib).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/graphics/Texture.h"

namespace kelp {

// Most pixels one decoded image may have (a 4096x4096 texture, 64 MiB of RGBA).
constexpr uint64_t kMaxPngPixels = 4096ull * 4096ull;

// Decodes PNG bytes into an RGBA8 texture (bottom row first). None, with `error` set, on bad data
// or an image of more than kMaxPngPixels pixels.
Ref<Texture> DecodePng(std::span<const uint8_t> bytes, std::string* error = nullptr);

// RGBA8 rows to encode: `top` is the top row and each next row lies `stride` pixels further
// (negative for rows stored bottom first, as a texture's).
struct PngRows {
    const Color32* top;
    ptrdiff_t stride;
    int width, height;

    static PngRows of(const Texture& t) noexcept {
        return {t.pixels() + static_cast<ptrdiff_t>(t.width()) * std::max(t.height() - 1, 0), -t.width(), t.width(), t.height()};
    }
};

// Encodes pixels as PNG bytes. False, with `error` set, on failure.
bool EncodePng(const PngRows& rows, std::vector<uint8_t>& out, std::string* error = nullptr);
bool EncodePng(const Texture& texture, std::vector<uint8_t>& out, std::string* error = nullptr);
bool WritePngFile(const PngRows& rows, const std::string& path, std::string* error = nullptr);

} // namespace kelp
