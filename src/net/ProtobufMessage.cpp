#include "net/ProtobufMessage.h"

#include "engine/core/Log.h"

ProtobufMessage::ProtobufMessage(Net::NetSettings settings)
    : MessageBase(std::move(settings)), m_random(std::random_device{}()) {}

void ProtobufMessage::Send(int32_t msgCode, std::span<const uint8_t> payload) {
    // The key is drawn from -32768 up to, not including, 32767.
    std::uniform_int_distribution<int> draw(-32768, 32766);
    uint16_t key = static_cast<uint16_t>(draw(m_random));
    m_sendBuffer.resize(payload.size() + Net::FRAME_HEADER_LEN);
    Net::EncodeFrame(m_sendBuffer.data(), msgCode, key, payload, settings().privateKey);
    // The exception callback runs after the frame's last use, so it may send again.
    MessageBase::Send(m_sendBuffer);
}

void ProtobufMessage::Receive() {
    ReceiveAsync();
    std::lock_guard guard(lock());
    std::shared_ptr<const ReceiveCallback> receive;
    auto result = m_receiveBuffer.Consume([&](std::span<uint8_t> frame) { HandleData(frame, receive); });
    if (!result.ok) {
        m_receiveBuffer.Clear();
        Close();
        Fail("frame length " + std::to_string(result.badLength) + " is outside 8.." +
             std::to_string(Net::FRAME_MAX_LEN) + ": connection closed");
    }
}

void ProtobufMessage::HandleData(std::span<uint8_t> frame, std::shared_ptr<const ReceiveCallback>& receive) {
    Net::FrameHeader header = Net::DecodeHeader(frame.data(), settings().privateKey);
    std::span<uint8_t> payload = frame.subspan(Net::FRAME_HEADER_LEN);
    Net::XorBytes(payload.data(), payload.size(), header.mask);
    try {
        if (m_receive) {
            // Held for the call: the callback may replace itself. A reference count per frame costs
            // more than the comparison.
            if (receive != m_receive) receive = m_receive;
            (*receive)(header.code, payload);
        } else if (auto it = m_msg.find(header.code); it != m_msg.end()) {
            it->second->Execute(header.code, payload);
        }
    } catch (const std::exception& e) {
        kelp::Log::Error(e.what());
    }
}
