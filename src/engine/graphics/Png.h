// PNG decoding into textures and encoding of textures, through libpng's simplified API.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/graphics/Texture.h"

namespace kelp {

// Decodes PNG bytes into an RGBA8 texture (bottom row first). None, with `error` set, on bad data.
Ref<Texture> DecodePng(std::span<const uint8_t> bytes, std::string* error = nullptr);

// Encodes a texture as PNG bytes. False, with `error` set, on failure.
bool EncodePng(const Texture& texture, std::vector<uint8_t>& out, std::string* error = nullptr);
bool WritePngFile(const Texture& texture, const std::string& path, std::string* error = nullptr);

} // namespace kelp
