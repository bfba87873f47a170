#pragma once
#include <GLES2/gl2.h>

#include <cstdint>
#include <optional>

#include "platform/BitmapData.h"
#include "platform/Context3D.h"

namespace vantrel::platform {

// Builds each frame of the window: the native stage's colour, the picture a GPU context
// presented and the fills of the native overlay. The frame is composed in an off-screen texture
// of the window's size (kept until the next frame, so it can be read back at any time) and then
// shown in the window's default framebuffer. Rectangles are in window pixels with the origin at
// the top left. The GL context must be current while it lives; it leaves GL state changed (a
// GlContext3D must be told, markGlStateDirty).
class GlWindowCompositor {
public:
    GlWindowCompositor();
    ~GlWindowCompositor();
    GlWindowCompositor(const GlWindowCompositor&) = delete;
    GlWindowCompositor& operator=(const GlWindowCompositor&) = delete;

    // Starts a frame of the window's size filled with the colour (0xRRGGBB).
    void begin(int windowWidth, int windowHeight, uint32_t rgb);
    // Draws a picture stored top row first (a GlContext3D's front buffer), opaque and unscaled.
    void drawPicture(GLuint texture, int x, int y, int width, int height);
    // Draws a bitmap (premultiplied alpha) over the frame into the rectangle, stretched to it.
    void drawBitmap(const BitmapData& bitmap, int x, int y, int width, int height);
    // Fills a rectangle with an opaque colour (0xRRGGBB).
    void fill(const PixelRect& rect, uint32_t rgb);
    // Copies the frame into the window's framebuffer (the caller then swaps).
    void finish();
    // The last frame, top row first, opaque; empty before the first.
    std::optional<BitmapData> read() const;

private:
    void drawTexture(GLuint texture, int x, int y, int width, int height, bool intoWindow);

    int mWidth = 0, mHeight = 0;
    GLuint mProgram = 0, mBuffer = 0;
    GLint mSamplerLocation = -1;
    GLint mKeepAlphaLocation = -1;
    bool mKeepAlpha = false;
    GLuint mBitmapTexture = 0;
    GLuint mFrameTexture = 0, mFrameBuffer = 0;
    int mFrameWidth = 0, mFrameHeight = 0;
};

} // namespace vantrel::platform
