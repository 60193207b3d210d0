// The manager's creation and choice of implementation, and the engine messages that reach its
// receivers from other threads at the start of the next frame.
#include <gtest/gtest.h>

#include <thread>

#include "SdkFixture.h"
#include "engine/scene/Quarl.h"
#include "sdk/AndroidSDK.h"
#include "sdk/EditorSDK.h"
#include "shell/Launch.h"

namespace {

class SDKManagerTest : public SdkFixture {
protected:
    // Takes the queue route of a host message instead of calling the receiver directly, so nothing
    // happens until the test runs a frame.
    void post(const std::string& object, const std::string& method, const std::string& text) {
        kelp::MessageQueue::instance().Post(object, method, text);
    }
};

// Both the manager pointer and its implementation pointer are compared after the second
// InstanceSDK, since a replaced implementation inside the same manager would lose the callbacks it
// holds.
TEST_F(SDKManagerTest, InstanceSDKMakesOneKeptObjectNamedSDKManager) {
    EXPECT_EQ(SDKManager::instance(), nullptr);
    SDKManager* first = manager("");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->quarl()->name(), "SDKManager");
    EXPECT_TRUE(first->quarl()->dontDestroyOnLoad());
    EXPECT_EQ(first->transform()->parent(), nullptr);
    SDKBase* sdk = first->sdk();
    SDKManager::InstanceSDK();
    EXPECT_EQ(SDKManager::instance(), first);
    EXPECT_EQ(first->sdk(), sdk) << "a second InstanceSDK changes nothing";
    kelp::Runtime::instance().LoadScene("Next");
    EXPECT_EQ(SDKManager::instance(), first) << "kept across scene changes";
}

// "android" is honoured without a Java VM but logs one error for the absent host. An unknown word
// such as "phone" also logs one error and falls back to the development implementation.
TEST_F(SDKManagerTest, TheImplementationFollowsTheSdkKeyOrTheJavaHost) {
    struct Case {
        const char* choice;
        bool android;
        int errors;
    };
    // No Java VM runs here: the automatic choice is the development implementation.
    const Case cases[] = {{"", false, 0}, {"editor", false, 0}, {"android", true, 1}, {"phone", false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        // InstanceSDK keeps an existing manager, so without this destruction each later case would
        // still see the first case's implementation.
        if (SDKManager* previous = SDKManager::instance()) kelp::DestroyImmediate(previous->quarl());
        int before = count(kelp::LogType::Error);
        SDKManager* m = manager(c.choice);
        EXPECT_EQ(m->sdk()->is<AndroidSDK>(), c.android);
        EXPECT_EQ(m->sdk()->is<EditorSDK>(), !c.android);
        EXPECT_EQ(count(kelp::LogType::Error) - before, c.errors);
    }
}

TEST_F(SDKManagerTest, LaunchCreatesTheBridgeWithTheRecordsChoice) {
    auto info = std::make_shared<Framework::AppInfo>();
    info->setSdk("android");
    kelp::Ref<kelp::Quarl> boot = kelp::Quarl::Create("Boot");
    {
        // Holds back the component's creation step until the block ends. Launch reads its record
        // in that step, so setData has to come first.
        kelp::Runtime::DeferAwakeScope scope;
        boot->AddComponent<Launch>()->setData(info);
    }
    ASSERT_NE(SDKManager::instance(), nullptr);
    EXPECT_TRUE(SDKManager::instance()->sdk()->is<AndroidSDK>());
}

TEST_F(SDKManagerTest, AndroidWithoutAJavaHostLogsOnceAndStillKeepsTheSlots) {
    SDKManager& m = *manager("android");
    // Counted after the manager exists, so the one error logged at start is already included and
    // any growth comes from the requests.
    int errors = count(kelp::LogType::Error);
    EXPECT_FALSE(static_cast<AndroidSDK*>(m.sdk())->connected());
    m.RewardVideoAdShow("shop", recorder());
    m.DelayOnCreate();
    m.WeChatShareUrl(1, "https://example.invalid/x", "t", "d", "thumb.png");
    EXPECT_EQ(count(kelp::LogType::Error), errors) << "one error at start, none per request";
    EXPECT_TRUE(got.empty());
    // The callback was stored although the request could not be sent, so a late answer still finds
    // it.
    m.RewardVideoAdShowFinished("late");
    EXPECT_EQ(got, std::vector<std::string>{"late"});
}

// The callback may touch script and scene state, so it has to run on the thread that runs frames;
// answeredOn records which thread that was.
TEST_F(SDKManagerTest, MessagesFromAnyThreadArriveAtTheStartOfTheNextFrame) {
    SDKManager& m = *manager("android");
    std::thread::id answeredOn;
    m.RewardVideoAdShow("shop", [&](const std::string& t) {
        got.push_back(t);
        answeredOn = std::this_thread::get_id();
    });
    m.PrivacyListen(recorder());
    std::thread host([&] {
        post("SDKManager", "AgreePrivacy", "ok");
        post("SDKManager", "RewardVideoAdShowFinished", R"({"status":true})");
    });
    // Joining first guarantees both messages are queued before the checks, so the empty `got` is
    // proof of waiting and not of a slow thread.
    host.join();
    EXPECT_TRUE(got.empty()) << "nothing before the frame";
    kelp::test::frames(1);
    // The ad callback was registered first but its message was posted second; the result follows
    // the posts, not the registrations.
    EXPECT_EQ(got, (std::vector<std::string>{"ok", R"({"status":true})"})) << "in posting order";
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
}

TEST_F(SDKManagerTest, MessagesReachReceiversOnlyAndMisaddressedOnesAreReported) {
    SDKManager& m = *manager("android");
    m.Login("account", recorder());
    // Three of the four posts below are misaddressed: a request name, an unknown method and an
    // unknown object. Each costs one warning, and the valid one behind them still arrives.
    int warnings = count(kelp::LogType::Warning);
    post("SDKManager", "Login", "from the host");     // a request, not a receiver
    post("SDKManager", "NoSuchMethod", "x");
    post("Nobody", "LoginComplete", "x");
    post("SDKManager", "LoginComplete", "done");
    kelp::test::frames(1);
    EXPECT_EQ(got, std::vector<std::string>{"done"});
    EXPECT_EQ(count(kelp::LogType::Warning) - warnings, 3);
    EXPECT_EQ(countLines("SendMessage: object Nobody not found (method LoginComplete)"), 1);
    EXPECT_EQ(countLines("SendMessage: SDKManager has no receiver Login"), 1);
}

// The receiver sets a request flag that the test can read; the process goes on running.
TEST_F(SDKManagerTest, QuitAPPAsksTheEngineToQuit) {
    manager("editor");
    post("SDKManager", "QuitAPP", "");
    kelp::test::frames(1);
    EXPECT_TRUE(kelp::Application::quitRequested());
}

// Delivery handles only what was queued when it began. If it also drained messages posted
// meanwhile, a callback that posts on each answer could keep a frame from ending.
TEST_F(SDKManagerTest, AMessagePostedDuringDeliveryWaitsForTheNextFrame) {
    SDKManager& m = *manager("android");
    m.Login("account", [&](const std::string& t) {
        got.push_back(t);
        // Only the first answer posts again, so the exchange ends after "two". The callback
        // receives both, as the login slot is kept between answers.
        if (t == "one") post("SDKManager", "LoginComplete", "two");
    });
    post("SDKManager", "LoginComplete", "one");
    kelp::test::frames(1);
    EXPECT_EQ(got, std::vector<std::string>{"one"});
    kelp::test::frames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"one", "two"}));
}

} // namespace
