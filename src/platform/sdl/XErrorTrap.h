#pragma once
#include <SDL2/SDL.h>

#include <string>

namespace vantrel::platform {

// While it lives, an error the X server sends back (on SDL's x11 video driver) is kept instead of
// ending the program: Xlib's own handler prints the error and exits, which a display that refuses
// an OpenGL context (GLX over `ssh -X`, a GL driver that does not load) does from inside
// SDL_CreateWindow. Set around the window's and the GL context's making, so that the host can say
// there is no OpenGL and go on without it. On other drivers it does nothing. One at a time.
class XErrorTrap {
public:
    XErrorTrap();
    ~XErrorTrap();
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

    // Waits for the replies to every request sent on the window's display so far, so that their
    // errors arrive here, and gives the first error kept since the trap was set ("BadValue (integer
    // parameter out of range for operation) in X_GLXCreateContext"), or "" for none.
    std::string caught(SDL_Window* window);

private:
    bool mSet = false;
    void* mPrevious = nullptr;
};

} // namespace vantrel::platform
