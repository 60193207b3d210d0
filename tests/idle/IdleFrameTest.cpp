// An idle frame costs no heap allocation: the demo game, booted as `kelp run` boots it, stands on
// its login window and runs 1,000 frames with nothing to do. The counter replaces the program's
// global operator new, so this folder is a program of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "engine/core/Log.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "support/AllocationCounter.h"
#include "tools/run/RunSession.h"
#include "ui/UIManager.h"

namespace {

namespace fs = std::filesystem;

class IdleFrame : public ::testing::Test {
protected:
    void SetUp() override {
        kelp::Log::SetStderrEnabled(false);
        fs::remove_all(data);
        options.assets = KELP_DEMO_ASSETS;
        options.data = data.string();
        options.fixedDt = 0.02;
        fs::create_directories(data);
        std::string error;
        session.emplace(options);
        ASSERT_TRUE(session->Start(nlohmann::json::object(), error)) << error;
    }
    void TearDown() override { fs::remove_all(data); }

    // Runs `n` frames; false when the run stopped.
    bool frames(int n) {
        for (int i = 0; i < n; ++i)
            if (!session->Frame(++frame)) return false;
        return true;
    }

    fs::path data = fs::temp_directory_path() / ("kelp_idle_" + std::to_string(::getpid()));
    kelp::tools::RunOptions options;
    std::optional<kelp::tools::RunSession> session;
    long frame = 0;
};

TEST_F(IdleFrame, DemoLoginWindowAllocatesNothing) {
    // The login window opens with a tween; a second of frames lets it settle.
    ASSERT_TRUE(frames(60));
    ASSERT_TRUE(Framework::UI::UIManager::instance()->IsShow("Login"));
    ASSERT_EQ(kelp::Log::ErrorCount(), 0);

    long before = g_allocations.load();
    ASSERT_TRUE(frames(1000));
    EXPECT_EQ(g_allocations.load() - before, 0) << "heap allocations in 1,000 idle frames";
    EXPECT_EQ(kelp::CanvasUpdateRegistry::lastRebuildCount(), 0);
}

} // namespace
