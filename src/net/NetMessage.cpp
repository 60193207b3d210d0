/*
 * Owns the current channel and drives it from the frame update. Callbacks may disconnect or
 * reconnect while the channel is still executing, so Send and Update work through a local
 * shared_ptr that keeps it alive until they return.
 */
#include "net/NetMessage.h"

#include "engine/core/Log.h"

bool NetMessage::connected() const { return m_msg && m_msg->connected(); }

void NetMessage::Connect(const std::string& host, int port, ConnectCallback callback) {
    DisConnect();
    // The channel takes a copy of the settings, so later changes through settings() apply from the
    // next Connect.
    auto msg = std::make_shared<ProtobufMessage>(m_settings);
    msg->ListenRecieve(m_ListenCallback);
    msg->SetExceptionAction(m_exceptionCallback);
    m_msg = msg;
    msg->ConnectAsync(host, port, std::move(callback));
}

void NetMessage::DisConnect() {
    if (!m_msg) return;
    // Dropped only after Disconnect: a poll running on it holds its own reference.
    std::shared_ptr<ProtobufMessage> msg = std::move(m_msg);
    msg->Disconnect();
}

void NetMessage::Send(int32_t msgCode, std::span<const uint8_t> data) {
    if (std::shared_ptr<ProtobufMessage> msg = m_msg) msg->Send(msgCode, data);
}

void NetMessage::ExceptionActionTest() {
    if (m_msg) m_msg->ExceptionActionTest();
}

void NetMessage::Update() {
    std::shared_ptr<ProtobufMessage> msg = m_msg;
    if (!msg) return;
    // Taking the callback empties the slot before the call, so one that throws is logged and not
    // run again.
    if (ConnectCallback callback = msg->TakeConnectCallBack()) {
        try {
            callback(msg->connectResult());
        } catch (const std::exception& e) {
            kelp::Log::Error(e.what());
        }
    }
    // The callback may have disconnected or replaced the channel.
    msg = m_msg;
    if (msg && msg->connected()) msg->Receive();
}

// Handlers live in the channel: registering before Connect does nothing, and the next Connect
// starts without them.
void NetMessage::Register(int32_t msgCode, kelp::Callback<int32_t, const IMessage&> callback) {
    if (m_msg) m_msg->Register<IMessage>(msgCode, std::move(callback));
}

void NetMessage::UnRegisterAll() {
    if (m_msg) m_msg->UnRegisterAll();
}

void NetMessage::OnDestroy() { DisConnect(); }
