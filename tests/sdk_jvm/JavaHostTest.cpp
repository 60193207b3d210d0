// The Java host path end to end: AndroidSDK calls the test host activity in a real JVM (started
// once for the process with -Xcheck:jni, its output captured), the host answers from its own
// threads through the native SendMessage, and the answers reach the callbacks in a later frame.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdarg>
#include <functional>
#include <mutex>
#include <thread>

#include "../sdk/SdkFixture.h"
#include "engine/java/JavaObject.h"
#include "engine/java/JavaVm.h"
#include "engine/java/jni/Jni.h"
#include "sdk/AndroidSDK.h"

namespace {

// What the VM printed (its own messages, -Xcheck:jni warnings included).
struct VmOutput {
    // Guards `text`, because the VM may print from its own threads while a test reads.
    std::mutex mutex;
    std::string text;
};
// Global because the VM's print hook is a plain function pointer with no place for a context
// argument.
VmOutput g_output;

// Has the shape of vfprintf, which the JNI option for redirecting output requires. A message
// longer than 4095 characters is cut in the buffer, while the return value is still the full
// formatted length.
int captureOutput(FILE*, const char* format, va_list args) {
    char buffer[4096];
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    std::lock_guard lock(g_output.mutex);
    g_output.text += buffer;
    return n;
}

// Reading also empties the store, so each call sees only what was printed since the previous one.
std::string takeOutput() {
    std::lock_guard lock(g_output.mutex);
    return std::exchange(g_output.text, {});
}

// A JNIEnv belongs to one thread, so it is fetched anew by each user and must not be handed to
// another thread.
JNIEnv* env() { return kelp::jni::Env(kelp::jni::ProcessVm()); }

class JavaHost : public SdkFixture {
protected:
    // A process gets one VM, and it stays up after the suite. The Running check lets the suite be
    // set up again in the same process without a second start.
    static void SetUpTestSuite() {
        if (kelp::JavaVm::Running()) return;
        kelp::JavaVm::Options options;
        // The host text is the class path, a colon and the player class; ASecondVmIsRefused reads
        // that class name back through PlayerClass.
        ASSERT_TRUE(kelp::JavaVm::ParseHost(std::string(KELP_JAVA_TEST_HOST) + ":kelp.test.TestPlayer", options));
        options.vmOptions = {"-Xcheck:jni", "-Xss2m"};
        // Must be set before Start, as the VM takes its print hook only while it is being created.
        options.output = &captureOutput;
        std::string error;
        ASSERT_TRUE(kelp::JavaVm::Start(options, error)) << error;
    }

    // The order matters: old VM output is dropped before the manager is made, so warnings from its
    // creation are still caught at teardown. The calls made during creation are dropped last, so
    // each test sees only its own requests.
    void SetUp() override {
        SdkFixture::SetUp();
        takeOutput();
        // With a VM running, the empty choice selects AndroidSDK; the asserts below make sure the
        // tests do not run against the editor implementation.
        m = manager("");
        ASSERT_TRUE(m->sdk()->is<AndroidSDK>());
        ASSERT_TRUE(static_cast<AndroidSDK*>(m->sdk())->connected());
        takeCalls();
    }

    // Applies the JNI checker's verdict to each test, so a test that provokes a warning on purpose
    // has to take the output itself before it ends.
    void TearDown() override {
        std::string output = takeOutput();
        EXPECT_EQ(output.find("WARNING"), std::string::npos) << output;
        EXPECT_EQ(output.find("FATAL"), std::string::npos) << output;
        SdkFixture::TearDown();
    }

    // The calls the host recorded since the last take, one a line.
    std::string takeCalls() {
        JNIEnv* e = env();
        // Releases the class, activity and string references on return. Without it each call would
        // leave some behind on a native thread, which has no return to Java to free them, and
        // would disturb the leak tests.
        kelp::jni::LocalFrame frame(e, 8);
        jclass player = e->FindClass("kelp/test/TestPlayer");
        jfieldID field = e->GetStaticFieldID(player, "currentActivity", "Lkelp/test/HostActivity;");
        jobject activity = e->GetStaticObjectField(player, field);
        // The method is looked up on the activity's runtime class, and the host empties its record
        // as it answers.
        jmethodID take = e->GetMethodID(e->GetObjectClass(activity), "takeCalls", "()Ljava/lang/String;");
        auto text = static_cast<jstring>(e->CallObjectMethod(activity, take));
        EXPECT_FALSE(e->ExceptionCheck());
        return kelp::jni::ToUtf8(e, text);
    }

