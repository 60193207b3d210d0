// Fixture for scene tests: a fresh world in fixed-step mode.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/Runtime.h"

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        kelp::Runtime::instance().Reset();
        kelp::Time::setFixedStepMode(0.02);
    }
    void TearDown() override {
        kelp::Runtime::instance().Reset();
        kelp::Time::setFixedStepMode(0);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) kelp::Runtime::instance().Frame();
    }
};
