// The network object against real sockets on 127.0.0.1: a `kelp netecho` server, scripted
// misbehaving servers and a peer that never reads.
#include "NetFixture.h"

#include "engine/scene/Quarl.h"

namespace {

// The steps are finished JSON objects and are joined as they stand. A size above 1 means something
// follows the opening bracket, so the comma is left out before the first step: steps A and B give
// [A,B], and no steps give [].
std::string script(std::initializer_list<std::string> steps) {
    std::string out = "[";
    for (const auto& s : steps) out += (out.size() > 1 ? "," : "") + s;
    return out + "]";
}

// JSON text cannot carry arbitrary bytes, so they travel as hex digits.
std::string raw(const Bytes& b) { return R"({"op": "raw", "hex": ")" + hex(b) + R"("})"; }

// Frames joined here go out as one raw step, which lets the client find several of them in a
// single read.
Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

} // namespace

TEST_F(NetTest, RoundTripThroughEchoServerKeepsCodesAsSigned16Bits) {
    FrameServerThread server;
    ASSERT_EQ(connect(server.port()), true);
    EXPECT_TRUE(net->connected());
    struct Case {
        int32_t sent;
        int32_t arrives;
        std::string payload;
    };
    // The code crosses the wire in 16 bits and is widened with its sign on arrival: 32768 is
    // 0x8000 and reads as -32768, 65535 reads as -1, and 70000 keeps 70000 - 65536 = 4464.
    const std::vector<Case> cases = {
        {5, 5, "hello"}, {0, 0, ""}, {32767, 32767, "max"}, {32768, -32768, "wraps"},
        {65535, -1, "minus one"}, {70000, 70000 - 65536, "low 16 bits"}, {-2, -2, std::string(3000, 'z')},
    };
    for (const auto& c : cases) net->Send(c.sent, bytes(c.payload));
    // The loop below indexes received by case number, so the test must stop here if a frame is
    // missing.
    ASSERT_TRUE(runUntil([&] { return received.size() == cases.size(); }));
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(received[i].code, cases[i].arrives) << cases[i].sent;
        EXPECT_EQ(received[i].payload, cases[i].payload) << cases[i].sent;
    }
    std::string printed = server.join();
    EXPECT_NE(printed.find("frame code=5 bytes=5 payload=\"hello\""), std::string::npos) << printed;
}

TEST_F(NetTest, FramesInOneReadAndSplitAcrossReadsAreDispatchedInOrder) {
    // The raw step holds three whole frames, one with an empty payload. In the split frame the cut
    // at 3 falls inside the four-byte length, so the client has to wait before it even knows the
    // frame's size.
    FrameServerThread server(script({
        raw(concat({frameBytes(1, "first"), frameBytes(2, ""), frameBytes(3, "third")})),
        R"({"op": "split", "code": 4, "text": "split across reads", "at": [3, 9, 15], "delayMs": 60})",
        R"({"op": "expect", "code": 9, "text": "done"})",
    }));
    ASSERT_EQ(connect(server.port()), true);
    ASSERT_TRUE(runUntil([&] { return received.size() == 4; }));
    // The zeros are placeholders. Equality has to leave the frame number out, because the numbers
    // of the third and fourth frame are checked below to differ and so cannot both be 0.
    std::vector<Frame> expected = {{1, "first", 0}, {2, "", 0}, {3, "third", 0}, {4, "split across reads", 0}};
    EXPECT_EQ(received, expected);
    // Frames that arrive together are dispatched in the same update, with no wait of one update
    // per frame.
    EXPECT_EQ(received[0].frame, received[2].frame);
    // The split frame arrives in pieces 60 ms apart: it is dispatched only once complete.
    EXPECT_GT(received[3].frame, received[2].frame);
    // This frame satisfies the server's last expect step. Without it the script could not succeed
    // and ok() would be false after the join.
    net->Send(9, bytes("done"));
    server.join();
    EXPECT_TRUE(server.ok());
}

