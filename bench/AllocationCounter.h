#pragma once
// Counts heap allocations made anywhere in the benchmark program: every malloc, calloc, realloc and
// aligned allocation, on every thread, whoever asks (our code, the standard library's operator new,
// SDL, the GL driver). Sanitized builds count through the address sanitizer's allocation hook, other
// builds by standing in for the C library's allocation functions.
//
//     vantrel::bench::AllocationCounter counter;
//     ... the work to measure ...
//     state.counters["allocations"] = double(counter.count());
#include <cstdint>

namespace vantrel::bench {

// Allocations since the program started, on every thread.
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
