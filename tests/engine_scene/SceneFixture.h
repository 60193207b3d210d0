// Fixture for scene tests: the test's world in fixed-step mode.
#pragma once

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/Time.h"
#include "engine/scene/Runtime.h"

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { kelp::Time::setFixedStepMode(0.02); }
    void frames(int n) { kelp::test::frames(n); }
};
