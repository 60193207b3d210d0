// Downloaded image bytes (PNG or JPEG) into textures: any input decodes or fails cleanly.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/graphics/ImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    kelp::Ref<kelp::Texture> texture = kelp::DecodeImage(std::span<const uint8_t>(data, size), &error);
    if (texture && (texture->width() <= 0 || texture->height() <= 0)) __builtin_trap();
    if (!texture && error.empty()) __builtin_trap();
    return 0;
}
