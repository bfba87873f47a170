#pragma once
#include <functional>
#include <string>

namespace vantrel::platform {

// The log sink. Everything the program traces goes through here; tests swap the sink to read it.
using LogSink = std::function<void(const std::string&)>;

void log(const std::string& line);
// Replaces the sink and returns the previous one (stderr by default).
LogSink setLogSink(LogSink sink);

} // namespace vantrel::platform
