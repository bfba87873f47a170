#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "platform/Log.h"

namespace vantrel::testing {

// Collects the log lines written while it lives (the previous sink comes back afterwards).
// withDebug: the debug channel is on meanwhile, so repeated warnings and tracing are collected
// too; otherwise it is off.
class LogCapture {
public:
    explicit LogCapture(bool withDebug = false)
        : mPrevious(platform::setLogSink([this](const std::string& line) { lines.push_back(line); })),
          mDebugBefore(platform::debugEnabled()) {
        platform::setDebugEnabled(withDebug);
    }
    ~LogCapture() {
        platform::setDebugEnabled(mDebugBefore);
        platform::setLogSink(mPrevious);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Whether some line contains the text, and how many lines do.
    bool mentions(const std::string& text) const { return count(text) > 0; }
    long count(const std::string& text) const {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    std::vector<std::string> lines;

private:
    platform::LogSink mPrevious;
    bool mDebugBefore;
};

} // namespace vantrel::testing
