// ShellFixture plus a fresh runtime in fixed-step mode (0.1 s a frame).
#pragma once

#include "ShellFixture.h"
#include "engine/core/Time.h"
#include "engine/scene/Runtime.h"

// Resets the runtime before and after each test, so no scene objects carry over.
class SceneFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        kelp::Runtime::instance().Reset();
        kelp::Time::setFixedStepMode(0.1);
    }
    void TearDown() override {
        // Scene objects go before the base teardown clears the singleton slots and application
        // state. The time scale is restored because a test may have frozen it.
        kelp::Runtime::instance().Reset();
        kelp::Time::setTimeScale(1);
        ShellFixture::TearDown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) kelp::Runtime::instance().Frame();
    }
};
