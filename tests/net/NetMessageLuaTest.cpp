// The script API of NetMessage against a `kelp netecho` server on 127.0.0.1.
#include "../scriptapi/ScriptFixture.h"
#include "NetFixture.h"

class NetMessageLuaTest : public ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        NetMessage::instance()->settings().localAddresses = [] { return std::vector<std::string>{}; };
    }
    // Runs frames until the Lua expression is true, at most 5 s of real time.
    bool runUntil(const std::string& condition) {
        for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5); std::chrono::steady_clock::now() < end;) {
            if (run("assert(" + condition + ")").empty()) return true;
            kelp::test::frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
};

TEST_F(NetMessageLuaTest, ConnectSendAndReceiveBytesAsStrings) {
    FrameServerThread server;
    ASSERT_EQ(run(R"(
        net = NetMessage.instance
        assert(net == NetMessage.instance and not net.connected)
        got = {}
        net:ListenRecieve(function(code, bytes) got[#got + 1] = code .. "=" .. bytes end)
        net:SetExceptionAction(function() exceptions = (exceptions or 0) + 1 end)
        net:Connect("127.0.0.1", )" + std::to_string(server.port()) + R"(, function(ok)
            connectedOk = ok
            net:Send(65535, "a\0b")
            net:Send(2, "")
        end)
    )"), "");
    ASSERT_TRUE(runUntil("#got == 2"));
    EXPECT_EQ(run(R"(
        assert(connectedOk == true and net.connected)
        assert(got[1] == "-1=a\0b", got[1])
        assert(got[2] == "2=")
        net:ExceptionActionTest()
        assert(exceptions == 1)
        net:DisConnect()
        assert(not net.connected)
    )"), "");
}

TEST_F(NetMessageLuaTest, ErrorsInCallbacksAreLoggedAndTheNextFrameStillArrives) {
    FrameServerThread server;
    ASSERT_EQ(run(R"(
        got = 0
        NetMessage.instance:ListenRecieve(function(code)
            got = got + 1
            if code == 1 then error("bad frame handler") end
        end)
        NetMessage.instance:Connect("127.0.0.1", )" + std::to_string(server.port()) + R"(, function(ok)
            NetMessage.instance:Send(1, "x")
            NetMessage.instance:Send(2, "y")
            error("bad connect handler")
        end)
    )"), "");
    EXPECT_TRUE(runUntil("got == 2"));
    auto has = [&](const std::string& text) {
        for (const auto& l : logLines)
            if (l.type == kelp::LogType::Error && l.text.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("bad frame handler"));
    EXPECT_TRUE(has("bad connect handler"));
}
