// The wire format and the receive buffer, without sockets.
#include <gtest/gtest.h>

#include <numeric>

#include "NetFixture.h"
#include "net/ReceiveBuffer.h"

TEST(FrameCodec, EncodeThenDecodeReturnsCodeAndPayloadForEveryKey) {
    const Bytes payload = {0, 1, 2, 0x7f, 0x80, 0xfe, 0xff, 'a', 'b', 'c', 0, 0, 0, 0, 0, 0, 0, 9, 9};
    const Net::PrivateKey privateKey{0x4B, 0x6C};
    Bytes frame(payload.size() + 8);
    for (uint32_t key = 0; key <= 0xFFFF; ++key) {
        Net::EncodeFrame(frame.data(), -12345, static_cast<uint16_t>(key), payload, privateKey);
        Net::FrameHeader header = Net::DecodeHeader(frame.data(), privateKey);
        ASSERT_EQ(header.length, static_cast<int32_t>(frame.size()));
        ASSERT_EQ(header.code, -12345) << key;
        Net::XorBytes(frame.data() + 8, payload.size(), header.mask);
        ASSERT_TRUE(std::equal(payload.begin(), payload.end(), frame.begin() + 8)) << key;
    }
}

TEST(FrameCodec, HeaderLayoutAndThePayloadByteEqualToTheMaskSentAsZero) {
    const uint8_t k0 = 0x34, k1 = 0x12;
    Bytes payload = {static_cast<uint8_t>(k0 ^ k1), 0x00};
    Bytes frame(10);
    Net::EncodeFrame(frame.data(), 0x0102, 0x1234, payload, {0x4B, 0x6C});
    EXPECT_EQ(frame, (Bytes{10, 0, 0, 0, 0x02 ^ k0, 0x01 ^ k1, k0 ^ 0x4B, k1 ^ 0x6C, 0x00, static_cast<uint8_t>(k0 ^ k1)}));
}

TEST(FrameCodec, XorMatchesAByteLoopAtEveryLengthAndAlignment) {
    Bytes in(300);
    std::iota(in.begin(), in.end(), 0);
    for (size_t offset = 0; offset < 3; ++offset)
        for (size_t n = 0; n + offset <= in.size(); n += 7) {
            Bytes out(in.size(), 0xEE);
            Net::XorCopy(out.data() + offset, in.data() + offset, n, 0x5A);
            for (size_t i = 0; i < out.size(); ++i) {
                uint8_t want = i >= offset && i < offset + n ? in[i] ^ 0x5A : 0xEE;
                ASSERT_EQ(out[i], want) << "offset " << offset << " n " << n << " i " << i;
            }
        }
}

TEST(FrameCodec, PrivateKeyParsesFourHexDigitsInWireOrder) {
    Net::PrivateKey key;
    ASSERT_TRUE(Net::PrivateKey::Parse("4B6c", key));
    EXPECT_EQ(key, (Net::PrivateKey{0x4B, 0x6C}));
    for (const char* bad : {"", "4B6", "4B6C0", "4G6C", " B6C"}) EXPECT_FALSE(Net::PrivateKey::Parse(bad, key)) << bad;
}

class ReceiveBufferTest : public ::testing::Test {
protected:
    // Appends and consumes, collecting the frames as (length, first payload byte).
    Net::ReceiveBuffer::Result consume() {
        return buffer.Consume([this](std::span<uint8_t> f) { frames.push_back(f.size()); });
    }
    Net::ReceiveBuffer buffer;
    std::vector<size_t> frames;
};

TEST_F(ReceiveBufferTest, FillsToExactlyItsCapacityAndKeepsTheRestForLater) {
    Bytes big(Net::ReceiveBuffer::CAPACITY + 100, 0);
    EXPECT_EQ(buffer.Append(big), Net::ReceiveBuffer::CAPACITY);
    EXPECT_EQ(buffer.space(), 0u);
    EXPECT_EQ(buffer.Append(big), 0u);
}

TEST_F(ReceiveBufferTest, AFrameOfTheWholeCapacityIsConsumed) {
    Bytes frame = frameBytes(1, std::string(Net::ReceiveBuffer::CAPACITY - 8, 'f'));
    ASSERT_EQ(buffer.Append(frame), frame.size());
    EXPECT_TRUE(consume().ok);
    EXPECT_EQ(frames, (std::vector<size_t>{Net::ReceiveBuffer::CAPACITY}));
    EXPECT_EQ(buffer.length(), 0u);
}

TEST_F(ReceiveBufferTest, PartialFrameWaitsAndTheRestMovesToTheFront) {
    Bytes stream = frameBytes(1, "one");
    Bytes second = frameBytes(2, "second");
    stream.insert(stream.end(), second.begin(), second.begin() + 5);
    buffer.Append(stream);
    EXPECT_EQ(consume().frames, 1);
    EXPECT_EQ(buffer.length(), 5u);
    buffer.Append(std::span(second).subspan(5));
    EXPECT_EQ(consume().frames, 1);
    EXPECT_EQ(frames, (std::vector<size_t>{11, 14}));
}

TEST_F(ReceiveBufferTest, ClearInsideAHandlerStopsTheConsume) {
    Bytes stream = frameBytes(1, "a");
    Bytes more = frameBytes(2, "b");
    stream.insert(stream.end(), more.begin(), more.end());
    buffer.Append(stream);
    auto result = buffer.Consume([this](std::span<uint8_t> f) {
        frames.push_back(f.size());
        buffer.Clear();
    });
    EXPECT_EQ(result.frames, 1);
    EXPECT_EQ(buffer.length(), 0u);
}
