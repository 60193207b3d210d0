/*
 * Checks the single on-screen log viewer: the lines it keeps, its panel, its frame rate and its
 * survival across scenes. The fixture fixes the clock at 0.02 s a frame.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Quarl.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/LogViewer.h"

using namespace kelp;

class LogViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::setFixedStepMode(0.02);
        Log::SetStderrEnabled(false);
    }
};

TEST_F(LogViewerTest, KeepsNewestLinesAndTogglesItsPanel) {
    LogViewer* viewer = LogViewer::instance();
    EXPECT_EQ(LogViewer::instance(), viewer);
    EXPECT_FALSE(viewer->visible());
    for (size_t i = 0; i < LogViewer::kMaxLines + 5; ++i) Log::Info("line " + std::to_string(i));
    Log::Warning("last");
    auto lines = LogViewer::recentLines();
    ASSERT_EQ(lines.size(), LogViewer::kMaxLines);
    EXPECT_EQ(lines.back(), "Warning: last");
    EXPECT_EQ(lines.front(), "Log: line 6");

    viewer->Show();
    EXPECT_TRUE(viewer->visible());
    test::frames();
    viewer->Hide();
    EXPECT_FALSE(viewer->visible());
}

TEST_F(LogViewerTest, MeasuresFramesPerSecond) {
    LogViewer* viewer = LogViewer::instance();
    for (int i = 0; i < 60; ++i) test::frames();
    // One frame each 0.02 s makes 1 / 0.02 = 50.
    EXPECT_NEAR(viewer->fps(), 50.f, 0.5f);
}

TEST_F(LogViewerTest, SurvivesSceneChangesAndComesBackAfterDestroy) {
    LogViewer* viewer = LogViewer::instance();
    Runtime::instance().LoadScene("Next");
    EXPECT_EQ(LogViewer::instance(), viewer);
    DestroyImmediate(viewer->quarl());
    // Asking again after the destruction creates a new viewer.
    EXPECT_NE(LogViewer::instance(), nullptr);
    EXPECT_TRUE(LogViewer::instance()->alive());
}
