// The receive parser of the network channel fed an arbitrary byte stream in arbitrary read sizes.
// Input: byte 0 gives the count n (0..15) of read-size bytes that follow; read sizes cycle through
// them (1 + b*b/4 bytes each, 1 when n is 0); the rest is the stream. Every frame handed out must
// be the next frame of a plain reference cut of the stream, with the same decoded code and
// payload, and the parser must stop exactly at the first length field outside 8..409600.
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <vector>

#include "net/FrameCodec.h"
#include "net/ReceiveBuffer.h"

namespace {

struct Frame {
    int32_t code;
    std::vector<uint8_t> payload;
};

void check(bool ok) {
    if (!ok) std::abort();
}

// The frames of the stream cut by offsets alone, and whether it ends at a bad length field.
std::vector<Frame> referenceCut(const uint8_t* s, size_t n, Net::PrivateKey key, bool& bad) {
    std::vector<Frame> out;
    size_t at = 0;
    bad = false;
    while (n - at >= Net::FRAME_HEADER_LEN) {
        int32_t len = Net::FrameLength(s + at);
        if (len < 8 || len > static_cast<int32_t>(Net::FRAME_MAX_LEN)) {
            bad = true;
            break;
        }
        if (n - at < static_cast<size_t>(len)) break;
        Net::FrameHeader h = Net::DecodeHeader(s + at, key);
        Frame f{h.code, {}};
        for (size_t i = at + 8; i < at + len; ++i) f.payload.push_back(s[i] ^ h.mask);
        out.push_back(std::move(f));
        at += len;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    size_t sizeCount = data[0] % 16;
    if (size < 1 + sizeCount) return 0;
    std::vector<size_t> reads;
    for (size_t i = 0; i < sizeCount; ++i) reads.push_back(1 + size_t(data[1 + i]) * data[1 + i] / 4);
    if (reads.empty()) reads.push_back(1);
    const uint8_t* stream = data + 1 + sizeCount;
    const size_t length = size - 1 - sizeCount;
    const Net::PrivateKey key = Net::BuiltinPrivateKey();

    bool expectBad = false;
    std::vector<Frame> expected = referenceCut(stream, length, key, expectBad);

    static Net::ReceiveBuffer* buffer = new Net::ReceiveBuffer();  // 800 KB, made once
    buffer->Clear();
    size_t fed = 0, next = 0, delivered = 0;
    bool sawBad = false;
    for (size_t r = 0; !sawBad; ++r) {
        size_t want = std::min(reads[r % reads.size()], length - fed);
        size_t took = buffer->Append({stream + fed, want});
        fed += took;
        auto result = buffer->Consume([&](std::span<uint8_t> frame) {
            Net::FrameHeader h = Net::DecodeHeader(frame.data(), key);
            check(h.length == static_cast<int32_t>(frame.size()));
            auto payload = frame.subspan(Net::FRAME_HEADER_LEN);
            Net::XorBytes(payload.data(), payload.size(), h.mask);
            check(next < expected.size());
            check(h.code == expected[next].code);
            check(std::equal(payload.begin(), payload.end(), expected[next].payload.begin(), expected[next].payload.end()));
            ++next;
        });
        delivered += static_cast<size_t>(result.frames);
        if (!result.ok) sawBad = true;
        // Nothing taken and nothing consumed with bytes left would be a stall.
        if (fed == length) {
            if (!sawBad) check(buffer->Consume([](std::span<uint8_t>) { std::abort(); }).frames == 0);
            break;
        }
        check(took > 0 || result.frames > 0 || !result.ok);
    }
    check(delivered == next && next == expected.size());
    check(sawBad == expectBad);
    return 0;
}
