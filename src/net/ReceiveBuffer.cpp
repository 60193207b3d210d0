/*
 * Collects stream bytes and cuts them into whole frames in place. Consume walks the frames with a
 * head offset and calls Drop once at the end, so a poll with many frames moves the remaining bytes
 * only once.
 */
#include "net/ReceiveBuffer.h"

#include <cstring>

namespace Net {

ReceiveBuffer::ReceiveBuffer()
    : m_bytes(std::make_unique_for_overwrite<uint8_t[]>(CAPACITY)),
      m_spare(std::make_unique_for_overwrite<uint8_t[]>(CAPACITY)) {}

size_t ReceiveBuffer::Append(std::span<const uint8_t> bytes) noexcept {
    size_t n = bytes.size() < space() ? bytes.size() : space();
    if (n) std::memcpy(tail(), bytes.data(), n);
    m_length += n;
    return n;
}

void ReceiveBuffer::Clear() noexcept {
    m_length = 0;
    ++m_clears;
}

ReceiveBuffer::Result ReceiveBuffer::Consume(const FrameHandler& onFrame) {
    Result result;
    // A handler that polls again gets an empty result, since the outer loop still owns the head
    // offset.
    if (m_consuming) return result;
    m_consuming = true;
    const uint64_t clears = m_clears;
    size_t head = 0;
    while (m_length - head >= FRAME_HEADER_LEN) {
        int32_t len = FrameLength(m_bytes.get() + head);
        if (len < static_cast<int32_t>(FRAME_HEADER_LEN) || static_cast<size_t>(len) > CAPACITY) {
            result = {false, len, result.frames};
            break;
        }
        // With 30 bytes held and frames of 12, 10 and 20, head stops at 22 and the last 8 bytes
        // wait for more.
        if (m_length - head < static_cast<size_t>(len)) break;
        std::span<uint8_t> frame(m_bytes.get() + head, static_cast<size_t>(len));
        head += frame.size();
        ++result.frames;
        try {
            onFrame(frame);
        } catch (...) {
            m_consuming = false;
            if (m_clears == clears) Drop(head);
            throw;
        }
        // After a Clear, m_length is 0 and m_length - head would wrap around.
        if (m_clears != clears) break;
    }
    m_consuming = false;
    if (m_clears == clears) Drop(head);
    return result;
}

void ReceiveBuffer::Drop(size_t consumed) noexcept {
    if (consumed == 0) return;
    m_length -= consumed;
    if (m_length) {
        std::memcpy(m_spare.get(), m_bytes.get() + consumed, m_length);
        std::swap(m_bytes, m_spare);
    }
}

} // namespace Net
