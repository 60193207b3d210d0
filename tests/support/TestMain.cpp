// The main of every GoogleTest program: a fresh world around each test (see TestWorld.h).
// KELP_TEST_WORLD names the world's class (kelp::Engine or Framework::Shell).
#include <gtest/gtest.h>

#include <memory>

#include "TestWorld.h"
#include KELP_TEST_WORLD_HEADER

namespace kelp::test {
namespace {

std::unique_ptr<Engine> g_world;

class WorldPerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { g_world = std::make_unique<KELP_TEST_WORLD>(); }
    void OnTestEnd(const ::testing::TestInfo&) override { g_world.reset(); }
};

} // namespace

Engine& world() { return *g_world; }

void frames(int n) {
    for (int i = 0; i < n; ++i) g_world->Frame();
}

void restartWorld(const std::function<void()>& between) {
    g_world.reset();
    if (between) between();
    g_world = std::make_unique<KELP_TEST_WORLD>();
}

} // namespace kelp::test

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new kelp::test::WorldPerTest);
    return RUN_ALL_TESTS();
}
