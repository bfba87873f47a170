#pragma once
#include <string>
#include <vector>

#include "platform/Log.h"

namespace vantrel::testing {

// Collects the log lines while it lives.
struct LogCapture {
    std::vector<std::string> lines;
    platform::LogSink previous;

    LogCapture() {
        previous = platform::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { platform::setLogSink(previous); }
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
