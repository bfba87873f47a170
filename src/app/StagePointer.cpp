/*
 * Maps a stage point to a window pixel and hands the host a left-button mouse event made up for
 * it.
 */
#include "app/StagePointer.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/display/Stage.h"
#include "platform/sdl/SdlHost.h"

namespace vantrel {

void feedStagePointer(platform::SdlHost& host, Engine& engine, Uint32 type, Point at) {
    const Rectangle& viewPort = engine.viewPort();
    // Scales, then shifts by the view port's corner: with a stage 800 wide and a view port 1024
    // wide at 0, 400 becomes 512.
    const int x = static_cast<int>(std::lround(viewPort.x + at.x * viewPort.width / engine.stage().stageWidth()));
    const int y = static_cast<int>(std::lround(viewPort.y + at.y * viewPort.height / engine.stage().stageHeight()));
    SDL_Event event{};
    event.type = type;
    // SDL_Event is a union, so only the member that matches the type is filled.
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
        event.motion.state = SDL_BUTTON_LMASK;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
    }
    host.handleEvent(event);
}

} // namespace vantrel
