#include "platform/sdl/AlsaMessages.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include <dlfcn.h>

#include "platform/Log.h"

namespace vantrel::platform {
namespace {

// ALSA's snd_lib_error_handler_t.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void alsaMessage(const char* file, int line, const char* function, int err, const char* fmt, ...) {
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt ? fmt : "", args);
    va_end(args);
    std::string message = std::string("[Platform] ALSA ") + (file ? file : "?") + ":" + std::to_string(line) + ":(" +
                          (function ? function : "?") + ") " + text;
    if (err != 0) message += " (error " + std::to_string(err) + ")";
    debug(message);
}

} // namespace

void routeAlsaMessagesToDebug() {
    // The library SDL opens for its ALSA driver is this same one (the loader shares one copy), and
    // it stays loaded for the run: the handle is deliberately never closed.
    static const bool routed = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!alsa) return false;
        auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        return set && set(&alsaMessage) == 0;
    }();
    (void)routed;
}

} // namespace vantrel::platform
