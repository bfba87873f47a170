#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "platform/Log.h"

using namespace vantrel;
using vantrel::testing::LogCapture;

// Warnings show once each, tracing only on the debug channel; with the channel on, everything shows.
TEST(Log, WarningsShowOnceEachAndTracingOnlyOnTheDebugChannel) {
    auto write = [] {
        platform::log("[Save] store \"x\" not written: disk full");
        platform::debug("RAW ASSET 1: a.png");
        platform::log("[Save] store \"x\" not written: disk full");
        platform::log("[Save] store \"y\" not written: disk full");
    };
    {
        LogCapture quiet;
        write();
        EXPECT_EQ(quiet.lines, (std::vector<std::string>{"[Save] store \"x\" not written: disk full",
                                                         "[Save] store \"y\" not written: disk full"}));
    }
    {
        LogCapture verbose(true);
        write();
        EXPECT_EQ(verbose.lines, (std::vector<std::string>{"[Save] store \"x\" not written: disk full", "RAW ASSET 1: a.png",
                                                           "[Save] store \"x\" not written: disk full",
                                                           "[Save] store \"y\" not written: disk full"}));
    }
    // A new sink starts afresh: what the last one got is written again.
    LogCapture again;
    platform::log("[Save] store \"x\" not written: disk full");
    EXPECT_EQ(again.lines.size(), 1u);
    // A caller that limits its own repeats has each of its lines written.
    platform::logEachTime("[Save] store \"x\" not written: disk full");
    EXPECT_EQ(again.lines.size(), 2u);
}
