/*
 * Checks the static App functions over a shared AppInfo record: what Init changes in it, which
 * keys Update takes from JSON text, and how device identifier, token, manifest and network state
 * are answered. The state belongs to the process and not to an object, so tests call Init when
 * they need a known record. Some values are copies taken at a certain moment (the address at Init,
 * the token at its first fallback), and the order of calls in the tests shows when.
 */
#include "shell/App.h"

#include "ShellFixture.h"
#include "shell/Util.h"

using Framework::App;
using Framework::AppInfo;

namespace {

using AppTest = ShellFixture;

TEST_F(AppTest, InitForcesArchiveModesAndCopiesAddress) {
    auto info = std::make_shared<AppInfo>();
    info->setUrl("10.0.0.1:9000");
    info->setChannel("store");
    info->setLogType(2);
    EXPECT_FALSE(info->abMode());
    // Init switches the caller's own record to archive mode, as the check on `info` shows, and
    // takes the address from its url at this moment.
    App::Init(info);
    EXPECT_TRUE(App::abMode());
    EXPECT_TRUE(App::abLua());
    EXPECT_TRUE(info->abMode());
    EXPECT_EQ(App::address(), "10.0.0.1:9000");
    EXPECT_EQ(App::channel(), "store");
    EXPECT_EQ(App::logType(), 2);
    // The address was copied by Init, so a later url does not move it, while setters such as
    // setAssetVersion write through to the record.
    App::setUrl("other:1");
    EXPECT_EQ(App::url(), "other:1");
    EXPECT_EQ(App::address(), "10.0.0.1:9000");
    App::setAssetVersion("2.0");
    EXPECT_EQ(info->assetVersion(), "2.0");
    EXPECT_EQ(App::platformTag(), "Android");
}

TEST_F(AppTest, UpdateStoresTheThreeKeysAndIgnoresOthers) {
    App::Init(nullptr);
    App::Update("{}");
    EXPECT_EQ(App::assetDir(), "");
    App::Update(R"({"assetDir":"v12","upgradeContent":"新版本","newVersionDownloadUrl":"https://d/x.apk","address":"x"})");
    EXPECT_EQ(App::assetDir(), "v12");
    EXPECT_EQ(App::newVersionContent(), "新版本");
    EXPECT_EQ(App::newVersionDownloadUrl(), "https://d/x.apk");
    EXPECT_EQ(App::address(), "");
    // Values that are not strings are stored as text: 12 becomes "12" and true becomes "True",
    // with a capital.
    App::Update(R"({"assetDir":12,"upgradeContent":true})");
    EXPECT_EQ(App::assetDir(), "12");
    EXPECT_EQ(App::newVersionContent(), "True");
}

// Any value under another key is ignored; a nested value under one of the three is stored as
// its compact JSON text.
TEST_F(AppTest, UpdateIgnoresNestedValuesElsewhereAndStoresThemAsJsonText) {
    App::Init(nullptr);
    App::Update(R"({"assetDir":"v13","config":{"a":[1,2]},"list":[{"x":null}]})");
    EXPECT_EQ(App::assetDir(), "v13");
    // The spaces of the source text are gone from the stored JSON, and null is stored as an empty
    // string, replacing "v13".
    App::Update(R"({"upgradeContent":{"zh": "新", "n": [1, 2.5]},"newVersionDownloadUrl":["a", "b"],"assetDir":null})");
    EXPECT_EQ(App::newVersionContent(), R"({"zh":"新","n":[1,2.5]})");
    EXPECT_EQ(App::newVersionDownloadUrl(), R"(["a","b"])");
    EXPECT_EQ(App::assetDir(), "");
}

TEST_F(AppTest, UpdateWithBadTextThrowsAndChangesNothing) {
    App::Update(R"({"assetDir":"keep"})");
    // The last two are valid JSON but not objects and are refused as well. The text is checked
    // before any key is stored, so "keep" survives.
    for (const char* text : {"", "{", "[]", "\"text\""}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(App::Update(text), std::runtime_error);
        EXPECT_EQ(App::assetDir(), "keep");
    }
}

TEST_F(AppTest, DeviceIdentifierLogsEveryReadAndTokenFallsBack) {
    std::string engineId = kelp::Application::deviceUniqueIdentifier();
    EXPECT_EQ(App::deviceUniqueIdentifier(), engineId);
    EXPECT_EQ(App::deviceUniqueIdentifier(), engineId);
    EXPECT_EQ(countLines("设备唯一ID： " + engineId), 2);

    App::setDeviceUniqueIdentifier("0123456789abcdef0123456789abcdef");
    EXPECT_EQ(App::deviceUniqueIdentifier(), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(countLines("设备唯一ID： 0123456789abcdef0123456789abcdef"), 1);
    // The 32 digits are split 8-4-4-4-12 into the usual UUID form.
    EXPECT_EQ(App::deviceId(), "01234567-89ab-cdef-0123-456789abcdef");

    App::setToken("  ");
    // A blank token falls back to the device identifier. The value is kept from this read on, so
    // changing the identifier below does not change the token.
    EXPECT_EQ(App::token(), "0123456789abcdef0123456789abcdef");
    App::setDeviceUniqueIdentifier("changed");
    EXPECT_EQ(App::token(), "0123456789abcdef0123456789abcdef");
    App::setToken("t1");
    EXPECT_EQ(App::token(), "t1");

    // One digit short of 32, the identifier cannot be split, so the result is empty and not a
    // partial UUID.
    App::setDeviceUniqueIdentifier(std::string(31, 'a'));
    EXPECT_EQ(Framework::Util::GetDeviceUniqueIdentifier(), "");
}

TEST_F(AppTest, StartStateMapsTheStartScriptsAndNetworkFollowsTheEngine) {
    EXPECT_EQ(App::manifestMapping()->Get("res/lua/main.bytes"), "res/lua/main.ostra3d");
    EXPECT_TRUE(App::manifest()->data().empty());
    // Reachability 1 counts as the data network and 2 does not; both are read from the engine at
    // each call, with nothing cached.
    kelp::Application::setInternetReachability(1);
    EXPECT_TRUE(App::dataNetwork());
    EXPECT_EQ(App::networkState(), 1);
    kelp::Application::setInternetReachability(2);
    EXPECT_FALSE(App::dataNetwork());
    // Setting null does not make the getter return null, so callers need no check.
    App::setManifest(nullptr);
    EXPECT_NE(App::manifest(), nullptr);
}

} // namespace
