/*
 * Drives a timer scheduler by hand, with chosen time steps in place of a real clock. A new timer
 * first waits in a pending list, joins the active ones at the end of a tick and is advanced from
 * the next tick on, which is why many tests begin with a tick of 0. Each timer has its own clock
 * and runs at most once per tick. Removal and pausing work from outside and from within callbacks.
 * The schedule is a singleton, and the tests need it empty at the start.
 */
#include "event/Schedule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


using namespace Framework::Event;

namespace {

class ScheduleTest : public ::testing::Test {
protected:
    Schedule& s = Schedule::instance();
    std::vector<std::string> runs;
    // Ticks with the given deltas.
    void tick(std::initializer_list<float> deltas) {
        for (float d : deltas) s.Update(d);
    }
};

TEST_F(ScheduleTest, OnceRunsOnTheFirstTickThatAdvancesItThenDrops) {
    auto e = s.ScheduleOnce(0, [&] { runs.push_back("f"); });
    EXPECT_EQ(s.activeCount(), 0u);
    tick({0.5f});  // joins, not advanced
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(s.activeCount(), 1u);
    tick({0.0002f});
    EXPECT_EQ(runs.size(), 1u);
    EXPECT_TRUE(e->stop());
    EXPECT_EQ(s.activeCount(), 0u);
    tick({1, 1});
    EXPECT_EQ(runs.size(), 1u);
}

TEST_F(ScheduleTest, IntervalsFallOnFixedPointsAndCatchUpOnePerTick) {
    std::vector<float> at;
    ScheduleEventPtr e;
    // The callback reads `e` by reference when it runs, so `e` is declared before the timer is
    // created.
    e = s.ScheduleUpdate([&] { at.push_back(e->runTime()); }, 1, -1);
    tick({0});
    // The runs at 1, 2 and 3 are all due, but only the first happens now; the next two small ticks
    // make up the others.
    tick({3.5f});
    EXPECT_EQ(at, (std::vector<float>{1}));
    tick({0.01f, 0.01f});
    EXPECT_EQ(at, (std::vector<float>{1, 2, 3}));
    tick({0.01f});  // clock 3.53: 4 is not due
    EXPECT_EQ(at.size(), 3u);
    // The clock goes from 3.53 to 4, so the fourth run is due.
    tick({0.47f});
    EXPECT_EQ(at, (std::vector<float>{1, 2, 3, 4}));
}

TEST_F(ScheduleTest, DelayIntervalLifetimeAndEndCallback) {
    std::vector<float> at;
    int ends = 0;
    ScheduleEventPtr e;
    // The arguments are delay 2, interval 1 and lifetime 5. Steps of 0.5 are exact in binary, so
    // the recorded times can be compared for equality.
    e = s.ScheduleUpdate(2, [&] { at.push_back(e->realTime()); }, 1, 5, [&] { ++ends; });
    tick({0});
    for (int i = 0; i < 12; ++i) tick({0.5f});
    EXPECT_EQ(at, (std::vector<float>{2, 3, 4, 5}));  // clock is exactly 5 at the 5 s run
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(s.activeCount(), 0u);
}

TEST_F(ScheduleTest, ArgumentsAreCapturedAndNormalisationApplies) {
    std::string got;
    auto e = s.ScheduleUpdate([&](int a, std::string b, char c, double d) { got = std::to_string(a) + b + c + std::to_string(int(d)); },
                              -3, -1, 7, std::string("x"), 'y', 9.0);
    // The negative interval of -3 is stored as 0.
    EXPECT_EQ(e->updateTime(), 0);
    tick({0, 0.1f});
    EXPECT_EQ(got, "7xy9");
    int ends = 0;
    auto life = s.ScheduleUpdate(3, [&] { runs.push_back("never"); }, 1, 2, [&] { ++ends; });
    // The clock reaches 2.5, past the lifetime of 2 but short of the delay of 3, so only the end
    // callback runs.
    tick({0, 2.5f});
    EXPECT_TRUE(runs.empty());  // lifetime shorter than the delay
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(life->stop());
}

TEST_F(ScheduleTest, ZeroIntervalRunsEveryTickUntilRemoved) {
    int n = 0;
    // A lifetime of 0 does not end the timer; like -1, it sets no limit.
    auto e = s.ScheduleUpdate([&] { ++n; }, 0, 0);
    tick({0, 1, 1, 1});
    EXPECT_EQ(n, 3);
    s.UnSchedule(e);
    tick({1});
    EXPECT_EQ(n, 3);
    EXPECT_EQ(s.activeCount(), 0u);
    s.UnSchedule(e);  // already dropped: only marked again
    s.UnSchedule(nullptr);
    s.Pause(nullptr);
    s.Play(nullptr);
    tick({1});
    EXPECT_EQ(s.activeCount(), 0u);
}

TEST_F(ScheduleTest, PausesFreezeClocksAndPendingLists) {
    int n = 0;
    auto e = s.ScheduleUpdate([&] { ++n; }, 1, -1);
    tick({0});
    s.Pause(e);
    tick({5});
    // The 5 seconds passed while the timer was paused are not added to its clock.
    EXPECT_EQ(e->realTime(), 0);
    s.Play(e);
    tick({1});
    EXPECT_EQ(n, 1);

    s.Pause();
    EXPECT_FALSE(s.play());
    auto pending = s.ScheduleUpdate([&] { ++n; }, 0, -1);
    tick({1, 1});
    EXPECT_EQ(n, 1);
    // While the whole schedule is paused, the new timer stays pending and only the first is
    // active.
    EXPECT_EQ(s.activeCount(), 1u);
    s.Start();
    tick({0});
    EXPECT_EQ(s.activeCount(), 2u);
}

TEST_F(ScheduleTest, StopThenPlayRunsOnceMoreThenDrops) {
    int n = 0;
    auto e = s.ScheduleUpdate([&] { ++n; }, 0, -1);
    tick({0});
    // Play after Stop still allows one run, and the timer is dropped in that same tick.
    e->Stop();
    s.Play(e);
    tick({1});
    EXPECT_EQ(n, 1);
    EXPECT_EQ(s.activeCount(), 0u);
}

TEST_F(ScheduleTest, CreatedAndUnscheduledBeforeTheTickNeverRuns) {
    auto e = s.ScheduleUpdate([&] { runs.push_back("x"); }, 0, -1);
    s.UnSchedule(e);
    tick({1, 1});
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(s.activeCount(), 0u);
}

TEST_F(ScheduleTest, CallbacksChangeTheListsSafely) {
    // Declared together up front because the callbacks refer to timers by reference, some of them
    // created later.
    ScheduleEventPtr a, b, c;
    a = s.ScheduleUpdate([&] {
        runs.push_back("a");
        s.UnSchedule(b);
        s.ScheduleOnce(0, [&] { runs.push_back("new"); });
    }, 0, -1);
    b = s.ScheduleUpdate([&] { runs.push_back("b"); }, 0, -1);
    c = s.ScheduleUpdate([&] {
        runs.push_back("c");
        s.UnSchedule(c);
    }, 0, 1, [&] { runs.push_back("c-end"); });
    tick({0});
    tick({1});
    // b was removed before the pass reached it; c removed itself and reached its lifetime in
    // the same tick, so its end callback still ran.
    EXPECT_EQ(runs, (std::vector<std::string>{"a", "c", "c-end"}));
    tick({1});
    EXPECT_EQ(runs, (std::vector<std::string>{"a", "c", "c-end", "a", "new"}));
    // These are `a` and the second "new" timer, which `a` created in this tick; the first ran and
    // was dropped.
    EXPECT_EQ(s.activeCount(), 2u);
}

TEST_F(ScheduleTest, ThrowingCallbackLeavesTheTickAndTheNextCarriesOn) {
    int after = 0;
    bool thrown = false;
    ScheduleEventPtr bad = s.ScheduleUpdate([&] {
        if (!thrown) {
            thrown = true;
            throw std::runtime_error("boom");
        }
    }, 1, -1);
    s.ScheduleUpdate([&] { ++after; }, 0, -1);
    tick({0});
    s.ScheduleOnce(0, [&] { runs.push_back("pending"); });
    EXPECT_THROW(s.Update(1), std::runtime_error);
    // The exception left the pass before the second timer had its turn.
    EXPECT_EQ(after, 0);
    EXPECT_EQ(bad->runTime(), 1);  // the run counts as done
    EXPECT_EQ(s.activeCount(), 2u);  // joins wait
    // The clock of `bad` is at 1.5, so it is not due again, and the tick can finish and take in
    // the pending timer.
    tick({0.5f});
    EXPECT_EQ(after, 1);
    EXPECT_EQ(s.activeCount(), 3u);
    tick({0.5f});
    EXPECT_EQ(bad->runTime(), 2);
    EXPECT_EQ(runs, std::vector<std::string>{"pending"});
}

TEST_F(ScheduleTest, UnScheduleAllFromACallbackEndsThePass) {
    int later = 0;
    s.ScheduleUpdate([&] {
        s.UnSchedule();
        s.UnSchedule();  // twice: the running timer stays alive to the end of the tick
        s.ScheduleUpdate([&] { runs.push_back("fresh"); }, 0, -1);
    }, 0, -1);
    s.ScheduleUpdate([&] { ++later; }, 0, -1);
    tick({0, 1});
    // The second timer was due in this same pass but was removed before its turn.
    EXPECT_EQ(later, 0);
    // Only the timer created after the removal is left; it joined at the end of the tick.
    EXPECT_EQ(s.activeCount(), 1u);
    tick({1});
    EXPECT_EQ(runs, std::vector<std::string>{"fresh"});
}

} // namespace
