// Tweens on the fixed game clock: values at given times, delays, easing, ids, kills and the
// runner that steps them in the frame loop.
#include <gtest/gtest.h>

#include <vector>

#include "../engine_scene/SceneFixture.h"
#include "engine/scene/Quarl.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenRunner.h"

using namespace kelp;

namespace {

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The cast loop needs contiguous enumerators: a curve placed outside Linear to OutElastic goes
    // untested. Inputs below 0 and above 1 clamp to the ends, and the comparison is exact, not
    // near.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::OutElastic); ++e) {
        const auto ease = static_cast<Ease>(e);
        EXPECT_EQ(Evaluate(ease, 0), 0.f) << e;
        EXPECT_EQ(Evaluate(ease, 1), 1.f) << e;
        EXPECT_EQ(Evaluate(ease, -3), 0.f) << e;
        EXPECT_EQ(Evaluate(ease, 7), 1.f) << e;
    }
}

TEST(Ease, CurvesAtTheirMiddle) {
    struct Case { Ease ease; float t, expected; };
    // OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f}, {Ease::OutQuad, 0.5f, 0.75f}, {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f}, {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutSine, 0.5f, 0.5f}, {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (const Case& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.f); // overshoots
    Ease e;
    // Names match by exact case.
    ASSERT_TRUE(EaseFromName("InOutCubic", e));
    EXPECT_EQ(e, Ease::InOutCubic);
    EXPECT_FALSE(EaseFromName("inoutcubic", e));
}

TEST(TweenManager, ValuesFollowDelayDurationAndEase) {
    auto m = makeRef<TweenManager>();
    std::vector<float> seen;
    int completed = 0;
    m->To(10, 20, 1.f, [&](float v) { seen.push_back(v); })
        .SetDelay(0.5f)
        .SetEase(Ease::Linear)
        .OnComplete([&] { ++completed; });
    // The second update ends the delay and already passes the start value 10, and the sixth passes
    // 20 and completes. The last two find nothing to step. Steps of 0.25 are exact in binary, so
    // the values can be compared exactly.
    for (int i = 0; i < 8; ++i) m->Update(0.25f); // 2 s
    // Waiting until 0.5 s, then 0.25, 0.5, 0.75 of the way, then the end value once.
    EXPECT_EQ(seen, (std::vector<float>{10, 12.5f, 15, 17.5f, 20}));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(m->activeCount(), 0u);
}

TEST(TweenManager, DefaultEaseIsOutQuadAndZeroDurationEndsAtOnce) {
    auto m = makeRef<TweenManager>();
    float v = -1;
    m->To(0, 1, 1.f, [&](float x) { v = x; });
    m->Update(0.5f);
    EXPECT_FLOAT_EQ(v, 0.75f);
    int done = 0;
    m->To(0, 5, 0, [&](float x) { v = x; }).OnComplete([&] { ++done; });
    // The first tween is still running at 0.501 s and writes v too. The 5 survives because the
    // later tween is stepped after it.
    m->Update(0.001f);
    EXPECT_EQ(v, 5.f);
    EXPECT_EQ(done, 1);
}

TEST(TweenManager, KillByIdWithAndWithoutCompleting) {
    auto m = makeRef<TweenManager>();
    float a = 0, b = 0, c = 0;
    int done = 0;
    m->To(0, 10, 1, [&](float v) { a = v; }).SetId("move").OnComplete([&] { ++done; });
    m->To(0, 10, 1, [&](float v) { b = v; }).SetId("move").OnComplete([&] { ++done; });
    Tween other = m->To(0, 10, 1, [&](float v) { c = v; }).SetId("other");
    m->Update(0.1f);
    EXPECT_EQ(m->Kill("", true), 0);
    // Completing gives each matching tween its end value and its OnComplete call, and the result
    // counts the tweens killed.
    EXPECT_EQ(m->Kill("move", true), 2);
    EXPECT_EQ(a, 10.f);
    EXPECT_EQ(b, 10.f);
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(other.active());
    const float before = c;
    // Killing without completing leaves c at its last stepped value, a little above 0, instead of
    // moving it to 10.
    EXPECT_EQ(m->Kill("other", false), 1);
    m->Update(0.1f);
    EXPECT_EQ(c, before);
    EXPECT_FALSE(other.active());
    // A stale handle does nothing, even when its slot was reused.
    Tween fresh = m->To(0, 1, 1, nullptr);
    other.Kill(true);
    EXPECT_TRUE(fresh.active());
}

