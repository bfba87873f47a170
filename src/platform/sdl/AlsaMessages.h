#pragma once

namespace vantrel::platform {

// ALSA writes its own diagnostics to stderr (a machine without a sound card gets a screenful of
// "ALSA lib ..." lines while SDL looks for a device). Once called, those lines go to the log's
// debug channel instead. Does nothing where ALSA is not installed; safe to call more than once.
void routeAlsaMessagesToDebug();

} // namespace vantrel::platform
