// ReceiveBuffer: the received bytes not yet consumed, in a fixed buffer of FRAME_MAX_LEN bytes
// with a spare of the same size, and the cutter that hands out every complete frame at its head.
// The unconsumed rest moves once per Consume, into the spare, which then becomes the buffer.
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "net/FrameCodec.h"

namespace Net {

class ReceiveBuffer {
public:
    static constexpr size_t CAPACITY = FRAME_MAX_LEN;

    ReceiveBuffer();

    // Valid bytes waiting, from index 0.
    size_t length() const noexcept { return m_length; }
    size_t space() const noexcept { return CAPACITY - m_length; }
    // Where the next read writes its bytes (space() of them), then Commit(count).
    uint8_t* tail() noexcept { return m_bytes.get() + m_length; }
    void Commit(size_t count) noexcept { m_length += count < space() ? count : space(); }
    // Copies what fits of `bytes` after the waiting ones; returns the count taken.
    size_t Append(std::span<const uint8_t> bytes) noexcept;
    // Forgets every waiting byte; a Consume running now stops after its current frame.
    void Clear() noexcept;

    // Consume's outcome: every complete frame was handed out, or the head frame's length
    // field (`badLength`) lies outside 8..CAPACITY and the stream cannot go on.
    struct Result {
        bool ok = true;
        int32_t badLength = 0;
        int frames = 0;
    };
    // Hands every complete frame at the head to `onFrame` (the whole frame, header included,
    // valid and writable during the call), in stream order. A Consume called from inside
    // `onFrame` does nothing.
    using FrameHandler = std::function<void(std::span<uint8_t> frame)>;
    Result Consume(const FrameHandler& onFrame);

private:
    // Drops the first `consumed` bytes: the rest moves to the spare, which becomes the buffer.
    void Drop(size_t consumed) noexcept;

    std::unique_ptr<uint8_t[]> m_bytes;
    std::unique_ptr<uint8_t[]> m_spare;
    size_t m_length = 0;
    uint64_t m_clears = 0;
    bool m_consuming = false;
};

} // namespace Net
