// FrameCodec: the wire format of a frame. An 8-byte little-endian header (total length L, the
// scrambled 16-bit message code, the per-frame key mixed with the private key) followed by the
// payload, every byte XOR K0 XOR K1. Pure functions on caller-owned memory; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace Net {

inline constexpr size_t FRAME_HEADER_LEN = 8;
// The largest frame the receive buffer can hold.
inline constexpr size_t FRAME_MAX_LEN = 409600;

// The private key shared with the server: P0, P1 in wire order.
struct PrivateKey {
    uint8_t p0 = 0;
    uint8_t p1 = 0;
    bool operator==(const PrivateKey&) const = default;
    // From 4 hex digits "P0P1" (e.g. "4B6C"); false for anything else.
    static bool Parse(std::string_view hex, PrivateKey& out);
};

// The built-in private key (the build's KELP_NET_PRIVATE_KEY).
PrivateKey BuiltinPrivateKey() noexcept;

// XORs every byte of `data` with `mask`, sixteen bytes at a time.
void XorBytes(uint8_t* data, size_t n, uint8_t mask) noexcept;
// out[i] = in[i] XOR mask; `out` may equal `in`.
void XorCopy(uint8_t* out, const uint8_t* in, size_t n, uint8_t mask) noexcept;

// Writes the frame of `payload` under `code` (cut to 16 bits) with per-frame key `key` into
// `out`, which holds payload.size() + 8 bytes.
void EncodeFrame(uint8_t* out, int32_t code, uint16_t key, std::span<const uint8_t> payload, PrivateKey privateKey) noexcept;

// The length field at the head of `header` (8 bytes).
int32_t FrameLength(const uint8_t* header) noexcept;

// What a frame header says once unscrambled.
struct FrameHeader {
    int32_t length = 0;
    int32_t code = 0;     // signed 16-bit, widened
    uint8_t mask = 0;     // K0 XOR K1, the payload's byte mask
};
FrameHeader DecodeHeader(const uint8_t* header, PrivateKey privateKey) noexcept;

} // namespace Net
