/*
 * Answers memory queries from a replaceable source function, falling back to the resident page
 * count the Linux kernel reports.
 */
#include "platform/System.h"

#include <unistd.h>

#include <fstream>

namespace vantrel::platform {

namespace {

std::function<double()>& memorySource() {
    static std::function<double()> source;
    return source;
}

// The resident set size from /proc/self/statm (pages), where there is one.
double residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long totalPages = 0, residentPages = 0;
    if (!(statm >> totalPages >> residentPages)) return 0;
    const long pageSize = sysconf(_SC_PAGESIZE);
    // The kernel counts pages, so 1000 resident pages of 4096 bytes give 4,096,000; 4096 also
    // stands in when sysconf reports no page size.
    return static_cast<double>(residentPages) * static_cast<double>(pageSize > 0 ? pageSize : 4096);
}

} // namespace

double System::totalMemory() {
    const auto& source = memorySource();
    return source ? source() : residentBytes();
}

void System::setTotalMemorySource(std::function<double()> source) { memorySource() = std::move(source); }

} // namespace vantrel::platform
