/*
 * Computes one scale and offset at construction, then maps rectangles and points between screen
 * and window with them.
 */
#include "platform/WindowLetterbox.h"

#include <algorithm>
#include <cmath>

namespace vantrel::platform {

WindowLetterbox::WindowLetterbox(int screenWidth, int screenHeight, int windowWidth, int windowHeight) {
    screenWidth = std::max(1, screenWidth);
    screenHeight = std::max(1, screenHeight);
    windowWidth = std::max(1, windowWidth);
    windowHeight = std::max(1, windowHeight);
    // The tighter direction decides: an 800x600 screen in a 1920x1080 window gets min(2.4, 1.8) =
    // 1.8, fills 1440x1080 and starts at x 240, y 0.
    mScale = std::min(double(windowWidth) / screenWidth, double(windowHeight) / screenHeight);
    mOffsetX = (windowWidth - int(std::lround(screenWidth * mScale))) / 2;
    mOffsetY = (windowHeight - int(std::lround(screenHeight * mScale))) / 2;
}

PixelRect WindowLetterbox::toWindow(double x, double y, double width, double height) const {
    return PixelRect{mOffsetX + int(std::lround(x * mScale)), mOffsetY + int(std::lround(y * mScale)),
                     int(std::lround(width * mScale)), int(std::lround(height * mScale))};
}

} // namespace vantrel::platform
