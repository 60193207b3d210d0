// The bridge as scripts see it: SDKManager.instance, callbacks as script functions, the callback
// properties of SDKBase, LoginCode, and where a callback's error goes.
#include <gtest/gtest.h>

#include "SdkFixture.h"

namespace {

class SDKLua : public SdkFixture {};

// The editor implementation answers inside the request itself. No frame is run here, so a delivery
// put off until later would leave `answer` nil and fail the first assert.
TEST_F(SDKLua, EditorAdsAnswerBeforeTheCallReturns) {
    manager("editor");
    // `run` gives back the script's error text, so an empty string means each assert held. After
    // the ad's answer its callback slot reads nil again, while login success is reported with an
    // empty text, not nil.
    EXPECT_EQ(run(R"(
        local sdk = SDKManager.instance
        local answer
        sdk:RewardVideoAdShow("shop", function(msg) answer = msg end)
        assert(answer == '{"status":true,"adInfo":"{}"}', tostring(answer))
        assert(sdk.sdk.rewardVideoAdCallBack == nil)
        local codes = {}
        sdk:OnWXLogin(function(code, text) codes[#codes + 1] = {code, text} end)
        assert(codes[1][1] == SDKBase.LoginCode.SUCCESSFUL and codes[1][2] == "")
        assert(SDKBase.LoginCode.FAILED == 1)
    )"), "");
}

// Lua compares functions by identity, so these asserts fail if the property hands back a new
// wrapper around the C++ callback instead of the function the script stored. Setting privacyState
// first makes PrivacyListen answer at once, with "true" and not the stored "x".
TEST_F(SDKLua, CallbackPropertiesReadBackTheScriptFunction) {
    manager("android");
    EXPECT_EQ(run(R"(
        local m = SDKManager.instance
        local f = function() end
        m:Login("account", f)
        assert(m.sdk.loginCallBack == f)
        m.sdk.payCallBack = f
        assert(m.sdk.payCallBack == f)
        m.sdk.payCallBack = nil
        assert(m.sdk.payCallBack == nil)
        m.sdk.privacyState = "x"
        local replay
        m:PrivacyListen(function(t) replay = t end)
        assert(replay == "true")
        assert(m.sdk.connected == false)
    )"), "");
}

// Blank text and nil both count as a failed login and reach the script with nil as text. Three
// answers after one OnWXLogin show that the login callback is not used up by its first call.
TEST_F(SDKLua, AndroidLoginAnswersCarryCodeAndText) {
    manager("android");
    EXPECT_EQ(run(R"(
        local m = SDKManager.instance
        local seen = {}
        m:OnWXLogin(function(code, text) seen[#seen + 1] = {code, text} end)
        m:WXLoginBack("  ")
        m:WXLoginBack(nil)
        m:WXLoginBack("abcd1234")
        assert(#seen == 3)
        assert(seen[1][1] == SDKBase.LoginCode.FAILED and seen[1][2] == nil)
        assert(seen[2][1] == SDKBase.LoginCode.FAILED and seen[2][2] == nil)
        assert(seen[3][1] == SDKBase.LoginCode.SUCCESSFUL and seen[3][2] == "abcd1234")
    )"), "");
}

TEST_F(SDKLua, ACallbackErrorEndsTheScriptCallOrIsLoggedFromDelivery) {
    manager("editor");
    std::string error = run(R"(SDKManager.instance:SplashAdShow(function() error("splash broke") end))");
    EXPECT_NE(error.find("splash broke"), std::string::npos) << error;

    // The call returns without an error because the callback is only stored; it runs when the
    // DeviceInfo message is delivered below.
    EXPECT_EQ(run(R"(SDKManager.instance:GetDeviceInfo(function() error("device broke") end))"), "");
    int errors = count(kelp::LogType::Error);
    kelp::MessageQueue::instance().Post("SDKManager", "DeviceInfo", "{}");
    // Queued behind the failing message to show that a script error during delivery does not drop
    // the rest of the queue.
    kelp::MessageQueue::instance().Post("SDKManager", "SetDeviceUniqueIdentifier", "after");
    kelp::test::frames(1);
    EXPECT_EQ(count(kelp::LogType::Error) - errors, 1);
    EXPECT_EQ(Framework::App::deviceUniqueIdentifier(), "after") << "the next message is still delivered";
}

TEST_F(SDKLua, InstanceIsNilUntilCreated) {
    EXPECT_EQ(run(R"(
        assert(SDKManager.instance == nil)
        SDKManager.InstanceSDK()
        assert(SDKManager.instance ~= nil)
    )"), "");
}

} // namespace
