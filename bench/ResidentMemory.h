#pragma once
// The process's resident memory (the pages it has in RAM), in MiB.
#include <fstream>
#include <unistd.h>

namespace vantrel::bench {

inline double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

} // namespace vantrel::bench
