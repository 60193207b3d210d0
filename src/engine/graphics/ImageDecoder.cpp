/*
 * Tests the leading bytes for PNG, then JPEG, and passes the whole input and the error pointer to
 * the matching decoder.
 */
#include "engine/graphics/ImageDecoder.h"

#include <algorithm>

#include "engine/graphics/Jpeg.h"
#include "engine/graphics/Png.h"

namespace kelp {

namespace {
constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
}

Ref<Texture> DecodeImage(std::span<const uint8_t> bytes, std::string* error) {
    // The size test must come first: std::equal would read past a shorter span.
    if (bytes.size() >= sizeof kPngSignature && std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin()))
        return DecodePng(bytes, error);
    if (LooksLikeJpeg(bytes)) return DecodeJpeg(bytes, error);
    if (error) *error = "neither PNG nor JPEG data";
    return {};
}

} // namespace kelp
