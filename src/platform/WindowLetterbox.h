#pragma once
#include "platform/Context3D.h"

namespace vantrel::platform {

// The game's screen (the native stage, screenWidth x screenHeight pixels) shown whole in a window of
// any size: scaled by the same factor across and down, as large as fits, centred between black bars.
// Never cropped. Window pixels have their origin at the top left.
class WindowLetterbox {
public:
    WindowLetterbox(int screenWidth, int screenHeight, int windowWidth, int windowHeight);

    // Window pixels per screen pixel.
    double scale() const { return mScale; }
    // The screen's top-left corner in the window.
    int offsetX() const { return mOffsetX; }
    int offsetY() const { return mOffsetY; }
    // A rectangle of the screen in window pixels: position and size each scaled and rounded (so a
    // window of the screen's size gives the rectangle unchanged).
    PixelRect toWindow(double x, double y, double width, double height) const;
    // A window point in screen coordinates.
    double toScreenX(double windowX) const { return (windowX - mOffsetX) / mScale; }
    double toScreenY(double windowY) const { return (windowY - mOffsetY) / mScale; }

private:
    double mScale = 1;
    int mOffsetX = 0, mOffsetY = 0;
};

} // namespace vantrel::platform
