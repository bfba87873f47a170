#include "platform/sdl/XErrorTrap.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

#include <string>

namespace vantrel::platform {

namespace {

using Handler = int (*)(Display*, XErrorEvent*);

// The first error since the trap was set (Xlib calls its handler with no room for a context).
struct Kept {
    bool any = false;
    unsigned char code = 0, request = 0, minor = 0;
};
Kept kept;

// Xlib forbids requests inside the handler: the error is only kept here, and described later.
int keep(Display*, XErrorEvent* error) {
    if (!kept.any) kept = {true, error->error_code, error->request_code, error->minor_code};
    return 0;
}

// The request's name as Xlib's own report gives it: a core request by its number, an extension's
// by the extension's name and its minor number ("X_GLXCreateContext").
std::string requestName(Display* display, unsigned char request, unsigned char minor) {
    std::string key = std::to_string(request);
    if (request >= 128) {
        int count = 0;
        char** names = XListExtensions(display, &count);
        for (int i = 0; names && i < count; ++i) {
            int major = 0, event = 0, error = 0;
            if (XQueryExtension(display, names[i], &major, &event, &error) && major == request) {
                key = std::string(names[i]) + "." + std::to_string(minor);
                break;
            }
        }
        if (names) XFreeExtensionList(names);
    }
    char text[256] = "";
    XGetErrorDatabaseText(display, "XRequest", key.c_str(), "", text, sizeof text);
    return text[0] ? std::string(text) : "request " + key;
}

Display* displayOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    return info.info.x11.display;
}

} // namespace

XErrorTrap::XErrorTrap() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || SDL_strcasecmp(driver, "x11") != 0) return;
    kept = {};
    mPrevious = reinterpret_cast<void*>(XSetErrorHandler(keep));
    mSet = true;
}

XErrorTrap::~XErrorTrap() {
    if (mSet) XSetErrorHandler(reinterpret_cast<Handler>(mPrevious));
}

std::string XErrorTrap::caught(SDL_Window* window) {
    if (!mSet) return {};
    Display* display = displayOf(window);
    if (display) XSync(display, False);
    if (!kept.any) return {};
    if (!display) return "X error " + std::to_string(kept.code);
    char text[256] = "";
    XGetErrorText(display, kept.code, text, sizeof text);
    return std::string(text) + " in " + requestName(display, kept.request, kept.minor);
}

} // namespace vantrel::platform
