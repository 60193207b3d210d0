#include "engine/graphics/Png.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace kelp {
namespace {
// Largest image we accept from outside: beyond this a header is taken as corrupt.
constexpr png_uint_32 kMaxSide = 16384;

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}
} // namespace

Ref<Texture> DecodePng(std::span<const uint8_t> bytes, std::string* error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        setError(error, std::string("invalid PNG: ") + image.message);
        return {};
    }
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
        png_image_free(&image);
        setError(error, "invalid PNG: implausible size");
        return {};
    }
    // A small file may declare a huge image: the pixels are not allocated beyond the cap.
    if (static_cast<uint64_t>(image.width) * image.height > kMaxPngPixels) {
        png_image_free(&image);
        setError(error, "PNG of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                            " pixels exceeds the limit of " + std::to_string(kMaxPngPixels) + " pixels per image");
        return {};
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<Color32> pixels(static_cast<size_t>(image.width) * image.height);
    // A negative row stride stores the bottom row first.
    png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), stride, nullptr)) {
        setError(error, std::string("invalid PNG: ") + image.message);
        png_image_free(&image);
        return {};
    }
    return makeRef<Texture>(static_cast<int>(image.width), static_cast<int>(image.height), std::move(pixels));
}

namespace {
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

[[noreturn]] void failEncode(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

// Runs libpng's writer over rows given top first; false on a libpng error. Its errors jump back
// here, so no object with a destructor lives in this frame. Fast settings for screen pictures:
// the Up filter (flat areas and vertical edges of UI become runs of zeros) and run-length
// matching at zlib's fastest level, with no per-row filter search.
bool writeRows(png_structp png, png_infop info, png_bytepp rows, png_uint_32 width, png_uint_32 height,
               std::vector<uint8_t>* out) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, out, appendBytes, nullptr);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, 3 /* Z_RLE */);
    png_set_rows(png, info, rows);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    return true;
}
} // namespace

bool EncodePng(const Texture& texture, std::vector<uint8_t>& out, std::string* error) {
    if (texture.width() <= 0 || texture.height() <= 0) {
        setError(error, "cannot encode an empty texture");
        return false;
    }
    const auto width = static_cast<png_uint_32>(texture.width());
    const auto height = static_cast<png_uint_32>(texture.height());
    // The texture holds the bottom row first.
    std::vector<png_bytep> rows(height);
    auto* pixels = reinterpret_cast<png_bytep>(const_cast<Color32*>(texture.pixels()));
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels + static_cast<size_t>(height - 1 - y) * width * 4;
    std::string message;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &message, failEncode, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    out.clear();
    out.reserve(static_cast<size_t>(width) * height / 8 + 1024);
    bool ok = info && writeRows(png, info, rows.data(), width, height, &out);
    png_destroy_write_struct(&png, &info);
    if (!ok) setError(error, "PNG encode failed: " + (message.empty() ? std::string("out of memory") : message));
    return ok;
}

bool WritePngFile(const Texture& texture, const std::string& path, std::string* error) {
    std::vector<uint8_t> bytes;
    if (!EncodePng(texture, bytes, error)) return false;
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) {
        setError(error, "cannot write " + path);
        return false;
    }
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!f) {
        setError(error, "cannot write " + path);
        return false;
    }
    return true;
}

} // namespace kelp
