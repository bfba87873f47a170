#pragma once
#include <functional>
#include <string>

namespace vantrel::platform {

// The log. Everything the program traces goes through here; tests swap the sink to read it.
//
// Two channels share the sink: `log` carries warnings and errors and always writes, each distinct
// line once (a repeat goes to the debug channel); `debug` carries tracing (the loaders' per-file
// lines, sound bookkeeping, driver details) and writes only while the debug channel is on.
using LogSink = std::function<void(const std::string&)>;

void log(const std::string& line);
// Like log, but written even when the same line was written before: for a caller that limits its
// own repeats (a store that fails is reported once until one of its writes succeeds, and again if
// it fails after that).
void logEachTime(const std::string& line);
void debug(const std::string& line);

bool debugEnabled();
void setDebugEnabled(bool on);

// Replaces the sink and returns the previous one (stderr by default). The new sink starts with no
// line written, so a warning written to the old sink is written again to the new one.
LogSink setLogSink(LogSink sink);

} // namespace vantrel::platform
