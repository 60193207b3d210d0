#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <tuple>

#include "engine/platform/WindowInput.h"

using kelp::InputEvent;
using kelp::Vector2;
using K = InputEvent::Kind;

namespace {

// Takes everything queued since the last call, so calling it and ignoring the result empties the
// queue.
std::vector<InputEvent> poll(kelp::WindowInput& in) {
    std::vector<InputEvent> out;
    in.Poll(out);
    return out;
}

} // namespace

// A 100x50 window: window pixel (x, y) is engine (x, 49 - y).
TEST(WindowInput, LeftButtonIsFingerZeroAndMouseButtonZero) {
    kelp::WindowInput in(100, 50);
    in.OnMotion(10, 0);
    in.OnButton(true, 1, 10, 0);
    in.OnMotion(12, 5);
    in.OnButton(true, 1, 12, 5); // repeated press: ignored
    in.OnButton(false, 1, 13, 49);
    in.OnMotion(14, 49);
    const auto e = poll(in);
    struct Want {
        K kind;
        int finger_or_button;
        Vector2 at;
    } want[] = {
        {K::MouseMove, 0, {10, 49}}, {K::TouchDown, 0, {10, 49}}, {K::MouseDown, 0, {10, 49}},
        {K::TouchMove, 0, {12, 44}}, {K::MouseMove, 0, {12, 44}}, {K::TouchUp, 0, {13, 0}},
        {K::MouseUp, 0, {13, 0}},    {K::MouseMove, 0, {14, 0}}, // no touch once the button is up
    };
    ASSERT_EQ(e.size(), std::size(want));
    for (size_t i = 0; i < e.size(); ++i) {
        EXPECT_EQ(e[i].kind, want[i].kind) << i;
        EXPECT_EQ(e[i].position, want[i].at) << i;
        const bool touch = e[i].kind == K::TouchDown || e[i].kind == K::TouchMove || e[i].kind == K::TouchUp;
        EXPECT_EQ(touch ? e[i].finger : e[i].button, want[i].finger_or_button) << i;
    }
    EXPECT_TRUE(poll(in).empty()) << "Poll hands each event over once";
}

TEST(WindowInput, OtherButtonsAndTheWheel) {
    kelp::WindowInput in(100, 50);
    in.OnButton(true, 3, 1, 1);
    in.OnButton(false, 3, 1, 1);
    in.OnButton(true, 2, 1, 1);
    in.OnButton(true, 4, 1, 1);
    in.OnButton(false, 4, 1, 1); // wheel releases carry nothing
    in.OnButton(true, 5, 1, 1);
    in.OnButton(true, 7, 1, 1);
    in.OnButton(true, 9, 1, 1); // unknown button
    const auto e = poll(in);
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[0].kind, K::MouseDown);
    EXPECT_EQ(e[0].button, 1);
    EXPECT_EQ(e[1].kind, K::MouseUp);
    EXPECT_EQ(e[1].button, 1);
    EXPECT_EQ(e[2].kind, K::MouseDown);
    EXPECT_EQ(e[2].button, 2);
    const Vector2 scrolls[] = {{0, 1}, {0, -1}, {1, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(e[3 + i].kind, K::MouseScroll);
        EXPECT_EQ(e[3 + i].scroll, scrolls[i]);
        EXPECT_EQ(e[3 + i].position, (Vector2{1, 48}));
    }
}

