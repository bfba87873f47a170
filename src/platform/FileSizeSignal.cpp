/*
 * Sets a process-wide ignore disposition, which child processes inherit, even across exec.
 */
#include "platform/FileSizeSignal.h"

#include <csignal>

namespace vantrel::platform {

void ignoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

} // namespace vantrel::platform
