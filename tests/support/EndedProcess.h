#pragma once
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vantrel::testing {

// A process id that no process has: a child's that has ended.
inline pid_t anEndedProcess() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

} // namespace vantrel::testing
