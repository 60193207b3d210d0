// The callback slots of every request kind with both implementations: one-shot answers clear
// their slot, login and privacy answers keep it, and the development implementation answers ads
// before the request returns.
#include <gtest/gtest.h>

#include <functional>

#include "SdkFixture.h"
#include "sdk/AndroidSDK.h"
#include "sdk/EditorSDK.h"

namespace {

using Request = std::function<void(SDKManager&, SDKBase::TextCallback)>;
using Answer = std::function<void(SDKManager&, const std::string&)>;

struct OneShot {
    const char* name;
    Request request;
    Answer answer;
    bool editorAnswersAtOnce;
};

const OneShot kOneShots[] = {
    {"RewardVideoAd", [](SDKManager& m, auto cb) { m.RewardVideoAdShow("shop", cb); },
     [](SDKManager& m, auto& t) { m.RewardVideoAdShowFinished(t); }, true},
    {"InterstitialAd", [](SDKManager& m, auto cb) { m.InterstitialAdShow("level", cb); },
     [](SDKManager& m, auto& t) { m.InterstitialAdShowFinished(t); }, true},
    {"BannerAd", [](SDKManager& m, auto cb) { m.BannerAdShow("bottom", cb); },
     [](SDKManager& m, auto& t) { m.BannerAdShowFinished(t); }, true},
    {"SplashAd", [](SDKManager& m, auto cb) { m.SplashAdShow(cb); },
     [](SDKManager& m, auto& t) { m.SplashAdShowFinished(t); }, true},
    {"NativeAd", [](SDKManager& m, auto cb) { m.NativeAdShow("card", cb); },
     [](SDKManager& m, auto& t) { m.NativeAdShowFinished(t); }, true},
    {"DeviceInfo", [](SDKManager& m, auto cb) { m.GetDeviceInfo(cb); },
     [](SDKManager& m, auto& t) { m.DeviceInfo(t); }, false},
    {"WXPay", [](SDKManager& m, auto cb) { m.WXPay("p", "n", "1", cb); },
     [](SDKManager& m, auto& t) { m.WXPayFinished(t); }, false},
};

class CallbackRules : public SdkFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(CallbackRules, OneShotAnswersReachTheLatestRequestOnceAndClearTheSlot) {
    bool editor = std::string(GetParam()) == "editor";
    SDKManager& m = *manager(GetParam());
    for (const OneShot& k : kOneShots) {
        SCOPED_TRACE(k.name);
        got.clear();
        std::vector<std::string> dropped;
        k.request(m, [&](const std::string& t) { dropped.push_back(t); });
        if (editor && k.editorAnswersAtOnce) {
            // Answered before the request returned, with exactly the success text.
            EXPECT_EQ(dropped, std::vector<std::string>{EditorSDK::AD_SUCCESS});
            dropped.clear();
        }
        k.request(m, recorder());
        if (editor && k.editorAnswersAtOnce) {
            EXPECT_EQ(got, std::vector<std::string>{R"({"status":true,"adInfo":"{}"})"});
            got.clear();
            k.request(m, recorder());
            got.clear();
            k.answer(m, "late");
            EXPECT_TRUE(got.empty()) << "the slot is empty after the answer";
            continue;
        }
        k.answer(m, "first");
        k.answer(m, "second");
        EXPECT_TRUE(dropped.empty()) << "a replaced callback is dropped";
        EXPECT_EQ(got, std::vector<std::string>{"first"});
    }
}

TEST_P(CallbackRules, AnAnswerFindingAnEmptySlotDoesNothing) {
    SDKManager& m = *manager(GetParam());
    for (const OneShot& k : kOneShots) k.answer(m, "nobody asked");
    m.LoginComplete("nobody asked");
    m.AgreePrivacy("");
    EXPECT_TRUE(got.empty());
}

TEST_P(CallbackRules, ACallbackMayRequestAgainFromInsideItsAnswer) {
    SDKManager& m = *manager(GetParam());
    int calls = 0;
    std::function<void(const std::string&)> again = [&](const std::string&) {
        if (++calls == 1) m.GetDeviceInfo(again);
    };
    m.GetDeviceInfo(again);
    m.DeviceInfo("a");
    m.DeviceInfo("b");
    m.DeviceInfo("c");
    EXPECT_EQ(calls, 2) << "the request made inside the answer kept its slot for one answer";
}

TEST_P(CallbackRules, LoginAndPrivacyListenersStayForEveryAnswer) {
    SDKManager& m = *manager(GetParam());
    m.Login("account", recorder());
    m.LoginComplete("one");
    m.LoginComplete("two");
    EXPECT_EQ(got, (std::vector<std::string>{"one", "two"}));
    got.clear();
    m.PrivacyListen(recorder());
    EXPECT_TRUE(got.empty()) << "no consent yet";
    m.AgreePrivacy("agreed");
    m.AgreePrivacy("again");
    EXPECT_EQ(got, (std::vector<std::string>{"agreed", "again"}));
    EXPECT_EQ(m.sdk()->privacyState(), "again");
}

TEST_P(CallbackRules, PrivacyListenAfterConsentAnswersTrueAtOnce) {
    SDKManager& m = *manager(GetParam());
    m.AgreePrivacy("{\"agree\":1}");
    m.PrivacyListen(recorder());
    EXPECT_EQ(got, std::vector<std::string>{"true"});
}

TEST_P(CallbackRules, AnEmptyConsentLeavesThePrivacyStateEmpty) {
    SDKManager& m = *manager(GetParam());
    m.AgreePrivacy("");
    m.PrivacyListen(recorder());
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(m.sdk()->privacyCallBack()) << "the listener is stored";
}

TEST_P(CallbackRules, LoginNeverAnswersByItself) {
    SDKManager& m = *manager(GetParam());
    m.Login("account", recorder());
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(m.sdk()->loginCallBack());
}

TEST_P(CallbackRules, ReceiversWithoutSlotsKeepTheBaseEffects) {
    SDKManager& m = *manager(GetParam());
    m.SetDeviceUniqueIdentifier("device-42");
    EXPECT_EQ(Framework::App::deviceUniqueIdentifier(), "device-42");
    m.SendTenjinEvent("level_up");
    m.sdk()->OpenMore();
    m.WXPay("wx1234567890abcdef", "nonce5678", "1700000000", {});
    EXPECT_EQ(countLines("开始执行Tenjin事件: level_up"), 1);
    EXPECT_EQ(countLines("打开更多！！"), 1);
    EXPECT_EQ(countLines("wx12…(18), nonc…(9),  1700000000"), 1) << "ids masked, separators and timestamp kept";
    EXPECT_FALSE(kelp::Application::quitRequested());
    m.QuitAPP("ignored");
    EXPECT_TRUE(kelp::Application::quitRequested());
}

INSTANTIATE_TEST_SUITE_P(Both, CallbackRules, ::testing::Values("editor", "android"));

class WeChatLogin : public SdkFixture {};

TEST_F(WeChatLogin, EditorSucceedsAtOnceAndKeepsNothingForAutomaticLogin) {
    SDKManager& m = *manager("editor");
    m.OnWXLogin(loginRecorder());
    m.OnAutoWXLogin("saved-code", loginRecorder());
    m.OnAutoWXLogin("no callback", {});
    ASSERT_EQ(logins.size(), 2u);
    EXPECT_EQ(logins[0], std::make_pair(SDKBase::LoginCode::SUCCESSFUL, std::optional<std::string>("")));
    EXPECT_EQ(logins[1], std::make_pair(SDKBase::LoginCode::SUCCESSFUL, std::optional<std::string>("saved-code")));
    m.WXLoginBack("code");
    EXPECT_EQ(logins.size(), 2u) << "the development implementation ignores host answers";
}

TEST_F(WeChatLogin, AndroidAnswersByTheCodeAndKeepsTheCallback) {
    SDKManager& m = *manager("android");
    m.OnWXLogin(loginRecorder());
    struct Case {
        std::optional<std::string> msg;
        SDKBase::LoginCode code;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"0a1b2c3d4e5f", SDKBase::LoginCode::SUCCESSFUL, "0a1b2c3d4e5f"},
        {"   ", SDKBase::LoginCode::FAILED, std::nullopt},
        {"\t\n\u3000", SDKBase::LoginCode::FAILED, std::nullopt},
        {"", SDKBase::LoginCode::FAILED, std::nullopt},
        {std::nullopt, SDKBase::LoginCode::FAILED, std::nullopt},
        {" x ", SDKBase::LoginCode::SUCCESSFUL, " x "},
    };
    for (const Case& c : cases) m.WXLoginBack(c.msg);
    ASSERT_EQ(logins.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(logins[i].first, cases[i].code) << i;
        EXPECT_EQ(logins[i].second, cases[i].text) << i;
    }
}

TEST_F(WeChatLogin, TheLoginCodeIsMaskedInTheLog) {
    SDKManager& m = *manager("android");
    m.WXLoginBack("071AbCdEfGhIjKlMnOpQrStUvWx2");
    EXPECT_EQ(countLines("OnWXLoginBack: 071A…(28)"), 1);
    for (auto& line : lines) EXPECT_EQ(line.find("AbCdEf"), std::string::npos) << line;
}

TEST(MaskSecret, KeepsFourCharactersAndTheLength) {
    const std::pair<const char*, const char*> cases[] = {
        {"wx1234567890123456789012345678", "wx12…(30)"},
        {"abc", "abc…(3)"},
        {"", "…(0)"},
        {"微信登录代码", "微信登录…(6)"},
    };
    for (auto& [secret, masked] : cases) EXPECT_EQ(SDKBase::MaskSecret(secret), masked) << secret;
}

} // namespace
