#pragma once
#include <SDL2/SDL.h>

#include "engine/geom/Point.h"

namespace vantrel {

class Engine;
namespace platform {
class SdlHost;
} // namespace platform

// One left-button mouse event at a point of the stage, fed through the host's own SDL input path at
// the window pixel the point maps to through the engine's view port, as the mouse's own would come:
// `SDL_MOUSEBUTTONDOWN`, `SDL_MOUSEMOTION` (with the button held) or `SDL_MOUSEBUTTONUP`. A scripted
// run's input and the tests' touches go this way.
void feedStagePointer(platform::SdlHost& host, Engine& engine, Uint32 type, Point at);

} // namespace vantrel
