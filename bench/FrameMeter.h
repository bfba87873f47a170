#pragma once
// What one frame costs, measured around it: the process's CPU time (every thread: the GL driver's
// rasteriser threads and the sound thread included), the wall time, the calling thread's CPU time up
// to a mark inside the frame (the draw calls issued), the process's allocations and minor page faults.
// Frames are added one by one; the figures are the means over the frames measured (the median for the
// wall time), so a stall of a shared machine moves the mean, not the median.
#include <cstdint>
#include <vector>

#include "AllocationCounter.h"

namespace vantrel::bench {

class FrameMeter {
public:
    struct Figures {
        double processCpuMs = 0; // mean process CPU time per frame
        double wallMs = 0;       // median wall time per frame
        double drawsIssuedMs = 0; // mean CPU time of the drawing thread from begin() to drawsIssued()
        double allocations = 0;  // mean allocations per frame
        double pageFaults = 0;   // mean minor page faults per frame
        int frames = 0;
    };

    // Starts a frame; the frame counts once end() is called with measured = true.
    void begin();
    // The drawing thread has issued its last draw call of the frame.
    void drawsIssued();
    void end(bool measured = true);
    Figures figures() const;

private:
    double mProcessStart = 0, mThreadStart = 0, mWallStart = 0, mDrawsIssued = 0;
    long mFaultsStart = 0;
    AllocationCounter mAllocations;
    double mProcessCpu = 0, mDrawCpu = 0, mFaults = 0, mAllocated = 0;
    std::vector<double> mWall;
};

} // namespace vantrel::bench
