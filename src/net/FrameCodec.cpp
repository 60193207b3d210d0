#include "net/FrameCodec.h"

#include <cstring>

#ifndef KELP_NET_PRIVATE_KEY
#error "KELP_NET_PRIVATE_KEY (4 hex digits P0P1, e.g. 0x4B6C) is set by the build"
#endif

namespace Net {
namespace {

using Lanes = uint8_t __attribute__((vector_size(16)));

int hexDigit(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

bool PrivateKey::Parse(std::string_view hex, PrivateKey& out) {
    if (hex.size() != 4) return false;
    int d[4];
    for (int i = 0; i < 4; ++i)
        if ((d[i] = hexDigit(hex[i])) < 0) return false;
    out = {static_cast<uint8_t>(d[0] << 4 | d[1]), static_cast<uint8_t>(d[2] << 4 | d[3])};
    return true;
}

PrivateKey BuiltinPrivateKey() noexcept {
    constexpr unsigned key = KELP_NET_PRIVATE_KEY;
    static_assert(key <= 0xFFFF, "KELP_NET_PRIVATE_KEY has 4 hex digits");
    return {static_cast<uint8_t>(key >> 8), static_cast<uint8_t>(key & 0xFF)};
}

void XorCopy(uint8_t* out, const uint8_t* in, size_t n, uint8_t mask) noexcept {
    Lanes m;
    for (auto i = 0u; i < sizeof m; ++i) m[i] = mask;
    // One lane at a time, kept in a register: an array of lanes goes through the stack.
    auto lane = [&](size_t at) {
        Lanes v;
        std::memcpy(&v, in + at, sizeof v);
        v ^= m;
        std::memcpy(out + at, &v, sizeof v);
    };
    size_t i = 0;
    for (; i + 4 * sizeof(Lanes) <= n; i += 4 * sizeof(Lanes)) {
        lane(i);
        lane(i + sizeof(Lanes));
        lane(i + 2 * sizeof(Lanes));
        lane(i + 3 * sizeof(Lanes));
    }
    for (; i + sizeof(Lanes) <= n; i += sizeof(Lanes)) lane(i);
    for (; i < n; ++i) out[i] = in[i] ^ mask;
}

void XorBytes(uint8_t* data, size_t n, uint8_t mask) noexcept { XorCopy(data, data, n, mask); }

void EncodeFrame(uint8_t* out, int32_t code, uint16_t key, std::span<const uint8_t> payload, PrivateKey privateKey) noexcept {
    uint32_t length = static_cast<uint32_t>(payload.size() + FRAME_HEADER_LEN);
    uint8_t k0 = static_cast<uint8_t>(key & 0xFF), k1 = static_cast<uint8_t>(key >> 8);
    out[0] = static_cast<uint8_t>(length);
    out[1] = static_cast<uint8_t>(length >> 8);
    out[2] = static_cast<uint8_t>(length >> 16);
    out[3] = static_cast<uint8_t>(length >> 24);
    out[4] = static_cast<uint8_t>(code & 0xFF) ^ k0;
    out[5] = static_cast<uint8_t>((code >> 8) & 0xFF) ^ k1;
    out[6] = k0 ^ privateKey.p0;
    out[7] = k1 ^ privateKey.p1;
    XorCopy(out + FRAME_HEADER_LEN, payload.data(), payload.size(), k0 ^ k1);
}

int32_t FrameLength(const uint8_t* header) noexcept {
    uint32_t v = uint32_t(header[0]) | uint32_t(header[1]) << 8 | uint32_t(header[2]) << 16 | uint32_t(header[3]) << 24;
    return static_cast<int32_t>(v);
}

FrameHeader DecodeHeader(const uint8_t* header, PrivateKey privateKey) noexcept {
    uint8_t k0 = header[6] ^ privateKey.p0, k1 = header[7] ^ privateKey.p1;
    uint16_t code = static_cast<uint16_t>((header[4] ^ k0) | (header[5] ^ k1) << 8);
    return {FrameLength(header), static_cast<int16_t>(code), static_cast<uint8_t>(k0 ^ k1)};
}

} // namespace Net
