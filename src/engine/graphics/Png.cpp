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

bool EncodePng(const Texture& texture, std::vector<uint8_t>& out, std::string* error) {
    if (texture.width() <= 0 || texture.height() <= 0) {
        setError(error, "cannot encode an empty texture");
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(texture.width());
    image.height = static_cast<png_uint_32>(texture.height());
    image.format = PNG_FORMAT_RGBA;
    png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, texture.pixels(), stride, nullptr)) {
        setError(error, std::string("PNG encode failed: ") + image.message);
        return false;
    }
    out.resize(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, texture.pixels(), stride, nullptr)) {
        setError(error, std::string("PNG encode failed: ") + image.message);
        return false;
    }
    out.resize(size);
    return true;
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
