// NetMessage: the network object scripts use, a component singleton. Holds the current channel
// (a new ProtobufMessage for every Connect) and, in its frame update, delivers the connection
// outcome and then every complete received frame to the callbacks. Main thread only: the
// connect completion only records its outcome, which reaches the callback here.
#pragma once

#include <memory>
#include <string>

#include "net/ProtobufMessage.h"
#include "singleton/CairnSingleton.h"

class NetMessage : public Framework::Singleton::CairnSingleton<NetMessage> {
    KELP_OBJECT(NetMessage, Framework::Singleton::CairnSingleton<NetMessage>)
public:
    using ConnectCallback = MessageBase::ConnectCallback;
    using ReceiveCallback = ProtobufMessage::ReceiveCallback;
    using ExceptionAction = MessageBase::ExceptionAction;

    // A channel exists and it is connected.
    bool connected() const;
    // Drops any current channel, then connects a new one to the address literal `host`; the
    // outcome reaches `callback` in a later frame update.
    void Connect(const std::string& host, int port, ConnectCallback callback);
    void DisConnect();
    // Stored for the next Connect.
    void ListenRecieve(ReceiveCallback callback) { m_ListenCallback = std::move(callback); }
    void SetExceptionAction(ExceptionAction callback) { m_exceptionCallback = std::move(callback); }
    // Sends `data` under `msgCode` on the current channel; nothing without one.
    void Send(int32_t msgCode, std::span<const uint8_t> data);
    void ExceptionActionTest();
    // The frame poll: the waiting connect outcome, then the frames received.
    void Update() override;

    // A handler of IMessage payloads for `msgCode` on the current channel (used without a raw
    // receive callback).
    void Register(int32_t msgCode, kelp::Callback<int32_t, const IMessage&> callback);
    void UnRegisterAll();

    // The settings every new channel gets (private key, send time limit, local-address lookup).
    Net::NetSettings& settings() noexcept { return m_settings; }
    // The current channel (null when there is none).
    ProtobufMessage* channel() const noexcept { return m_msg.get(); }

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<ProtobufMessage> m_msg;
    ReceiveCallback m_ListenCallback;
    ExceptionAction m_exceptionCallback;
    Net::NetSettings m_settings;
};
