// Fixture for input tests: the test's world in fixed-step mode.
#pragma once

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { kelp::Time::setFixedStepMode(0.02); }
    void frames(int n) { kelp::test::frames(n); }
    static void push(kelp::InputEvent::Kind kind, int finger, kelp::Vector2 p) {
        kelp::Input::Push(kelp::InputEvent::Touch(kind, finger, p));
    }
};
