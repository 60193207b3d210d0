// Raw-file reads over http end at App's rawFileTimeout: a server that never answers neither
// freezes a synchronous load nor holds an asynchronous one forever.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "WebFixture.h"
#include "WebServer.h"
#include "asset/AssetManager.h"
#include "shell/App.h"

namespace {

using Framework::OstraAsset::AssetManager;
using Framework::OstraAsset::AsyncAsset;

class RawFileTimeLimitTest : public WebFixture {
protected:
    void SetUp() override {
        WebFixture::SetUp();
        server.http().Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 500 && !stopping; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content("late", "text/plain");
        });
        server.start();
        Framework::App::info()->setRawFileTimeout(1);
    }
    void TearDown() override {
        stopping = true;
        server.stop();
        WebFixture::TearDown();
    }
    kelp::test::WebServer server;
    std::atomic<bool> stopping{false};
};

TEST_F(RawFileTimeLimitTest, SynchronousAndAsynchronousLoadsEndWithAnError) {
    EXPECT_EQ(Framework::AppInfo().rawFileTimeout(), 30) << "the default";
    auto start = std::chrono::steady_clock::now();
    kelp::Ref<AsyncAsset> sync = AssetManager::instance()->FileAssetLoad(server.url("/hang"));
    double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(sync);
    EXPECT_TRUE(sync->isDone());
    EXPECT_NE(sync->error().find("timed out"), std::string::npos) << sync->error();
    EXPECT_GE(waited, 0.9);
    EXPECT_LT(waited, 4.0);

    std::optional<bool> success;
    std::string error;
    AssetManager::instance()->FileAssetAsyncLoad(server.url("/hang?again"), [&](bool ok, const kelp::Ref<AsyncAsset>& h) {
        success = ok;
        error = h->error();
    });
    pumpUntil([&] {
        AssetManager::instance()->Tick();  // as Launch does each frame
        return success.has_value();
    });
    ASSERT_TRUE(success.has_value());
    EXPECT_FALSE(*success);
    EXPECT_NE(error.find("timed out"), std::string::npos) << error;
}

} // namespace
