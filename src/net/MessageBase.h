// MessageBase: the TCP channel to the game server. Owns one client socket, starts the connection
// asynchronously (the completion runs on a worker thread and only records the outcome under
// m_lock), reads what is waiting into the receive buffer when polled, sends finished frames with
// a time limit, and closes. Knows nothing of frames. Everything but the completion runs on the
// main thread; the worker never touches callbacks, and a completion for an abandoned attempt
// changes nothing.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "net/NetSettings.h"
#include "net/ReceiveBuffer.h"

class MessageBase {
public:
    static constexpr int SOCKET_SEND_BUFFER_LEN = 20480;
    static constexpr int SOCKET_RECV_BUFFER_LEN = 409600;

    using ConnectCallback = std::function<void(bool)>;
    using ExceptionAction = std::function<void()>;

    explicit MessageBase(Net::NetSettings settings = {});
    virtual ~MessageBase();
    MessageBase(const MessageBase&) = delete;
    MessageBase& operator=(const MessageBase&) = delete;

    // A socket exists, it reports itself connected, and messageState is true.
    bool connected();
    bool messageState() const;
    void setMessageState(bool state);
    bool connectResult() const;
    void setConnectResult(bool result);
    // The outcome callback once an attempt has ended and its outcome waits for delivery.
    ConnectCallback connectCallBack() const;
    void setConnectCallBack(ConnectCallback callback);
    // Takes the waiting outcome callback and empties the slot (empty when none waits).
    ConnectCallback TakeConnectCallBack();

    void SetExceptionAction(ExceptionAction action) { m_exceptionAction = std::move(action); }
    const ExceptionAction& exceptionAction() const noexcept { return m_exceptionAction; }
    // Invokes the exception callback if one is set.
    void ExceptionActionTest();

    // Closes any current socket and starts a connection to the address literal `ip`; returns at
    // once. The outcome waits in connectCallBack for the main thread.
    void ConnectAsync(const std::string& ip, int port, ConnectCallback connectCallBack);
    // One read poll: copies the bytes waiting on the socket into the receive buffer, never blocking.
    void ReceiveAsync();
    // Sends one finished frame whole, blocking up to the settings' send time limit.
    void Send(std::span<const uint8_t> msg);
    void Close();
    // Logs "Disconnect" when a socket exists, then Close().
    void Disconnect();

    const std::string& ip() const noexcept { return m_ip; }
    int port() const noexcept { return m_port; }
    const Net::NetSettings& settings() const noexcept { return m_settings; }

    // m_lock: guards the connect outcome; the receive poll holds it while handlers run.
    std::recursive_mutex& lock() const noexcept;

protected:
    // Logs the error and invokes the exception callback.
    void Fail(std::string_view error);

    Net::ReceiveBuffer m_receiveBuffer;

private:
    struct Attempt;
    struct Shared;
    // Joins the worker of an attempt whose outcome is in, so the socket is the main thread's.
    void Settle();
    void StartAttempt();

    Net::NetSettings m_settings;
    std::string m_ip;
    int m_port = 65535;
    std::shared_ptr<Shared> m_shared;
    std::shared_ptr<Attempt> m_attempt;
    ExceptionAction m_exceptionAction;
    ConnectCallback m_connectCallBack;
};
