// ProtobufMessage: the framed message protocol on the socket channel. Sends a payload as one
// frame under a message code with a new per-frame key; each receive poll reads what is waiting
// and hands every complete frame, unscrambled, to the raw receive callback or to the handlers
// registered for its code. A length field outside 8..409600 closes the channel. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <span>
#include <typeinfo>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "net/IMessage.h"
#include "net/MessageBase.h"

// The handler entry of one message code: Msg<> is the abstract entry, Msg<T> the handlers for
// payload type T (IMessage or derived, default-constructible).
template <class T = void>
class Msg;

template <>
class Msg<void> {
public:
    virtual ~Msg() = default;
    virtual void Execute(int32_t msgCode, std::span<const uint8_t> bytes) = 0;
};

template <class T>
class Msg : public Msg<> {
public:
    kelp::Event<int32_t, const T&> callback;
    // A new T from the bytes, then every callback in order (nothing without callbacks).
    void Execute(int32_t msgCode, std::span<const uint8_t> bytes) override {
        if (callback.empty()) return;
        T message;
        message.MergeFrom(std::vector<uint8_t>(bytes.begin(), bytes.end()));
        callback.Invoke(msgCode, message);
    }
};

class ProtobufMessage : public MessageBase {
public:
    // The payload is valid during the call only; a receiver that keeps it copies it.
    using ReceiveCallback = std::function<void(int32_t code, std::span<const uint8_t> payload)>;

    template <class T = void>
    using Msg = ::Msg<T>;

    explicit ProtobufMessage(Net::NetSettings settings = {});

    template <class T>
    void Register(int32_t msgCode, kelp::Callback<int32_t, const T&> callback) {
        auto& entry = m_msg[msgCode];
        if (!entry) entry = std::make_unique<Msg<T>>();
        entryOf<T>(msgCode, *entry).callback.AddListener(std::move(callback));
    }
    template <class T>
    void UnRegister(int32_t msgCode, const kelp::Callback<int32_t, const T&>& callback) {
        auto it = m_msg.find(msgCode);
        if (it != m_msg.end()) entryOf<T>(msgCode, *it->second).callback.RemoveListener(callback);
    }
    void UnRegisterAll() { m_msg.clear(); }
    // Sets, or with an empty callback clears, the raw receive callback.
    void ListenRecieve(ReceiveCallback callback) {
        m_receive = callback ? std::make_shared<const ReceiveCallback>(std::move(callback)) : nullptr;
    }

    template <class T>
        requires requires(const T& m) { m.ToByteArray(); }
    void Send(int32_t msgCode, const T& msg) { Send(msgCode, std::span<const uint8_t>(msg.ToByteArray())); }
    // Encodes `payload` under `msgCode` (its low 16 bits) and sends the frame.
    void Send(int32_t msgCode, std::span<const uint8_t> payload);

    // One receive poll: reads, then decodes and dispatches every complete frame in stream order.
    void Receive();

private:
    // Decodes (in place) and dispatches one whole frame. `receive` keeps the raw callback alive
    // across the poll's frames and follows it when a callback replaced it.
    void HandleData(std::span<uint8_t> frame, std::shared_ptr<const ReceiveCallback>& receive);

    template <class T>
    Msg<T>& entryOf(int32_t msgCode, Msg<>& entry) {
        auto* typed = dynamic_cast<Msg<T>*>(&entry);
        if (!typed) throw std::bad_cast();
        return *typed;
    }

    std::map<int32_t, std::unique_ptr<Msg<>>> m_msg;
    std::shared_ptr<const ReceiveCallback> m_receive;
    std::vector<uint8_t> m_sendBuffer;
    std::mt19937 m_random;
};
