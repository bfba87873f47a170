#pragma once

namespace vantrel::platform {

// Ignores SIGXFSZ, to be called before anything else runs: a write past a file size limit (as under
// `ulimit -f`) then fails with EFBIG, as a write to a full disk fails, instead of ending the process
// without a word, so that the saved game's own handling of a failed write takes over.
void ignoreFileSizeSignal();

} // namespace vantrel::platform
