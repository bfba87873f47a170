/*
 * Turns clock, page-fault and allocation readings into costs per frame. begin() stores the
 * starting readings and end() adds the differences to totals, which figures() averages. begin()
 * and drawsIssued() must run on one thread, since both read the calling thread's own CPU clock.
 */
#include "FrameMeter.h"

#include <sys/resource.h>
#include <time.h>

#include <algorithm>

namespace vantrel::bench {

namespace {

double clockMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

long processPageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

} // namespace

void FrameMeter::begin() {
    mFaultsStart = processPageFaults();
    mAllocations.reset();
    mWallStart = clockMs(CLOCK_MONOTONIC);
    mProcessStart = clockMs(CLOCK_PROCESS_CPUTIME_ID);
    mThreadStart = clockMs(CLOCK_THREAD_CPUTIME_ID);
    // A frame in which drawsIssued() is never called adds 0 to the draw time, not a stale mark.
    mDrawsIssued = mThreadStart;
}

void FrameMeter::drawsIssued() { mDrawsIssued = clockMs(CLOCK_THREAD_CPUTIME_ID); }

void FrameMeter::end(bool measured) {
    const double process = clockMs(CLOCK_PROCESS_CPUTIME_ID) - mProcessStart;
    const double wall = clockMs(CLOCK_MONOTONIC) - mWallStart;
    const double allocated = double(mAllocations.count());
    const long faults = processPageFaults() - mFaultsStart;
    if (!measured) return;
    mProcessCpu += process;
    mDrawCpu += mDrawsIssued - mThreadStart;
    mAllocated += allocated;
    mFaults += double(faults);
    mWall.push_back(wall);
}

FrameMeter::Figures FrameMeter::figures() const {
    Figures f;
    f.frames = int(mWall.size());
    if (f.frames == 0) return f;
    const double n = f.frames;
    f.processCpuMs = mProcessCpu / n;
    f.drawsIssuedMs = mDrawCpu / n;
    f.allocations = mAllocated / n;
    f.pageFaults = mFaults / n;
    std::vector<double> wall = mWall;
    // With an even count this picks the upper of the two middle times: of 4, 6, 9 and 20 ms, 9 ms.
    std::nth_element(wall.begin(), wall.begin() + long(wall.size() / 2), wall.end());
    f.wallMs = wall[wall.size() / 2];
    return f;
}

} // namespace vantrel::bench