TEST_F(NetTest, HostNameInsteadOfAddressLiteralFailsInTheNextPoll) {
    FrameServerThread server;
    // The optional tells a callback that has not run yet from one that ran with false.
    std::optional<bool> outcome;
    net->Connect("localhost", server.port(), [&](bool ok) { outcome = ok; });
    // Even a failure known at once must not call back from inside Connect; the caller hears of it
    // from a later poll.
    EXPECT_FALSE(outcome.has_value());
    ++frameCount;
    frames(1);
    EXPECT_EQ(outcome, false);
    EXPECT_FALSE(net->connected());
    // The server saw no connection, so the name was turned down without being resolved and tried.
    EXPECT_EQ(server.join().find("connection from"), std::string::npos);
}

TEST_F(NetTest, ConnectionRefusedReachesTheCallbackAsFalse) {
    int port;
    {
        SilentPeer reserved;  // a port that was free a moment ago and is closed again
        port = reserved.port();
        // The socket is declared after its io_context and after the listener, so it is destroyed
        // first. The scope ends before connect(port) runs, which is what leaves nobody listening
        // there.
        asio::io_context io;
        asio::ip::tcp::socket s(io);
        s.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)});
    }
    EXPECT_EQ(connect(port), false);
    EXPECT_FALSE(net->connected());
}

TEST_F(NetTest, SendBeforeTheConnectCompletesIsLoggedAndDropped) {
    // The expect step names no code or text, so any frame would fulfil it and the server fails
    // just when none arrives in 300 ms.
    FrameServerThread server(script({R"({"op": "expect", "timeoutMs": 300})"}));
    ProtobufMessage channel;
    {
        // Holding the lock keeps the completion from recording the outcome.
        std::lock_guard hold(channel.lock());
        // The TCP handshake may well finish while the lock is held. Send goes by the recorded
        // outcome and not by the state of the socket, so the frame is dropped either way.
        channel.ConnectAsync("127.0.0.1", server.port(), [](bool) {});
        channel.Send(1, bytes("lost"));
    }
    EXPECT_TRUE(logged("net connected state == False"));
    server.join();
    EXPECT_FALSE(server.ok());  // the frame never reached the server
}

TEST_F(NetTest, SendWithoutAnyConnectionDoesNothing) {
    // Lines logged during setup must not count. With no connect ever started, Send is silent,
    // unlike the send during a pending connect, which logs the state.
    lines.clear();
    net->Send(1, bytes("nobody"));
    EXPECT_TRUE(lines.empty());
}

TEST_F(NetTest, MalformedLengthClosesTheChannelWithOneErrorAndOneException) {
    // The accepted range is 8..409600. The values lie just below it (7), just above it (409601)
    // and at the extremes; -1 must be read as signed, since the log line is expected to show -1.
    for (int32_t length : {0, 7, -1, 409601, 0x7fffffff}) {
        SCOPED_TRACE(length);
        // The fixture's list and counter carry over from one length to the next, so each round
        // starts them afresh.
        received.clear();
        exceptions = 0;
        Bytes bad = frameBytes(2, "", 0);
        // The length is the first four bytes of a frame, and the copy overwrites a valid value in
        // place.
        std::memcpy(bad.data(), &length, 4);
        // The frame after the bad one is well formed but must not be dispatched: with an unusable
        // length nothing tells where the next frame starts. The frame before it still counts.
        FrameServerThread server(script({raw(concat({frameBytes(1, "before"), bad, frameBytes(3, "after")})),
                                         R"({"op": "sleep", "ms": 200})"}));
        ASSERT_EQ(connect(server.port()), true);
        ASSERT_TRUE(runUntil([&] { return exceptions > 0; }));
        // Further updates give a second exception, or the frame after the bad one, the chance to
        // show up.
        frames(10);
        EXPECT_EQ(exceptions, 1);
        EXPECT_EQ(received, (std::vector<Frame>{{1, "before", 0}}));
        EXPECT_FALSE(net->connected());
        EXPECT_TRUE(logged("frame length " + std::to_string(length) + " is outside 8..409600"));
        net->DisConnect();
    }
}

