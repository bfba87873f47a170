#pragma once
#include <GLES2/gl2.h>

#include <cstdint>
#include <optional>

#include "platform/BitmapData.h"
#include "platform/Context3D.h"

namespace vantrel::platform {

// The host's part of each window frame, drawn straight into the window's framebuffer after the GPU
// context has drawn its picture there: the black bars around that picture and the native overlay
// over it; and the read-back of the window. Rectangles are in window pixels with the origin at the
// top left. The GL context must be current while it lives; it leaves GL state changed (a
// GlContext3D must be told, markGlStateDirty).
class GlWindowCompositor {
public:
    GlWindowCompositor();
    ~GlWindowCompositor();
    GlWindowCompositor(const GlWindowCompositor&) = delete;
    GlWindowCompositor& operator=(const GlWindowCompositor&) = delete;

    // Starts drawing into the window's framebuffer of this size.
    void begin(int framebufferWidth, int framebufferHeight);
    // Fills a rectangle with an opaque colour (0xRRGGBB).
    void fill(const PixelRect& rect, uint32_t rgb);
    // Sets the alpha of a rectangle to 1, keeping its colours.
    void makeOpaque(const PixelRect& rect);
    // Fills everything but the rectangle with an opaque colour.
    void fillAround(const PixelRect& keep, uint32_t rgb);
    // Draws a bitmap (premultiplied alpha) over the frame into the rectangle, stretched to it.
    void drawBitmap(const BitmapData& bitmap, const PixelRect& rect);
    // The window's framebuffer as it is now, top row first, opaque; empty before begin().
    std::optional<BitmapData> read() const;

private:
    int mWidth = 0, mHeight = 0;
    GLuint mProgram = 0, mBuffer = 0;
    GLint mSamplerLocation = -1;
    GLuint mBitmapTexture = 0;
};

} // namespace vantrel::platform
