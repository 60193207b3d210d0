/*
 * Checks that StopSignals keeps stop signals pending until take() collects them, and that leaving
 * its scope restores the thread's signal mask.
 */
#include <gtest/gtest.h>
#include <pthread.h>

#include "tools/run/StopSignals.h"

namespace {

using kelp::tools::StopSignals;

bool blocked(int signal) {
    sigset_t now;
    // With a null set the call changes nothing and just writes the current mask to now, so the
    // check cannot disturb what it measures.
    pthread_sigmask(SIG_BLOCK, nullptr, &now);
    return sigismember(&now, signal) == 1;
}

TEST(StopSignalsTest, AStopSignalWaitsUntilTakenOnceAndTheMaskComesBack) {
    ASSERT_FALSE(blocked(SIGTERM));
    {
        StopSignals stop({SIGTERM, SIGHUP});
        EXPECT_TRUE(blocked(SIGTERM) && blocked(SIGHUP));
        EXPECT_FALSE(sigismember(&stop.childMask(), SIGTERM)) << "children start with the mask from before";
        EXPECT_EQ(stop.take(), 0) << "nothing pending";
        raise(SIGTERM);  // blocked: pending instead of ending the test program
        EXPECT_EQ(stop.take(), SIGTERM);
        EXPECT_EQ(stop.take(), 0) << "taken once";
        raise(SIGHUP);
        EXPECT_EQ(stop.take(10), SIGHUP);
    }
    EXPECT_FALSE(blocked(SIGTERM) || blocked(SIGHUP));
}

} // namespace