    // Runs frames (real time passing) until `done`, for at most two seconds.
    bool frameUntil(const std::function<bool()>& done) {
        // 400 rounds with a 5 ms sleep give the two seconds. The sleep lets the host's threads
        // run, and each frame delivers what they have posted by then.
        for (int i = 0; i < 400; ++i) {
            kelp::test::frames(1);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // Set by SetUp for each test; the pointer is not owned here.
    SDKManager* m = nullptr;
};

// The request reaches the host before Login returns, but its answer has to pass through the
// message queue, so `got` stays empty until a frame runs.
TEST_F(JavaHost, LoginRoundTrip) {
    m->Login("player-7", recorder());
    EXPECT_EQ(takeCalls(), "Login(player-7)");
    EXPECT_TRUE(got.empty()) << "answered later, not inside the call";
    ASSERT_TRUE(frameUntil([&] { return !got.empty(); }));
    EXPECT_EQ(got, std::vector<std::string>{"logged in: player-7"});
    EXPECT_TRUE(m->sdk()->loginCallBack()) << "the login callback stays";
}

TEST_F(JavaHost, AdRoundTripClearsTheSlot) {
    m->RewardVideoAdShow("shop", recorder());
    ASSERT_TRUE(frameUntil([&] { return !got.empty(); }));
    EXPECT_EQ(got, std::vector<std::string>{R"({"status":true,"adInfo":"{}"})"});
    // An ad callback serves one request, so its slot is empty after the answer, unlike the login
    // slot.
    EXPECT_FALSE(m->sdk()->rewardVideoAdCallBack());
    EXPECT_EQ(takeCalls(), "RewardVideoAdShow(shop)");
}

TEST_F(JavaHost, WeChatLoginRoundTripMasksTheCode) {
    m->OnWXLogin(loginRecorder());
    ASSERT_TRUE(frameUntil([&] { return !logins.empty(); }));
    EXPECT_EQ(logins[0], std::make_pair(SDKBase::LoginCode::SUCCESSFUL, std::optional<std::string>("071wxCodeFromHost")));
    // The log shows the first four characters and the length: "071wxCodeFromHost" has 17
    // characters and appears as 071w…(17). The callback still gets the full code.
    EXPECT_EQ(countLines("OnWXLoginBack: 071w…(17)"), 1);
    // The host answers this argument with a failure, which arrives as FAILED with no text at all,
    // not with an empty string.
    m->OnAutoWXLogin("fail", loginRecorder());
    ASSERT_TRUE(frameUntil([&] { return logins.size() == 2; }));
    EXPECT_EQ(logins[1].first, SDKBase::LoginCode::FAILED);
    EXPECT_FALSE(logins[1].second.has_value());
    EXPECT_EQ(takeCalls(), "OnWXLogin()\nOnWXLogin(fail)");
}

TEST_F(JavaHost, EveryRequestPassesTheArgumentsTheHostExpects) {
    // The identifier is read from the application data when RequestAPKInfo builds its JSON, so it
    // has to be set before the table runs.
    kelp::Application::setProductInfo("kelp.demo", "1.0");
    // Pairs each bridge call with the exact line the host records. Some differ on purpose from the
    // C++ side: OnEventObject drops its value, NativeAdShow drops its layout, and the host names
    // for the event, login and Tenjin calls are different. The last entry sends characters outside
    // ASCII, including one beyond the 16-bit range, which JNI's modified UTF-8 encodes differently
    // from plain UTF-8.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { m->DelayOnCreate(); }, "DelayOnCreate()"},
        {[&] { m->RequestPermission("camera"); }, "RequestPermission(camera)"},
        {[&] { m->SetInfo("{\"level\":3}"); }, "SetInfo({\"level\":3})"},
        {[&] { m->OnEventObject("level_up", "value is not sent"); }, "MobOnEventObj(level_up)"},
        {[&] { m->LoginSuccess("ok"); }, "LoginSuccess(ok)"},
        {[&] { m->LoginOut("bye"); }, "LoginOut(bye)"},
        {[&] { m->LoginSuccessed("wx-id-9"); }, R"(OnLoginSuccess({"provider":"wx","ID":"wx-id-9"}))"},
        {[&] { m->InterstitialAdShow("level", {}); }, "InterstitialAdShow(level)"},
        {[&] { m->BannerAdShow("bottom", {}); }, "BannerAdShow(bottom)"},
        {[&] { m->BannerAdHide(); }, "BannerAdHide()"},
        {[&] { m->SplashAdShow({}); }, "SplashAdShow()"},
        {[&] { m->NativeAdShow("card-layout", {}); }, "NativeAdShow()"},
        {[&] { m->SendTenjinEvent("purchase"); }, "onTouchTenjinEvent(purchase)"},
        {[&] { m->InstallAPK("/data/update.apk"); }, "InstallAPK(/data/update.apk)"},
        {[&] { m->sdk()->RequestAPKInfo(); }, R"(RequestAPKInfo({"identifier":"kelp.demo"}))"},
        {[&] { m->GetDeviceInfo({}); }, "GetDeviceInfo()"},
        {[&] { m->sdk()->openPersonalPrivacySettingWindow(); }, "openPersonalPrivacySettingWindow()"},
        {[&] { m->WeChatShareUrl(1, "https://example.invalid/s", "Title \"q\"", "Desc", "thumb.png"); },
         R"(WeChatShareUrl({"scene":1,"url":"https://example.invalid/s","title":"Title \"q\"","description":"Desc","thumb":"thumb.png"}))"},
        {[&] { m->WeChatShareImage(0, "shot.png", "t.png"); }, R"(WeChatShareImage({"scene":0,"path":"shot.png","thumb":"t.png"}))"},
        {[&] { m->UpdateGameAndFailToWebInTapTap(); }, "UpdateGameAndFailToWebInTapTap()"},
        {[&] { m->WXPay("wx20240101prepay", "n0nce", "1700000000", {}); },
         R"(WXPay({"prepayid":"wx20240101prepay","noncestr":"n0nce","timestamp":"1700000000"}))"},
        {[&] { m->SetInfo("汉字 and 😀"); }, "SetInfo(汉字 and 😀)"},
    };
    for (auto& [call, expected] : cases) {
        // An empty callback is enough here, since only the outgoing call is compared. The exact
        // match also shows that a request makes one host call and no more.
        call();
        EXPECT_EQ(takeCalls(), expected);
    }
    EXPECT_EQ(countLines("UpdateGameAndFailToWebInTapTap"), 1);
    // The order number (16 characters) and the nonce (5) are masked to four characters and a
    // length, while the timestamp is logged in full.
    EXPECT_EQ(countLines("wx20…(16), n0nc…(5),  1700000000"), 1);
}

// Almost no JNI call is allowed while an exception is pending, so the bridge has to clear it
// before returning. The later "after" request shows that the connection still works.
TEST_F(JavaHost, AJavaExceptionIsLoggedAndCleared) {
    int errors = count(kelp::LogType::Error);
    m->SetInfo("throw");
    EXPECT_EQ(count(kelp::LogType::Error) - errors, 1);
    EXPECT_EQ(countLines("Java exception in SetInfo: java.lang.IllegalStateException: SetInfo refused: throw"), 1);
    EXPECT_FALSE(env()->ExceptionCheck()) << "never left pending";
    {
        // Other threads may log as well, so the list is locked for as long as the iterator into it
        // is used.
        std::lock_guard lock(logMutex);
        auto it = std::find_if(logLines.begin(), logLines.end(), [](auto& l) { return l.type == kelp::LogType::Error; });
        ASSERT_NE(it, logLines.end());
        // The Java stack goes into the entry's trace, apart from the message line, and names the
        // host method that threw.
        EXPECT_NE(it->trace.find("at kelp.test.HostActivity.SetInfo"), std::string::npos) << it->trace;
    }
    m->SetInfo("after");
    EXPECT_EQ(takeCalls(), "SetInfo(throw)\nSetInfo(after)");
}

TEST_F(JavaHost, AMethodTheHostLacksIsLoggedNotFatal) {
    kelp::JavaClass player("kelp.test.TestPlayer");
    kelp::JavaObject activity = player.GetStatic("currentActivity");
    // The signature is derived from the arguments: one string and no result give
    // (Ljava/lang/String;)V. The failed lookup raises NoSuchMethodError, which becomes a log line
    // and a false result.
    EXPECT_FALSE(activity.Call("NoSuchMethod", {"x"}));
    EXPECT_EQ(countLines("Java exception in NoSuchMethod(Ljava/lang/String;)V: java.lang.NoSuchMethodError: NoSuchMethod"), 1);
    // A missing field or class gives an object that is not valid instead of a crash, and neither
    // lookup may leave an exception pending.
    EXPECT_FALSE(player.GetStatic("missingField").valid());
    EXPECT_FALSE(kelp::JavaClass("kelp.test.Missing").valid());
    EXPECT_FALSE(env()->ExceptionCheck());
}

// DelayOnCreate makes the host send both the consent and its device identifier. The wait watches
// only the consent, so the identifier has to be delivered no later than that same frame.
TEST_F(JavaHost, AMessageFromTheHostsOwnThreadArrives) {
    m->PrivacyListen(recorder());
    m->DelayOnCreate();
    ASSERT_TRUE(frameUntil([&] { return !got.empty(); }));
    EXPECT_EQ(got, std::vector<std::string>{"agreed"});
    EXPECT_EQ(Framework::App::deviceUniqueIdentifier(), "host-device-0001");
}

TEST_F(JavaHost, TenThousandCallsLeakNoLocalReference) {
    JNIEnv* e = env();
    // Inside a frame of 16: one leaked reference per call would overflow it and -Xcheck:jni
    // would warn (the fixture's teardown fails on any warning).
    ASSERT_EQ(e->PushLocalFrame(16), 0);
    // An odd leak would be missed by a single call; 10000 of them exceed the frame's 16 places
    // even if only a small share leaks.
    for (int i = 0; i < 10000; ++i) m->RequestPermission("storage");
    e->PopLocalFrame(nullptr);
    // The recorded lines are joined by line breaks with none after the last, hence the -1: 10000
    // times 27 characters less one is 269999.
    EXPECT_EQ(takeCalls().size(), 10000 * std::string("RequestPermission(storage)\n").size() - 1);
}

TEST_F(JavaHost, TheCheckerReportsALeak) {
    // The control of the test above: the captured output does show a leak.
    JNIEnv* e = env();
    ASSERT_EQ(e->PushLocalFrame(16), 0);
    // These 64 references are never deleted and exceed the 16 the frame reserved, which is what
    // the checker warns about.
    for (int i = 0; i < 64; ++i) e->NewStringUTF("leak");
    m->RequestPermission("storage");
    e->PopLocalFrame(nullptr);
    // Taking the output here also removes the warning, so the check in TearDown does not fail this
    // test.
    EXPECT_NE(takeOutput().find("WARNING"), std::string::npos);
}

// Watches the object through a Java WeakReference, which does not keep it alive: it must survive
// collection while a JavaObject holds it and disappear once that holder is gone.
TEST_F(JavaHost, DestroyingAnObjectReleasesItsGlobalReference) {
    JNIEnv* e = env();
    jclass objectClass = e->FindClass("java/lang/Object");
    jobject local = e->NewObject(objectClass, e->GetMethodID(objectClass, "<init>", "()V"));
    jclass weakClass = e->FindClass("java/lang/ref/WeakReference");
    jobject weak = e->NewObject(weakClass, e->GetMethodID(weakClass, "<init>", "(Ljava/lang/Object;)V"), local);
    jmethodID get = e->GetMethodID(weakClass, "get", "()Ljava/lang/Object;");
    jclass system = e->FindClass("java/lang/System");
    jmethodID gc = e->GetStaticMethodID(system, "gc", "()V");
    auto collectGarbage = [&] {
        e->CallStaticVoidMethod(system, gc);
        EXPECT_FALSE(e->ExceptionCheck());
    };
    auto collected = [&] {
        // `get` returns a new local reference, which would itself keep the object alive, so it is
        // deleted before returning.
        jobject referent = e->CallObjectMethod(weak, get);
        EXPECT_FALSE(e->ExceptionCheck());
        bool none = referent == nullptr;
        if (referent) e->DeleteLocalRef(referent);
        return none;
    };
    {
        kelp::JavaObject held = kelp::JavaObject::Hold(nullptr, local);
        EXPECT_FALSE(held.valid()) << "no VM given";
        JavaVM* vm = nullptr;
        e->GetJavaVM(&vm);
        held = kelp::JavaObject::Hold(vm, local);
        ASSERT_TRUE(held.valid());
        EXPECT_EQ(e->GetObjectRefType(held.get()), JNIGlobalRefType);
        // The local reference also keeps the object alive. Once it is gone, the global one in
        // `held` is the only strong reference left, so the next check really tests that one.
        e->DeleteLocalRef(local);
        collectGarbage();
        EXPECT_FALSE(collected()) << "the global reference keeps it";
    }
    bool gone = false;
    // System.gc is a request and not a guarantee, so collection is tried up to 20 times before the
    // test gives up.
    for (int i = 0; i < 20 && !gone; ++i) {
        collectGarbage();
        gone = collected();
    }
    EXPECT_TRUE(gone);
    // The test runs on a native thread, where local references stay until they are deleted or the
    // thread detaches. `local` was already deleted above.
    for (jobject ref : {static_cast<jobject>(objectClass), weak, static_cast<jobject>(weakClass), static_cast<jobject>(system)})
        e->DeleteLocalRef(ref);
}

// The refusal has to leave the running VM's settings alone, so the player class is still the one
// given at the first start.
TEST_F(JavaHost, ASecondVmIsRefused) {
    kelp::JavaVm::Options options;
    std::string error;
    EXPECT_FALSE(kelp::JavaVm::Start(options, error));
    EXPECT_EQ(error, "Java VM: one is already running in this process");
    EXPECT_EQ(kelp::JavaVm::PlayerClass(), "kelp.test.TestPlayer");
}

} // namespace