TEST(WindowInput, KeysGiveStateAndText) {
    kelp::WindowInput in(100, 50);
    in.OnKey(true, XK_a, U'a');
    in.OnKey(true, XK_a, U'a');  // repeat: more text
    in.OnKey(false, XK_a, 0);
    in.OnKey(true, 0x100738e, U'玎'); // a Unicode keysym
    in.OnKey(true, XK_BackSpace, 0x08); // control characters are keys only
    in.OnKey(true, XK_BackSpace, 0x08); // held: one down
    in.OnKey(false, XK_BackSpace, 0);
    in.OnKey(true, XK_KP_Enter, U'\r');
    in.OnKey(true, XK_Shift_L, 0);
    const auto e = poll(in);
    ASSERT_EQ(e.size(), 8u);
    // Letters are keys too, held once, and give their text.
    EXPECT_EQ(e[0].kind, K::KeyDown);
    EXPECT_EQ(e[0].key, kelp::KeyCode::A);
    EXPECT_EQ(e[1].kind, K::Text);
    EXPECT_EQ(e[1].text, "aa");
    EXPECT_EQ(e[2].kind, K::KeyUp);
    EXPECT_EQ(e[2].key, kelp::KeyCode::A);
    EXPECT_EQ(e[3].text, "玎");
    EXPECT_EQ(e[4].kind, K::KeyDown);
    EXPECT_EQ(e[4].key, kelp::KeyCode::Backspace);
    EXPECT_EQ(e[5].kind, K::KeyUp);
    EXPECT_EQ(e[5].key, kelp::KeyCode::Backspace);
    EXPECT_EQ(e[6].key, kelp::KeyCode::KeypadEnter);
    EXPECT_EQ(e[7].key, kelp::KeyCode::LeftShift);

    // Losing focus releases what is held and cancels the touch.
    in.OnButton(true, 1, 5, 5);
    poll(in);
    in.OnFocusLost();
    const auto lost = poll(in);
    ASSERT_EQ(lost.size(), 4u);
    EXPECT_EQ(lost[0].kind, K::KeyUp);
    EXPECT_EQ(lost[0].key, kelp::KeyCode::KeypadEnter);
    EXPECT_EQ(lost[1].key, kelp::KeyCode::LeftShift);
    EXPECT_EQ(lost[2].kind, K::TouchCancel);
    EXPECT_EQ(lost[3].kind, K::MouseUp);
    in.OnButton(false, 1, 5, 5); // the release after the cancel is dropped
    EXPECT_TRUE(poll(in).empty());
}

// Touch events only, as (kind, finger, position).
static std::vector<std::tuple<K, int, Vector2>> touches(kelp::WindowInput& in) {
    std::vector<std::tuple<K, int, Vector2>> out;
    for (const InputEvent& e : poll(in))
        if (e.kind == K::TouchDown || e.kind == K::TouchMove || e.kind == K::TouchUp || e.kind == K::TouchCancel)
            out.emplace_back(e.kind, e.finger, e.position);
    return out;
}

// With the left Control key held, finger 1 mirrors finger 0 around the centre of the 100x50
// window: engine (x, y) mirrors to (99 - x, 49 - y).
TEST(WindowInput, ControlEmulatesAMirroredSecondFinger) {
    using T = std::tuple<K, int, Vector2>;
    kelp::WindowInput in(100, 50);
    in.OnKey(true, XK_Control_L, 0);
    in.OnButton(true, 1, 10, 9);   // engine (10, 40)
    in.OnMotion(20, 19);           // engine (20, 30)
    in.OnButton(false, 1, 20, 19);
    EXPECT_EQ(touches(in), (std::vector<T>{{K::TouchDown, 0, {10, 40}}, {K::TouchDown, 1, {89, 9}},
                                           {K::TouchMove, 0, {20, 30}}, {K::TouchMove, 1, {79, 19}},
                                           {K::TouchUp, 0, {20, 30}}, {K::TouchUp, 1, {79, 19}}}));

    // Control going down and up during a press lands and lifts finger 1 alone.
    in.OnKey(false, XK_Control_L, 0);
    in.OnButton(true, 1, 0, 49);   // engine (0, 0)
    in.OnKey(true, XK_Control_L, 0);
    in.OnMotion(1, 49);
    in.OnKey(false, XK_Control_L, 0);
    in.OnMotion(2, 49);
    EXPECT_EQ(touches(in), (std::vector<T>{{K::TouchDown, 0, {0, 0}}, {K::TouchDown, 1, {99, 49}},
                                           {K::TouchMove, 0, {1, 0}}, {K::TouchMove, 1, {98, 49}},
                                           {K::TouchUp, 1, {98, 49}}, {K::TouchMove, 0, {2, 0}}}));

    // Losing the focus cancels both fingers.
    in.OnKey(true, XK_Control_L, 0);
    poll(in);
    in.OnFocusLost();
    EXPECT_EQ(touches(in), (std::vector<T>{{K::TouchCancel, 0, {2, 0}}, {K::TouchCancel, 1, {97, 49}}}));
}
