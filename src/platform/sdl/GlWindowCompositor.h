#pragma once
#include <GLES2/gl2.h>

#include <cstdint>

#include "platform/BitmapData.h"
#include "platform/Context3D.h"

namespace vantrel::platform {

// Draws a frame into the window's default framebuffer: the native stage's colour, the picture a
// GPU context presented, and the fills of the native overlay. Rectangles are in window pixels with
// the origin at the top left. The GL context must be current while it lives; it leaves GL state
// changed (a GlContext3D must be told, markGlStateDirty).
class GlWindowCompositor {
public:
    GlWindowCompositor();
    ~GlWindowCompositor();
    GlWindowCompositor(const GlWindowCompositor&) = delete;
    GlWindowCompositor& operator=(const GlWindowCompositor&) = delete;

    // Binds the window's framebuffer and fills it with the colour (0xRRGGBB).
    void begin(int windowWidth, int windowHeight, uint32_t rgb);
    // Draws a picture stored top row first (a GlContext3D's front buffer), opaque and unscaled.
    void drawPicture(GLuint texture, int x, int y, int width, int height);
    // Fills a rectangle with an opaque colour (0xRRGGBB).
    void fill(const PixelRect& rect, uint32_t rgb);
    // The window's framebuffer, top row first, opaque.
    BitmapData read() const;

private:
    int mWidth = 0, mHeight = 0;
    GLuint mProgram = 0, mBuffer = 0;
    GLint mSamplerLocation = -1;
};

} // namespace vantrel::platform
