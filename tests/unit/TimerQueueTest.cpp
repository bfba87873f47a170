/*
 * Drives a timer queue with a hand-moved clock: nothing runs until runDue is called, and then
 * timers run by due time, not by the order they were set.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Clock.h"
#include "platform/TimerQueue.h"

using namespace vantrel::platform;

TEST(TimerQueue, RunsDueTimersInOrderAndSkipsCleared) {
    ManualClock clock;
    TimerQueue q(clock);
    std::vector<int> ran;
    q.setTimeout([&] { ran.push_back(2); }, 5);
    q.setTimeout([&] { ran.push_back(1); }, 1);
    auto cleared = q.setTimeout([&] { ran.push_back(9); }, 1);
    q.clearTimeout(cleared);
    q.runDue();
    EXPECT_TRUE(ran.empty());
    clock.advance(1);
    q.runDue();
    EXPECT_EQ(ran, std::vector<int>{1});
    clock.advance(10);
    q.runDue();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST(TimerQueue, TimerSetInsideCallbackWaitsForNextRunAndErrorsDoNotStopOthers) {
    ManualClock clock;
    TimerQueue q(clock);
    int count = 0;
    q.setTimeout([&] { throw std::runtime_error("boom"); }, 0);
    // The inner timer is due at once but waits for the next runDue, so a callback that sets itself
    // again cannot loop forever.
    q.setTimeout([&] { ++count; q.setTimeout([&] { ++count; }, 0); }, 0);
    q.runDue();
    EXPECT_EQ(count, 1);
    q.runDue();
    EXPECT_EQ(count, 2);
}
