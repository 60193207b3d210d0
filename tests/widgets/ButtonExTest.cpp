// ButtonEx and ToggleEx driven by input timelines on the fixed clock (0.02 s per frame): the
// debounce, long-press repeats and their release, decorations, gray and the press scale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIFixture.h"
#include "engine/core/Time.h"
#include "widgets/ButtonEx.h"
#include "widgets/ToggleEx.h"

using Framework::ButtonEx;
using Framework::ToggleEx;

namespace {

// The button's click listener stores the time of each click in clicks, so a test can check both
// how many came and when. The timelines find the button by its path Canvas/Button, which makes the
// name given in makeButton part of the contract.
class ButtonExTest : public UIEventTest {
protected:
    ButtonEx* makeButton() {
        auto q = image("Button", canvasObject->transform(), {0, 0}, {200, 80});
        auto* b = q->AddComponent<ButtonEx>();
        b->onClick().AddListener({1, [this] { clicks.push_back(kelp::Time::realtimeSinceStartup()); }});
        frames(1);
        return b;
    }
    // Holds the button for `holdFrames` frames; returns the clicks' times after the press.
    std::vector<double> hold(ButtonEx* b, int holdFrames) {
        // Drops the clicks of an earlier hold, which would otherwise be counted again.
        clicks.clear();
        std::string error;
        auto timeline = kelp::InputTimeline::Parse(
            R"([{"frame": 0, "type": "press", "at": "Canvas/Button", "frames": )" + std::to_string(holdFrames) + "}]", error);
        EXPECT_TRUE(timeline) << error;
        kelp::Input::AddSource(timeline);
        // Stays -1 until the first frame in which the button reports the pointer down; that
        // frame's time is the zero point of the returned times.
        double pressed = -1;
        // The guard ends the loop if the timeline never reports that it has finished.
        for (int guard = 0; guard < 10000 && !timeline->finished(); ++guard) {
            frames(1);
            if (pressed < 0 && b->isPointerDown()) pressed = kelp::Time::realtimeSinceStartup();
        }
        // Two more frames leave room for a click raised by the release before the source is
        // removed.
        frames(2);
        kelp::Input::RemoveSource(timeline.get());
        std::vector<double> out;
        for (double t : clicks) out.push_back(t - pressed);
        return out;
    }
    std::vector<double> clicks;
};

TEST_F(ButtonExTest, ReleasesCloserThanTheIntervalRaiseOneClick) {
    struct Case {
        int gapFrames;
        size_t clicks;
    };
    // 0.1 s and 0.26 s between the two releases, with the default interval of 0.2 s.
    for (Case c : {Case{5, 1}, Case{13, 2}}) {
        // A fresh button for each case, destroyed at its end: the last click time of one case
        // cannot affect the next, and the path names one object only.
        ButtonEx* b = makeButton();
        play(R"([{"frame": 0, "type": "tap", "at": "Canvas/Button"}, {"frame": )" + std::to_string(c.gapFrames) +
             R"(, "type": "tap", "at": "Canvas/Button"}])");
        EXPECT_EQ(clicks.size(), c.clicks) << "gap of " << c.gapFrames << " frames";
        clicks.clear();
        b->quarl()->destroyObject();
        frames(1);
    }
}

TEST_F(ButtonExTest, LongPressRepeatsWhileHeldAndItsReleaseRaisesNothing) {
    ButtonEx* b = makeButton();
    b->m_supportLongPress = true;
    // 2.5 s held: repeats at 2.05, 2.25 and 2.45 s (tested every 0.05 s after 2 s).
    std::vector<double> times = hold(b, 125);
    // A click raised by the release would show up here as a fourth entry.
    ASSERT_EQ(times.size(), 3u) << ::testing::PrintToString(times);
    const double expected[] = {2.05, 2.25, 2.45};
    // The expected times are no multiples of the 0.02 s frame, so a repeat can come up to one
    // frame off; 0.021 allows that frame and some rounding.
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(times[i], expected[i], 0.021) << "repeat " << i;
    EXPECT_TRUE(b->longPress()) << "stays set after the release";
    // A short press clears it and raises the normal click on release.
    times = hold(b, 50);
    // 50 frames are 1 s, well short of the 2 s long press.
    EXPECT_EQ(times.size(), 1u);
    EXPECT_FALSE(b->longPress());
}

TEST_F(ButtonExTest, LongPressIgnoresInteractableButEndsWhenTheComponentIsDisabled) {
    ButtonEx* b = makeButton();
    b->m_supportLongPress = true;
    b->m_longPressTime = 0.5f;
    b->setInteractable(false);
    // 40 frames are 0.8 s, so the next repeat, due at 0.95 s, falls after the release.
    EXPECT_EQ(hold(b, 40).size(), 2u) << "repeats at 0.55 and 0.75 s although not interactable";
    b->setInteractable(true);
    // Disabled half-way through the hold (SetGray with interactable false): no repeat after that.
    clicks.clear();
    std::string error;
    // Run by hand instead of through hold(), because the component has to be disabled in the
    // middle of the press. The press lasts 60 frames (1.2 s), and 40 of them (0.8 s) pass before
    // that.
    auto timeline = kelp::InputTimeline::Parse(R"([{"frame": 0, "type": "press", "at": "Canvas/Button", "frames": 60}])", error);
    kelp::Input::AddSource(timeline);
    frames(40);
    const size_t before = clicks.size();
    // Without a repeat before the disabling, the unchanged count at the end would prove nothing.
    EXPECT_GE(before, 1u);
    b->SetGray(false, false, 1);
    EXPECT_FALSE(b->enabled());
    // These frames cover the remaining 20 of the press, its release and some time after it.
    frames(40);
    kelp::Input::RemoveSource(timeline.get());
    EXPECT_EQ(clicks.size(), before);
}

TEST_F(ButtonExTest, InteractableShowsTheDecorationAndPressScales) {
    auto q = image("Button", canvasObject->transform(), {0, 0}, {200, 80});
    // Inactive while it is put together, so the decorations, the transition flag and the scale of
    // 2 are all set before the component first becomes active.
    q->SetActive(false);
    auto* b = q->AddComponent<ButtonEx>();
    auto normal = rect("Normal", q->transform(), {0, 0}, {10, 10});
    auto disabled = rect("Disabled", q->transform(), {0, 0}, {10, 10});
    b->m_normal = normal;
    b->m_disabled = disabled;
    b->m_press.m_supportTransition = true;
    q->transform()->setLocalScale({2, 2, 2});
    q->SetActive(true);
    EXPECT_TRUE(normal->activeSelf());
    EXPECT_FALSE(disabled->activeSelf());
    b->setInteractable(false);
    EXPECT_FALSE(normal->activeSelf());
    EXPECT_TRUE(disabled->activeSelf());
    b->setInteractable(true);
    frames(1);
    std::string error;
    auto timeline = kelp::InputTimeline::Parse(R"([{"frame": 0, "type": "press", "at": "Canvas/Button", "frames": 5}])", error);
    kelp::Input::AddSource(timeline);
    frames(2);
    // 1.96 is 0.98 x 2; a pressed scale applied as an absolute value would give 0.98.
    EXPECT_FLOAT_EQ(q->transform()->localScale().x, 1.96f) << "pressed scale relative to the scale at creation";
    // With the two frames before, eight have run, which is past the end of the five-frame press.
    frames(6);
    EXPECT_FLOAT_EQ(q->transform()->localScale().x, 2.f);
    kelp::Input::RemoveSource(timeline.get());
}

TEST_F(ButtonExTest, ToggleShowsBackgroundWhileOffAndCheckmarkWhileOn) {
    auto q = image("Toggle", canvasObject->transform(), {0, 0}, {100, 100});
    // Inactive until both decorations are assigned, so that activation can already show the right
    // one.
    q->SetActive(false);
    auto* t = q->AddComponent<ToggleEx>();
    auto background = rect("Background", q->transform(), {0, 0}, {10, 10});
    auto checkmark = rect("Checkmark", q->transform(), {0, 0}, {10, 10});
    t->m_background = background;
    t->m_checkmark = checkmark;
    q->SetActive(true);
    EXPECT_TRUE(background->activeSelf());
    EXPECT_FALSE(checkmark->activeSelf());
    play(R"([{"frame": 0, "type": "tap", "at": "Canvas/Toggle"}])");
    EXPECT_TRUE(t->isOn());
    EXPECT_FALSE(background->activeSelf());
    EXPECT_TRUE(checkmark->activeSelf());
    // Subscribing again keeps one decoration listener.
    t->OnAddListener();
    t->OnAddListener();
    EXPECT_EQ(t->onValueChanged().size(), 1u);
}

} // namespace
