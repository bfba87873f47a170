/*
 * Passes lines to one replaceable sink and remembers which were written, so that repeats can be
 * held back. Sink calls and the remembered set share one lock, so lines from several threads reach
 * the sink one at a time.
 */
#include "platform/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <unordered_set>

namespace vantrel::platform {
namespace {

// A run that keeps failing in new ways stops remembering lines here rather than growing without
// bound; later lines are then written every time.
constexpr size_t kRememberedLines = 4096;

struct LogState {
    // Recursive, because the sink runs with the lock held and may itself log on the same thread.
    std::recursive_mutex lock;
    LogSink sink = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    std::unordered_set<std::string> written;
    // Atomic, since debug() and setDebugEnabled() touch it without the lock.
    std::atomic<bool> debugOn{false};
};

LogState& state() {
    static LogState s;
    return s;
}

void write(LogState& s, const std::string& line) {
    if (s.sink) s.sink(line);
}

} // namespace

void log(const std::string& line) {
    LogState& s = state();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    const bool repeat = s.written.count(line) > 0;
    if (!repeat && s.written.size() < kRememberedLines) s.written.insert(line);
    if (!repeat || s.debugOn) write(s, line);
}

void logEachTime(const std::string& line) {
    LogState& s = state();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    // Remembered here too, so a later log() of the same line counts as a repeat.
    if (s.written.size() < kRememberedLines) s.written.insert(line);
    write(s, line);
}

void debug(const std::string& line) {
    LogState& s = state();
    if (!s.debugOn) return;
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    write(s, line);
}

bool debugEnabled() { return state().debugOn; }

void setDebugEnabled(bool on) { state().debugOn = on; }

LogSink setLogSink(LogSink sink) {
    LogState& s = state();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    LogSink old = std::move(s.sink);
    s.sink = std::move(sink);
    s.written.clear();
    return old;
}

} // namespace vantrel::platform
