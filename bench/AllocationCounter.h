#pragma once
// Counts heap allocations made through operator new in the benchmark program (the program replaces
// the global operator new and delete; every benchmark file can read the count).
//
//     vantrel::bench::AllocationCounter counter;
//     ... the work to measure ...
//     state.counters["allocations"] = double(counter.count());
#include <cstdint>

namespace vantrel::bench {

// Allocations through any form of operator new since the program started, on every thread.
uint64_t allocationsSoFar();

// The allocations made since the counter was made (or last reset).
class AllocationCounter {
public:
    AllocationCounter() : mStart(allocationsSoFar()) {}
    uint64_t count() const { return allocationsSoFar() - mStart; }
    void reset() { mStart = allocationsSoFar(); }

private:
    uint64_t mStart;
};

} // namespace vantrel::bench