TEST_F(NetTest, ServerClosingMidFrameNeverDispatchesThePartialFrame) {
    Bytes partial = frameBytes(7, std::string(100, 'p'));
    // The length at the front still announces the whole frame with its 100-byte payload, but 30
    // bytes are all that will come.
    partial.resize(30);
    FrameServerThread server(script({raw(partial), R"({"op": "close"})"}));
    ASSERT_EQ(connect(server.port()), true);
    // Joining first makes sure the server has written its bytes and closed before the updates run.
    server.join();
    frames(20);
    // The read side does not notice the close; a send does, within a few tries.
    for (int i = 0; i < 50 && exceptions == 0; ++i) {
        // The first send after the close can succeed, because the system takes the bytes before
        // the peer's reset comes back. The pause gives that reset time to arrive, and 50 tries
        // bound the wait.
        net->Send(1, bytes("anyone?"));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        frames(1);
    }
    EXPECT_EQ(exceptions, 1);
    EXPECT_TRUE(received.empty());
    EXPECT_FALSE(net->connected());
}

TEST_F(NetTest, PeerThatStopsReadingMakesTheSendFailAfterItsTimeLimit) {
    SilentPeer peer;
    net->settings().sendTimeout = std::chrono::milliseconds(200);
    ASSERT_EQ(connect(peer.port()), true);
    // The payload of 262144 bytes stays below the frame limit of 409600, so a failure comes from
    // the full socket buffers and not from the size.
    Bytes big(256 * 1024, 'x');
    int sends = 0;
    auto start = std::chrono::steady_clock::now();
    // No update runs in this loop: the exception is reported while sending, without waiting for a
    // poll. The cap of 400 sends ends the test if the time limit never strikes.
    while (exceptions == 0 && sends < 400) {
        net->Send(1, big);
        ++sends;
    }
    EXPECT_EQ(exceptions, 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_TRUE(logged("Send: timed out after 200 ms"));
    // Part of a frame may be on the wire: the channel takes no further frame.
    EXPECT_FALSE(net->connected());
    net->Send(1, bytes("after"));
    EXPECT_TRUE(logged("net connected state == False"));
    // A send on the failed channel is logged and dropped, and raises no second exception.
    EXPECT_EQ(exceptions, 1);
}

TEST_F(NetTest, ReceiveCallbackThatDisconnectsStillGetsTheFramesAlreadyComplete) {
    FrameServerThread server(script({raw(concat({frameBytes(1, "a"), frameBytes(2, "b"), frameBytes(3, "c")})),
                                     R"({"op": "sleep", "ms": 100})"}));
    // The callback is replaced before connecting because a connection keeps the callbacks that
    // were set when it was started.
    net->ListenRecieve([this](int32_t code, std::span<const uint8_t> p) {
        received.push_back({code, std::string(p.begin(), p.end()), frameCount});
        // This runs again for b and c, after the first call has already ended the connection, so
        // repeated calls have to be accepted.
        net->DisConnect();
    });
    ASSERT_EQ(connect(server.port()), true);
    ASSERT_TRUE(runUntil([&] { return !received.empty(); }));
    EXPECT_EQ(received, (std::vector<Frame>{{1, "a", 0}, {2, "b", 0}, {3, "c", 0}}));
    EXPECT_EQ(net->channel(), nullptr);
}

TEST_F(NetTest, ReceiveCallbackThatReconnectsLeavesThePollSafe) {
    FrameServerThread first(script({raw(concat({frameBytes(1, "a"), frameBytes(2, "b")})), R"({"op": "sleep", "ms": 300})"}));
    FrameServerThread second;
    std::optional<bool> reconnected;
    net->ListenRecieve([&](int32_t code, std::span<const uint8_t> p) {
        received.push_back({code, std::string(p.begin(), p.end()), frameCount});
        // Connect replaces the channel while the poll is still handing out the old channel's
        // frames. Frame 2 must arrive all the same, and the exception it raises is logged without
        // harming the new attempt.
        if (code == 1) net->Connect("127.0.0.1", second.port(), [&](bool ok) { reconnected = ok; });
        if (code == 2) throw std::runtime_error("handler failed");
    });
    ASSERT_EQ(connect(first.port()), true);
    ASSERT_TRUE(runUntil([&] { return reconnected.has_value(); }));
    EXPECT_EQ(reconnected, true);
    EXPECT_EQ(received, (std::vector<Frame>{{1, "a", 0}, {2, "b", 0}}));
    EXPECT_TRUE(logged("handler failed"));
    // The new connection carries the same callbacks.
    net->Send(5, bytes("again"));
    ASSERT_TRUE(runUntil([&] { return received.size() == 3; }));
    // Code 5 takes neither branch of the handler, so this frame is just recorded.
    EXPECT_EQ(received[2], (Frame{5, "again", 0}));
}

TEST_F(NetTest, ConnectCallbackThatDisconnectsOrReconnects) {
    FrameServerThread server;
    // Disconnecting inside the callback: the poll ends without reading.
    net->Connect("127.0.0.1", server.port(), [&](bool) { net->DisConnect(); });
    ASSERT_TRUE(runUntil([&] { return net->channel() == nullptr; }));
    // Connecting again inside the callback: the second outcome comes in a later update.
    std::vector<bool> outcomes;
    // The inner Connect starts while the outer callback is still on the stack, so the poll that
    // called it cannot rely on the channel it began with.
    net->Connect("127.0.0.1", server.port(), [&](bool ok) {
        outcomes.push_back(ok);
        net->Connect("127.0.0.1", server.port(), [&](bool again) { outcomes.push_back(again); });
    });
    ASSERT_TRUE(runUntil([&] { return outcomes.size() == 2; }));
    EXPECT_EQ(outcomes, (std::vector<bool>{true, true}));
    EXPECT_TRUE(net->connected());
}

TEST_F(NetTest, AbandonedAttemptDoesNotOverwriteTheNewOne) {
    FrameServerThread server;
    std::vector<std::string> outcomes;
    for (int i = 0; i < 20; ++i)
        net->Connect("127.0.0.1", server.port(), [&, i](bool ok) { outcomes.push_back(std::to_string(i) + (ok ? "+" : "-")); });
    ASSERT_TRUE(runUntil([&] { return !outcomes.empty(); }));
    // Late results of the 19 replaced attempts would turn up in these updates. The label joins the
    // attempt's index and its result, so "19+" means that the last one succeeded.
    frames(20);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"19+"}));
}

