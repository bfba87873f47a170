#pragma once

namespace vantrel::platform {

// How the game's process takes the signals that would otherwise end it without a word, set before
// anything else runs: a write past a file size limit (SIGXFSZ, as under `ulimit -f`) fails with an
// error, as on a full disk, so that the saved game's own handling of a failed write takes over.
void takeProcessSignals();

} // namespace vantrel::platform
