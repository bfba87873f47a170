/*
 * Maps cursor names to three system cursors, creating each on demand and keeping it for reuse.
 */
#include "platform/sdl/SdlCursor.h"

#include <SDL2/SDL.h>

namespace vantrel::platform {

SdlCursor::~SdlCursor() {
    for (SDL_Cursor*& cursor : mCursors) {
        if (cursor) SDL_FreeCursor(cursor);
        cursor = nullptr;
    }
}

void SdlCursor::show(const std::string& name) {
    if (name == mShown) return;
    // Stored even if no cursor can be made, so a repeated name is not tried again.
    mShown = name;
    const Kind kind = name == "button" || name == "hand" ? HAND : name == "ibeam" ? IBEAM : ARROW;
    // The order must match Kind, which indexes it.
    static const SDL_SystemCursor kSystem[KINDS] = {SDL_SYSTEM_CURSOR_ARROW, SDL_SYSTEM_CURSOR_HAND,
                                                    SDL_SYSTEM_CURSOR_IBEAM};
    if (!mCursors[kind]) mCursors[kind] = SDL_CreateSystemCursor(kSystem[kind]);
    if (mCursors[kind]) SDL_SetCursor(mCursors[kind]);
}

} // namespace vantrel::platform
