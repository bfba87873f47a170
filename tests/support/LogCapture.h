#pragma once
#include <string>
#include <vector>

#include "platform/Log.h"

namespace vantrel::testing {

// Collects the log lines while it lives. withDebug: the debug channel is on meanwhile, so repeated
// warnings and tracing are collected too; otherwise it is off.
struct LogCapture {
    std::vector<std::string> lines;
    platform::LogSink previous;
    bool debugBefore;

    explicit LogCapture(bool withDebug = false) : debugBefore(platform::debugEnabled()) {
        previous = platform::setLogSink([this](const std::string& line) { lines.push_back(line); });
        platform::setDebugEnabled(withDebug);
    }
    ~LogCapture() {
        platform::setDebugEnabled(debugBefore);
        platform::setLogSink(previous);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Whether some line contains the text.
    bool mentions(const std::string& text) const {
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

} // namespace vantrel::testing
