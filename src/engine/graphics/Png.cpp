#include "engine/graphics/Png.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>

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

// Scanlines [first, first + count) of `rows`, each with the Up filter (flat areas and vertical
// edges of UI pictures become runs of zeros); the top row's Up is its own bytes.
std::vector<uint8_t> upFiltered(const PngRows& rows, int first, int count) {
    const size_t width = static_cast<size_t>(rows.width) * 4;
    std::vector<uint8_t> out((width + 1) * static_cast<size_t>(count));
    auto row = [&](int y) { return reinterpret_cast<const uint8_t*>(rows.top + y * rows.stride); };
    for (int i = 0; i < count; ++i) {
        const int y = first + i;
        uint8_t* line = out.data() + static_cast<size_t>(i) * (width + 1);
        line[0] = 2;   // Up
        const uint8_t* cur = row(y);
        if (y == 0) {
            std::memcpy(line + 1, cur, width);
            continue;
        }
        const uint8_t* above = row(y - 1);
        for (size_t x = 0; x < width; ++x) line[1 + x] = static_cast<uint8_t>(cur[x] - above[x]);
    }
    return out;
}

// Scanlines per strip, deflated on their own: fixed, so the bytes do not depend on the threads.
constexpr int kStripRows = 64;
constexpr unsigned kMaxThreads = 8;

// One strip as a raw deflate stream that ends on a full flush (the last strip's ends the data),
// with the Adler-32 and length of its filtered bytes.
struct Strip {
    std::vector<uint8_t> packed;
    uLong adler = 0;
    size_t length = 0;
    bool ok = false;
};

// Run-length matching at the fastest level, which suits filtered screen pictures (long runs of
// zeros) and is several times faster than the default.
void packStrip(const PngRows& rows, int first, Strip& strip) {
    const int count = std::min(kStripRows, rows.height - first);
    const bool last = first + count == rows.height;
    const std::vector<uint8_t> filtered = upFiltered(rows, first, count);
    strip.length = filtered.size();
    strip.adler = adler32(adler32(0, nullptr, 0), filtered.data(), static_cast<uInt>(filtered.size()));
    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_RLE) != Z_OK) return;
    // A flush marker may follow the bound.
    strip.packed.resize(deflateBound(&z, static_cast<uLong>(filtered.size())) + 16);
    z.next_in = const_cast<Bytef*>(filtered.data());
    z.avail_in = static_cast<uInt>(filtered.size());
    z.next_out = strip.packed.data();
    z.avail_out = static_cast<uInt>(strip.packed.size());
    const int status = deflate(&z, last ? Z_FINISH : Z_FULL_FLUSH);
    strip.ok = last ? status == Z_STREAM_END : status == Z_OK && z.avail_in == 0 && z.avail_out > 0;
    strip.packed.resize(z.total_out);
    deflateEnd(&z);
}

// The zlib stream of the filtered scanlines: strips packed on up to kMaxThreads threads, joined
// with one header and the Adler-32 of the whole.
bool deflateRows(const PngRows& rows, std::vector<uint8_t>& packed) {
    std::vector<Strip> strips(static_cast<size_t>((rows.height + kStripRows - 1) / kStripRows));
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < strips.size();) packStrip(rows, static_cast<int>(i) * kStripRows, strips[i]);
    };
    {
        const size_t threads = std::min<size_t>({strips.size(), std::max(1u, std::thread::hardware_concurrency()), kMaxThreads});
        std::vector<std::jthread> helpers;
        // Without a thread to spare, the ones started (or this one alone) pack every strip.
        try {
            for (size_t i = 1; i < threads; ++i) helpers.emplace_back(work);
        } catch (const std::system_error&) {
        }
        work();
    }
    size_t size = 6;
    for (const Strip& s : strips) {
        if (!s.ok) return false;
        size += s.packed.size();
    }
    packed.clear();
    packed.reserve(size);
    packed.insert(packed.end(), {0x78, 0x01});   // deflate, 32 KiB window, fastest level
    uLong adler = adler32(0, nullptr, 0);
    for (const Strip& s : strips) {
        packed.insert(packed.end(), s.packed.begin(), s.packed.end());
        adler = adler32_combine(adler, s.adler, static_cast<z_off_t>(s.length));
    }
    putBigEndian(packed, static_cast<uint32_t>(adler));
    return true;
}
} // namespace

bool EncodePng(const PngRows& rows, std::vector<uint8_t>& out, std::string* error) {
    if (rows.width <= 0 || rows.height <= 0) {
        setError(error, "cannot encode an empty texture");
        return false;
    }
    std::vector<uint8_t> packed;
    if (!deflateRows(rows, packed)) {
        setError(error, "PNG encode failed: compression failed");
        return false;
    }
    out.clear();
    out.reserve(packed.size() + 128);
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out.insert(out.end(), kSignature, kSignature + 8);
    std::vector<uint8_t> header;
    putBigEndian(header, static_cast<uint32_t>(rows.width));
    putBigEndian(header, static_cast<uint32_t>(rows.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});   // 8 bits, RGBA, deflate, adaptive filters, no interlace
    putChunk(out, "IHDR", header.data(), header.size());
    // IDAT chunks of at most 1 MiB.
    constexpr size_t kMaxChunk = 1u << 20;
    for (size_t at = 0; at < packed.size(); at += kMaxChunk)
        putChunk(out, "IDAT", packed.data() + at, std::min(kMaxChunk, packed.size() - at));
    putChunk(out, "IEND", nullptr, 0);
    return true;
}

bool EncodePng(const Texture& texture, std::vector<uint8_t>& out, std::string* error) {
    return EncodePng(PngRows::of(texture), out, error);
}

bool WritePngFile(const PngRows& rows, const std::string& path, std::string* error) {
    std::vector<uint8_t> bytes;
    if (!EncodePng(rows, bytes, error)) return false;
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
