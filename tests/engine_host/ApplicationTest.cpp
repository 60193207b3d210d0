/*
 * Exercises the process-wide state behind Application's static functions: the stored device
 * identifier, the product facts and setters, and the record of opened URLs. The identifier test
 * restarts the test world between requests, so a later answer has to come from the device_id file
 * in the third folder passed to setPaths. The other tests set a value and read it back, and expect
 * to start from defaults such as the product name "Kelp", no quit request and no opened URL.
 */
#include "engine/host/Application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestWorld.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;
using kelp::Application;

namespace {

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The name depends on the process alone, so the tests of one run share it and each clears
        // what the last one left. The folder is not created here, yet the identifier test later
        // writes device_id into it directly, so it has to exist by then.
        dir = fs::temp_directory_path() / ("kelp_app_" + std::to_string(::getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(ApplicationTest, DeviceIdentifierIsMadeOnceAndKept) {
    Application::setPaths("/data", "/pkg", dir.string());
    std::string id = Application::deviceUniqueIdentifier();
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(Application::deviceUniqueIdentifier(), id);

    // A new run with the same folder reads the kept identifier.
    kelp::test::restartWorld();
    // The paths are given again before the identifier is asked for, since they decide which folder
    // it is read from.
    Application::setPaths("/data", "/pkg", dir.string());
    EXPECT_EQ(Application::deviceUniqueIdentifier(), id);

    // A damaged file is replaced by a new identifier.
    std::ofstream(dir / "device_id") << "not-an-id";
    // The restart comes between damaging the file and asking again, so that the file and not a
    // value still held in memory decides the answer.
    kelp::test::restartWorld();
    Application::setPaths("/data", "/pkg", dir.string());
    std::string fresh = Application::deviceUniqueIdentifier();
    EXPECT_EQ(fresh.size(), 32u);
    EXPECT_NE(fresh, id);
}

TEST_F(ApplicationTest, FactsAndSettersHold) {
    EXPECT_EQ(Application::productName(), "Kelp");
    Application::setProductInfo("Game", "1.2.3");
    EXPECT_EQ(Application::productName(), "Game");
    EXPECT_EQ(Application::version(), "1.2.3");
    EXPECT_FALSE(Application::platform().empty());
    EXPECT_FALSE(Application::deviceModel().empty());

    Application::setInternetReachability(1);
    EXPECT_EQ(Application::internetReachability(), 1);
    // 7 is not an accepted state and reads back as 0, not as the 1 set just before.
    Application::setInternetReachability(7);
    EXPECT_EQ(Application::internetReachability(), 0);

    Application::setSleepTimeout(-1);
    EXPECT_EQ(Application::sleepTimeout(), -1);
    Application::setClipboard("copy");
    EXPECT_EQ(Application::clipboard(), "copy");

    EXPECT_FALSE(Application::quitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(ApplicationTest, OpenUrlIsRecordedAndLoggedOnly) {
    std::vector<std::string> lines;
    // The callback writes to a local vector by reference, so it is removed before the ASSERTs
    // below, which can leave the test early.
    int id = kelp::Log::AddThreadedCallback([&](const std::string& c, const std::string&, kelp::LogType) { lines.push_back(c); });
    // The space and the semicolon show that the text is kept exactly as given, neither escaped nor
    // cut.
    Application::OpenURL("https://example.org/a b;rm -rf x");
    kelp::Log::RemoveThreadedCallback(id);
    ASSERT_EQ(Application::openedUrls().size(), 1u);
    EXPECT_EQ(Application::openedUrls()[0], "https://example.org/a b;rm -rf x");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("https://example.org"), std::string::npos);
}

} // namespace
