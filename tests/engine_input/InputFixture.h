// Fixture for input tests: a fresh world in fixed-step mode with Input attached.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The runtime is reset before Attach, because a runtime reset drops the frame hook that
        // Attach installs. In the opposite order frames() would run without ever updating Input.
        kelp::Runtime::instance().Reset();
        kelp::Time::setFixedStepMode(0.02);
        kelp::Input::Reset();
        kelp::Input::Attach();
    }
    void TearDown() override {
        kelp::Input::Reset();
        kelp::Runtime::instance().Reset();
        kelp::Time::setFixedStepMode(0);
    }
    // Pushed events show in Input's state only after a frame has run.
    void frames(int n) {
        for (int i = 0; i < n; ++i) kelp::Runtime::instance().Frame();
    }
    static void push(kelp::InputEvent::Kind kind, int finger, kelp::Vector2 p) {
        kelp::Input::Push(kelp::InputEvent::Touch(kind, finger, p));
    }
};
