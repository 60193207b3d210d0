// Script binding of NetMessage (global): payloads cross as Lua strings; every callback runs on
// the main thread, during the object's frame update (the exception callback also at once when
// a send fails).
#include "net/Net_lua.h"

#include "net/NetMessage.h"
#include "shell/ScriptCallback.h"

namespace {

using kelp::lua::LuaFunction;

NetMessage* instance() { return NetMessage::instance(); }

// The bool passed to the script is the channel's connectResult, false also when the address or
// port was rejected before any connect began.
void connect(NetMessage& net, const std::string& host, int port, LuaFunction callback) {
    net.Connect(host, port, ScriptCallback::From<bool>(callback));
}

// Only stored here: a channel already open keeps the callback it was given in Connect. The
// template arguments have to match the parameters of ReceiveCallback, the signed message code and
// the payload bytes.
void listen(NetMessage& net, LuaFunction callback) {
    net.ListenRecieve(ScriptCallback::From<int32_t, std::span<const uint8_t>>(callback));
}

// The callback takes no arguments, so a script learns that a read or send failed but not why; the
// reason goes to the log.
void setException(NetMessage& net, LuaFunction callback) { net.SetExceptionAction(ScriptCallback::From<>(callback)); }

// The code is cut to 16 bits on the wire and read back as signed: 65537 is sent as 1, and a
// received 40000 reaches the script as -25536.
void send(NetMessage& net, int32_t code, std::span<const uint8_t> data) { net.Send(code, data); }

} // namespace

namespace ScriptBindings {

// Register and UnRegisterAll are not bound, so scripts get their frames through ListenRecieve and
// tell them apart by code.
void BindNetMessage(kelp::lua::State& state) {
    // The quoted names are what scripts call, so changing a spelling here breaks them.
    kelp::lua::Class<NetMessage>(state, "NetMessage",
                                 "The network object: one framed TCP connection to the game server at a time.")
        .staticProperty<&instance>("instance", "The network object (made on first use, kept across scenes).")
        .readonly<&NetMessage::connected>("connected", "True while the current connection is usable.")
        .method<&connect>("Connect",
                          "Connect(host, port, callback): drops any current connection and connects to the IP "
                          "address literal host; callback(ok) runs in a later frame update.")
        .method<&NetMessage::DisConnect>("DisConnect", "Closes and drops the current connection.")
        .method<&send>("Send", "Send(code, bytes): sends the string's bytes as one frame under the message code "
                               "(its low 16 bits); nothing without a connection.")
        .method<&listen>("ListenRecieve", "ListenRecieve(callback): callback(code, bytes) gets every received frame "
                                          "from the next Connect on (nil clears it).")
        .method<&setException>("SetExceptionAction", "SetExceptionAction(callback): callback() runs when a read or send "
                                                     "fails, from the next Connect on.")
        .method<&NetMessage::ExceptionActionTest>("ExceptionActionTest", "Runs the current connection's exception callback.")
        .method<&NetMessage::Update>("Update", "The frame poll (the engine runs it every frame): the waiting connect "
                                               "outcome, then every complete received frame.");
}

} // namespace ScriptBindings