TEST(TweenManager, TweensMadeInCallbacksStartNextUpdate) {
    auto m = makeRef<TweenManager>();
    std::vector<float> second;
    m->To(0, 1, 0.1f, nullptr).OnComplete([&] {
        // Enough new tweens to move the slots while the loop runs.
        for (int i = 0; i < 64; ++i) m->To(0, 1, 1, nullptr);
        m->To(0, 4, 1, [&](float v) { second.push_back(v); }).SetEase(Ease::Linear);
    });
    m->Update(0.2f);
    EXPECT_TRUE(second.empty());
    // The second tween gets no credit for time before this update: half of its second has passed,
    // so the single value is 4 * 0.5 = 2. Had it been stepped in the update that created it, an
    // earlier value would come first.
    m->Update(0.5f);
    EXPECT_EQ(second, (std::vector<float>{2}));
}

TEST(TweenManager, SetterKillingItsOwnTweenIsSafe) {
    auto m = makeRef<TweenManager>();
    Tween self;
    int steps = 0, done = 0;
    // The lambda holds self by reference, so it sees the handle assigned after To returns. The
    // kill calls the setter again with the end value while the first call is still running, and
    // the nested kill must then do nothing, or the calls would recurse without end.
    self = m->To(0, 1, 1, [&](float) { ++steps, self.Kill(true); }).OnComplete([&] { ++done; });
    m->Update(0.1f);
    m->Update(0.1f);
    EXPECT_EQ(steps, 2); // the step, then the end value of the completing kill
    EXPECT_EQ(done, 1);
    EXPECT_EQ(m->activeCount(), 0u);
}

class TweenRunnerTest : public SceneTest {};

TEST_F(TweenRunnerTest, LocalMoveYOnTheGameClockFromTheValueAfterTheDelay) {
    Ref<Quarl> q = Quarl::Create("Mover");
    Transform* t = q->transform();
    t->setLocalPosition({3, 1, 7});
    bool done = false;
    TweenRunner::Tweens().LocalMoveY(t, 5, 0.2f).SetDelay(0.1f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    frames(4); // 0.08 s: still waiting
    EXPECT_EQ(t->localPosition().y, 1.f);
    t->setLocalPosition({3, 3, 7}); // the start value is read when the delay is over
    // The delay ends after 0.1 s, the fifth frame, where y is read as 3. At 0.2 s half of the 0.2
    // s duration has passed, so y is 3 + (5 - 3) / 2 = 4. Starting from the old y of 1 would give
    // 3.
    frames(6);
    EXPECT_NEAR(t->localPosition().y, 4, 1e-3f);
    EXPECT_EQ(t->localPosition().x, 3.f);
    EXPECT_EQ(t->localPosition().z, 7.f);
    frames(6);
    EXPECT_TRUE(done);
    EXPECT_EQ(t->localPosition().y, 5.f);
}

TEST_F(TweenRunnerTest, DestroyedTargetEndsItsTweenSilently) {
    Ref<Quarl> q = Quarl::Create("Mover");
    bool done = false;
    Tween tw = TweenRunner::Tweens().LocalMoveY(q->transform(), 5, 1).OnComplete([&] { done = true; });
    frames(2);
    // The tween has run 0.04 s of its second, so it cannot have finished by itself. The next
    // frames must notice the dead target and drop the tween without calling OnComplete.
    DestroyImmediate(q.get());
    frames(2);
    EXPECT_FALSE(tw.active());
    EXPECT_FALSE(done);
}

TEST_F(TweenRunnerTest, TeardownDropsTweensAndHandlesStaySafe) {
    float v = 0;
    Tween tw = TweenRunner::Tweens().To(0, 1, 10, [&](float x) { v = x; });
    frames(1);
    kelp::test::restartWorld();
    EXPECT_FALSE(tw.active());
    // The handle outlives the world that held its tween, so a completing kill through it must find
    // nothing to complete.
    tw.Kill(true);
    EXPECT_EQ(TweenRunner::Tweens().activeCount(), 0u);
}

} // namespace
