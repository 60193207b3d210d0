#include "engine/graphics/Png.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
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
void putBigEndian(std::vector<uint8_t>& out, uint32_t v) {
    const uint8_t bytes[4] = {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                              static_cast<uint8_t>(v)};
    out.insert(out.end(), bytes, bytes + 4);
}

// A chunk: length, type, data, and the CRC of type and data.
void putChunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t size) {
    putBigEndian(out, static_cast<uint32_t>(size));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    putBigEndian(out, static_cast<uint32_t>(crc32(0, out.data() + typeAt, static_cast<uInt>(size + 4))));
}

// Scanlines top first, each with the Up filter (flat areas and vertical edges of UI pictures
// become runs of zeros); the first row's Up is its own bytes.
std::vector<uint8_t> upFiltered(const Texture& texture) {
    const size_t width = static_cast<size_t>(texture.width()) * 4, height = static_cast<size_t>(texture.height());
    std::vector<uint8_t> rows((width + 1) * height);
    const auto* pixels = reinterpret_cast<const uint8_t*>(texture.pixels());
    // The texture holds the bottom row first.
    auto row = [&](size_t y) { return pixels + (height - 1 - y) * width; };
    for (size_t y = 0; y < height; ++y) {
        uint8_t* out = rows.data() + y * (width + 1);
        out[0] = 2;   // Up
        const uint8_t* cur = row(y);
        if (y == 0) {
            std::memcpy(out + 1, cur, width);
            continue;
        }
        const uint8_t* above = row(y - 1);
        for (size_t i = 0; i < width; ++i) out[1 + i] = static_cast<uint8_t>(cur[i] - above[i]);
    }
    return rows;
}

// The zlib stream of `data`: run-length matching at the fastest level, which suits filtered
// screen pictures (long runs of zeros) and is several times faster than the default.
bool deflateFast(const std::vector<uint8_t>& data, std::vector<uint8_t>& packed) {
    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, 15, 9, Z_RLE) != Z_OK) return false;
    packed.resize(deflateBound(&z, static_cast<uLong>(data.size())));
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = packed.data();
    z.avail_out = static_cast<uInt>(packed.size());
    const bool done = deflate(&z, Z_FINISH) == Z_STREAM_END;
    packed.resize(z.total_out);
    deflateEnd(&z);
    return done;
}
} // namespace

bool EncodePng(const Texture& texture, std::vector<uint8_t>& out, std::string* error) {
    if (texture.width() <= 0 || texture.height() <= 0) {
        setError(error, "cannot encode an empty texture");
        return false;
    }
    std::vector<uint8_t> packed;
    if (!deflateFast(upFiltered(texture), packed)) {
        setError(error, "PNG encode failed: compression failed");
        return false;
    }
    out.clear();
    out.reserve(packed.size() + 128);
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out.insert(out.end(), kSignature, kSignature + 8);
    std::vector<uint8_t> header;
    putBigEndian(header, static_cast<uint32_t>(texture.width()));
    putBigEndian(header, static_cast<uint32_t>(texture.height()));
    header.insert(header.end(), {8, 6, 0, 0, 0});   // 8 bits, RGBA, deflate, adaptive filters, no interlace
    putChunk(out, "IHDR", header.data(), header.size());
    // IDAT chunks of at most 1 MiB.
    constexpr size_t kMaxChunk = 1u << 20;
    for (size_t at = 0; at < packed.size(); at += kMaxChunk)
        putChunk(out, "IDAT", packed.data() + at, std::min(kMaxChunk, packed.size() - at));
    putChunk(out, "IEND", nullptr, 0);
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
