/*
 * Checks the two things a test drives by hand on the fake host: when a 3D context arrives or is
 * lost, and how the clock, timers and frames move on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake/FakeHost.h"

using namespace vantrel::platform;

TEST(FakeHost, ContextArrivesOnlyWhenGrantedAndAgainAfterLoss) {
    FakeHost host(480, 320);
    int created = 0;
    host.surface().addEventListener("context3DCreate", [&](NativeEvent&) { ++created; });
    host.surface().requestContext3D("auto", "baselineConstrained");
    ASSERT_EQ(host.requests().size(), 1u);
    EXPECT_EQ(host.requests()[0].profile, "baselineConstrained");
    EXPECT_EQ(created, 0);
    EXPECT_EQ(host.surface().context3D(), nullptr);

    auto first = host.grantContext();
    EXPECT_EQ(created, 1);
    EXPECT_EQ(host.surface().context3D()->driverInfo(), "Fake");
    EXPECT_FALSE(host.surface().context3D()->isDisposed());

    // The surface keeps handing out the lost context, marked as disposed, until the next grant
    // replaces it. That grant needs no second request.
    host.loseContext();
    EXPECT_EQ(host.surface().context3D()->driverInfo(), "Disposed");
    EXPECT_TRUE(host.surface().context3D()->isDisposed());
    auto second = host.grantContext();
    EXPECT_EQ(created, 2);
    EXPECT_NE(first, second);
    EXPECT_EQ(host.surface().context3D(), second);
}

TEST(FakeHost, AdvanceMovesTheClockRunsTimersThenOneFrame) {
    FakeHost host;
    std::vector<std::string> order;
    host.stage().addEventListener("enterFrame", [&](NativeEvent&) { order.push_back("frame@" + std::to_string(int(getTimer()))); });
    setTimeout([&] { order.push_back("timer@" + std::to_string(int(getTimer()))); }, 10);
    // The first step reaches 5, too early for the timer set for 10, so it gives a frame alone; the
    // second makes the timer due and runs it before the frame.
    host.advance(5);
    host.advance(5);
    EXPECT_EQ(order, (std::vector<std::string>{"frame@5", "timer@10", "frame@10"}));
}
