// PNG decoder: any bytes decoded as a PNG.
#include <cstdint>
#include <span>

#include "engine/graphics/Png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    kelp::DecodePng(std::span<const uint8_t>(data, size), &error);
    return 0;
}
