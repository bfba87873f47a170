#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "platform/Log.h"

namespace vantrel::testing {

// Collects the log lines written while it lives (the previous sink comes back afterwards).
class LogCapture {
public:
    LogCapture() : mPrevious(platform::setLogSink([this](const std::string& line) { lines.push_back(line); })) {}
    ~LogCapture() { platform::setLogSink(mPrevious); }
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
};

} // namespace vantrel::testing
