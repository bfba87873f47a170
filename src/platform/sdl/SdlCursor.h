#pragma once
#include <string>

struct SDL_Cursor;

namespace vantrel::platform {

// The mouse cursor of the window: shows the system cursor a cursor name asks for ("button" and
// "hand": the hand; "ibeam": the text beam; anything else: the arrow). System cursors are made when
// first shown and freed with this object, which must go before SDL's video does. Where the video
// driver has no cursors (headless runs) nothing is shown and nothing fails.
class SdlCursor {
public:
    SdlCursor() = default;
    ~SdlCursor();
    SdlCursor(const SdlCursor&) = delete;
    SdlCursor& operator=(const SdlCursor&) = delete;

    // Shows the cursor of that name; the same name again does nothing.
    void show(const std::string& name);
    // The name last shown ("auto" before the first).
    const std::string& shown() const { return mShown; }

private:
    enum Kind { ARROW, HAND, IBEAM, KINDS };
    SDL_Cursor* mCursors[KINDS] = {};
    std::string mShown = "auto";
};

} // namespace vantrel::platform
