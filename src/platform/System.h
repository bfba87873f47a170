#pragma once
#include <functional>

namespace vantrel::platform {

// Facts about the running program (native.system.System).
class System {
public:
    System() = delete;

    // The memory the program uses, in bytes: the process's resident set where the host reports it,
    // else 0. Tests may put a source of their own in place (an empty function restores the host's).
    static double totalMemory();
    static void setTotalMemorySource(std::function<double()> source);
};

} // namespace vantrel::platform
