#include "engine/graphics/Jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace kelp {
namespace {

// Same side bound as PNG: beyond this a header is taken as corrupt. A few bytes of header can
// claim a huge image, so the area is bounded too (256 MiB of pixels).
constexpr JDIMENSION kMaxSide = 16384;
constexpr uint64_t kMaxPixels = 64ull << 20;

// libjpeg reports errors through this hook; it jumps back to the decoder with the message.
struct ErrorJump {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void onError(j_common_ptr info) {
    auto* e = reinterpret_cast<ErrorJump*>(info->err);
    info->err->format_message(info, e->message);
    std::longjmp(e->jump, 1);
}

// Warnings (corrupt data libjpeg can recover from) are errors here: a truncated download must fail.
void onWarning(j_common_ptr info, int level) {
    if (level < 0) onError(info);
}

} // namespace

bool LooksLikeJpeg(std::span<const uint8_t> bytes) noexcept {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

Ref<Texture> DecodeJpeg(std::span<const uint8_t> bytes, std::string* error) {
    jpeg_decompress_struct info;
    ErrorJump err;
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = onError;
    err.mgr.emit_message = onWarning;
    // Sized once the header is read; kept outside the jump scope so it is freed normally.
    std::vector<Color32> pixels;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        if (error) *error = std::string("invalid JPEG: ") + err.message;
        return {};
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > kMaxSide || info.image_height > kMaxSide ||
        static_cast<uint64_t>(info.image_width) * info.image_height > kMaxPixels) {
        jpeg_destroy_decompress(&info);
        if (error) *error = "invalid JPEG: implausible size";
        return {};
    }
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    const int w = static_cast<int>(info.output_width), h = static_cast<int>(info.output_height);
    pixels.resize(static_cast<size_t>(w) * h);
    while (info.output_scanline < info.output_height) {
        // Scanlines come top first; texture row 0 is the bottom.
        JSAMPROW row = reinterpret_cast<JSAMPROW>(&pixels[static_cast<size_t>(h - 1 - static_cast<int>(info.output_scanline)) * w]);
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return makeRef<Texture>(w, h, std::move(pixels));
}

} // namespace kelp
