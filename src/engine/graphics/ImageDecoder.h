// DecodeImage: picks the decoder of downloaded image bytes (PNG or JPEG) by their signature.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/graphics/Texture.h"

namespace kelp {

// The texture of PNG or JPEG bytes; none, with `error` set, for anything else or bad data.
Ref<Texture> DecodeImage(std::span<const uint8_t> bytes, std::string* error = nullptr);

} // namespace kelp
