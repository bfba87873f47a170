/*
 * Ignores SIGXFSZ process-wide, replacing the default action that ends the process.
 */
#include "platform/ProcessSignals.h"

#include <csignal>

namespace vantrel::platform {

void takeProcessSignals() { std::signal(SIGXFSZ, SIG_IGN); }

} // namespace vantrel::platform
