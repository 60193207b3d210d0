/*
 * Drives Input the way a platform layer would: events are pushed into a queue, a frame is run, and
 * the polled state is compared with what that frame should show. Pushed events take effect only
 * when the next frame runs, so the order of push and frames is part of each test. Frames last a
 * fixed 0.02 s, which makes the tap timing exact. Several tests pin down how events that share a
 * frame are merged, spread over later frames or ignored.
 */
#include <gtest/gtest.h>

#include "InputFixture.h"

using namespace kelp;
using K = InputEvent::Kind;

TEST_F(InputTest, TouchGoesThroughItsPhasesFrameByFrame) {
    // Finger 3 is the only touch, so it sits at index 0: GetTouch takes a position in the list,
    // not a finger id.
    push(K::TouchDown, 3, {10, 20});
    frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 20));
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);

    frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    // Two moves in one frame become a single Moved phase. The delta spans the whole frame, (25,
    // 30) - (10, 20) = (15, 10), and not just the last step of (10, 12).
    push(K::TouchMove, 3, {15, 18});
    push(K::TouchMove, 3, {25, 30});
    frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(15, 10));
    EXPECT_EQ(Input::GetTouch(0).startPosition, Vector2(10, 20));

    // The finger lifts where it already was, so the Ended frame has no delta. The touch stays
    // listed for that one frame and is gone in the next.
    push(K::TouchUp, 3, {25, 30});
    frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
    frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    // An index beyond the list gives a touch with finger id -1, so callers can poll without
    // checking the count first.
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
}

TEST_F(InputTest, AnEndInTheFrameOfTheBeginWaitsAFrame) {
    // Down, up, down again, up again, all in one frame: two taps over four frames.
    push(K::TouchDown, 0, {5, 5});
    push(K::TouchUp, 0, {5, 5});
    push(K::TouchDown, 0, {5, 5});
    push(K::TouchUp, 0, {5, 5});
    std::vector<TouchPhase> seen;
    // The fifth frame has nothing left to show; a phase seen there would make the list too long.
    // Frames without a touch add nothing.
    for (int i = 0; i < 5; ++i) {
        frames(1);
        if (Input::touchCount()) seen.push_back(Input::GetTouch(0).phase);
    }
    EXPECT_EQ(seen, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began, TouchPhase::Ended}));
}

TEST_F(InputTest, QuickTapsAtOnePlaceCountUp) {
    // A second tap 2 pixels away after 0.2 s counts as 2. One 200 pixels away, or one at the same
    // spot after 0.8 s, starts again at 1.
    struct Case { Vector2 second; int waitFrames; int tapCount; };
    // 0.02 s a frame: 10 frames = 0.2 s, 40 frames = 0.8 s.
    for (Case c : {Case{{102, 100}, 10, 2}, Case{{300, 100}, 10, 1}, Case{{100, 100}, 40, 1}}) {
        push(K::TouchDown, 0, {100, 100});
        frames(1);
        push(K::TouchUp, 0, {100, 100});
        frames(c.waitFrames);
        // The second tap uses another finger id, so the count depends on place and time and not on
        // the id. Only this tap's count is checked, since the first tap of a case may itself
        // follow closely on the last tap of the case before.
        push(K::TouchDown, 1, c.second);
        frames(1);
        EXPECT_EQ(Input::GetTouch(0).tapCount, c.tapCount) << c.second.x << " after " << c.waitFrames;
        push(K::TouchUp, 1, c.second);
        // One frame shows the end and the next drops the touch, so the following case starts with
        // an empty list.
        frames(2);
    }
}

TEST_F(InputTest, TwoFingersKeepTheirOrderAndTheMouseFollowsTheFirst) {
    push(K::TouchDown, 0, {1, 1});
    frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // Finger 1's event is pushed before finger 0's move, yet finger 0 keeps index 0, because order
    // follows when the fingers went down.
    push(K::TouchDown, 1, {50, 50});
    push(K::TouchMove, 0, {2, 2});
    frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(2, 2));
    push(K::TouchUp, 0, {2, 2});
    frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    frames(1);
    // The second finger went down while the button was held: it does not take the mouse over.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::mousePresent());
}

TEST_F(InputTest, KeysAndTypedText) {
    Input::Push(InputEvent::Key(K::KeyDown, KeyCode::Return));
    // The release shares a frame with the press, so it is held back one frame. Otherwise a quick
    // key stroke could pass without GetKey ever being true.
    Input::Push(InputEvent::Key(K::KeyUp, KeyCode::Return));
    // Text pushed in pieces within a frame is joined in order, and lasts for that frame only.
    Input::Push(InputEvent::Typed("hé"));
    Input::Push(InputEvent::Typed("!"));
    frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_TRUE(Input::GetKey(KeyCode::Return));
    EXPECT_TRUE(Input::anyKey());
    EXPECT_EQ(Input::inputString(), "hé!");
    frames(1);
    EXPECT_FALSE(Input::GetKey(KeyCode::Return));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Return));
    EXPECT_EQ(Input::inputString(), "");
    frames(1);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Return));
}

TEST_F(InputTest, RealMouseButtonsAndScroll) {
    Input::Push(InputEvent::Mouse(K::MouseDown, 1, {40, 60}));
    InputEvent wheel = InputEvent::Mouse(K::MouseScroll, 0, {40, 60});
    wheel.scroll = {0, -2};
    Input::Push(wheel);
    // Button 7 lies outside the supported range: it reads as not held and leaves the events around
    // it unharmed.
    Input::Push(InputEvent::Mouse(K::MouseDown, 7, {40, 60}));
    frames(1);
    EXPECT_TRUE(Input::mousePresent());
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, -2));
    EXPECT_EQ(Input::mousePosition(), Vector2(40, 60));
    // Scroll belongs to the frame it arrived in and falls back to zero, while button 1 stays held
    // because no release was pushed.
    frames(1);
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
    EXPECT_TRUE(Input::GetMouseButton(1));
}

TEST_F(InputTest, EachFrameRunsOneInputUpdate) {
    // The counter isn't reset for the test, so it is compared with its value from before the
    // frame.
    uint64_t before = Input::updateCount();
    push(K::TouchDown, 0, {1, 1});
    frames(1);
    EXPECT_EQ(Input::updateCount(), before + 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    push(K::TouchUp, 0, {1, 1});
    frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}
