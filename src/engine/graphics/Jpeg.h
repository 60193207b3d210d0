// JPEG decoding into textures, through libjpeg-turbo.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/graphics/Texture.h"

namespace kelp {

// Decodes baseline or progressive JPEG bytes into an RGBA8 texture (bottom row first, alpha 255).
// None, with `error` set, on bad or truncated data.
Ref<Texture> DecodeJpeg(std::span<const uint8_t> bytes, std::string* error = nullptr);

// Whether the bytes start like a JPEG file (start-of-image marker).
bool LooksLikeJpeg(std::span<const uint8_t> bytes) noexcept;

} // namespace kelp