TEST_F(NetTest, ListenRecieveAfterConnectAppliesFromTheNextConnect) {
    FrameServerThread server;
    ASSERT_EQ(connect(server.port()), true);
    std::vector<int32_t> late;
    net->ListenRecieve([&](int32_t code, std::span<const uint8_t>) { late.push_back(code); });
    net->Send(1, bytes("x"));
    ASSERT_TRUE(runUntil([&] { return received.size() == 1; }));
    // The running connection still uses the earlier callback; the new one takes over with the
    // second connect.
    EXPECT_TRUE(late.empty());
    ASSERT_EQ(connect(server.port()), true);
    net->Send(2, bytes("y"));
    ASSERT_TRUE(runUntil([&] { return late.size() == 1; }));
    EXPECT_EQ(late[0], 2);
}

TEST_F(NetTest, HandlersByCodeRunOnlyWithoutRawCallback) {
    FrameServerThread server;
    // An empty callback removes the fixture's raw one. While that is set, handlers registered by
    // code are not run.
    net->ListenRecieve({});
    ASSERT_EQ(connect(server.port()), true);
    std::vector<std::string> got;
    net->Register(3, kelp::Callback<int32_t, const IMessage&>(1, [&](int32_t code, const IMessage& m) {
        got.push_back(std::to_string(code) + ":" + std::string(m.data().begin(), m.data().end()));
    }));
    net->Send(3, bytes("by code"));
    // A frame without a handler is skipped, and the code 3 frame behind it still gets through.
    net->Send(4, bytes("no handler"));
    net->Send(3, bytes("again"));
    ASSERT_TRUE(runUntil([&] { return got.size() == 2; }));
    frames(5);
    EXPECT_EQ(got, (std::vector<std::string>{"3:by code", "3:again"}));
    struct Other : IMessage {};
    // Code 3 is already bound to IMessage, and a second registration with another message type is
    // refused.
    EXPECT_THROW(net->channel()->Register<Other>(3, kelp::Callback<int32_t, const Other&>(2, [](int32_t, const Other&) {})),
                 std::bad_cast);
}

