// Integration tests run headless: SDL's offscreen video (a real GL context on Mesa) and the dummy
// audio driver. Set before any test starts; programs the tests run inherit them.
#include <cstdlib>

namespace {
const bool kHeadlessDrivers = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return true;
}();
} // namespace
