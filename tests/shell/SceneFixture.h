// ShellFixture with the test's world in fixed-step mode (0.1 s a frame).
#pragma once

#include "ShellFixture.h"
#include "engine/core/Time.h"

class SceneFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        kelp::Time::setFixedStepMode(0.1);
    }
    void frames(int n) { kelp::test::frames(n); }
};