TEST_F(NetTest, IPv6LocalAddressGetsADualStackSocket) {
    FrameServerThread server;
    // Injected addresses make the choice of socket independent of the machine's network. The
    // server has an IPv4 address, so the IPv6 socket must accept IPv4 peers as well.
    net->settings().localAddresses = [] { return std::vector<std::string>{"fd00:1:2:3::5"}; };
    ASSERT_EQ(connect(server.port()), true);
    EXPECT_TRUE(logged("IPAddress: fd00:1:2:3::5"));
    net->Send(1, bytes("v6"));
    ASSERT_TRUE(runUntil([&] { return received.size() == 1; }));
}

TEST_F(NetTest, DestroyingTheComponentClosesTheSocket) {
    SilentPeer peer;
    ASSERT_EQ(connect(peer.port()), true);
    kelp::DestroyImmediate(net->quarl());
    EXPECT_TRUE(peer.closedByClient());
    // The check goes through a static function because net must not be used once its object is
    // destroyed.
    EXPECT_FALSE(NetMessage::hasInstance());
}

TEST_F(NetTest, ReceiveCallbackThatPollsAgainKeepsTheStreamInOrder) {
    FrameServerThread server;
    net->ListenRecieve([this](int32_t code, std::span<const uint8_t> p) {
        received.push_back({code, std::string(p.begin(), p.end()), frameCount});
        // The frame is recorded before the nested poll; the other way round, inner frames would be
        // listed ahead of the outer one.
        net->Update();
    });
    ASSERT_EQ(connect(server.port()), true);
    // Payloads grow from 0 to 49 * 37 = 1813 bytes, so frame ends fall at varying places within
    // the reads.
    for (int i = 0; i < 50; ++i) net->Send(i, bytes(std::string(static_cast<size_t>(i) * 37, 'r')));
    ASSERT_TRUE(runUntil([&] { return received.size() == 50; }));
    for (int i = 0; i < 50; ++i) EXPECT_EQ(received[i], (Frame{i, std::string(static_cast<size_t>(i) * 37, 'r'), 0}));
}

TEST_F(NetTest, ChannelDisconnectLogsOnlyWithASocketAndReconnectDisconnectsFirst) {
    FrameServerThread server;
    // The channel is used without the component, so the test itself does the poll's part: it takes
    // the callback once there is one and calls it with the result.
    ProtobufMessage channel(net->settings());
    lines.clear();
    channel.Disconnect();
    EXPECT_FALSE(logged("Disconnect"));
    EXPECT_FALSE(channel.messageState());
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::optional<bool> outcome;
        channel.ConnectAsync("127.0.0.1", server.port(), [&](bool ok) { outcome = ok; });
        ASSERT_TRUE(runUntil([&] {
            if (auto callback = channel.TakeConnectCallBack()) callback(channel.connectResult());
            return outcome.has_value();
        }));
        EXPECT_EQ(outcome, true);
        EXPECT_TRUE(channel.connected());
        // The first attempt finds no socket to close. The second starts on an open one and must
        // disconnect it first.
        EXPECT_EQ(logged("Disconnect"), attempt == 1);
    }
}
