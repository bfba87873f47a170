#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Context3D.h"

namespace vantrel::platform {

// A bitmap in memory: 32-bit pixels 0xAARRGGBB, colour premultiplied by alpha (as decoded pictures
// are). Transparent bitmaps keep their alpha; opaque ones force it to 0xFF. A copy shares the
// pixels of its original until one of the two is written to, so copies are cheap. (Like the
// standard containers, one bitmap is not written from two threads at once; copies may be.)
class BitmapData {
public:
    BitmapData(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    bool transparent() const { return mTransparent; }

    // Premultiplied 0xAARRGGBB; out-of-range reads give 0, writes are ignored.
    uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, uint32_t argb);

    // Writable pixels: the bitmap stops sharing them first.
    uint32_t* data() { return writable().data(); }
    const uint32_t* data() const { return mPixels->data(); }
    const std::vector<uint32_t>& pixels() const { return *mPixels; }

    // The whole bitmap: (0, 0, width, height).
    PixelRect rect() const { return {0, 0, mWidth, mHeight}; }

    // Copies the source rectangle to (destX, destY), replacing the pixels there (no blending). Both
    // rectangles are clipped to their bitmaps; the source may be this bitmap (overlaps copy correctly).
    void copyPixels(const BitmapData& source, const PixelRect& sourceRect, int destX, int destY);
    // Sets every pixel of the rectangle (clipped to the bitmap) to the premultiplied colour.
    void fillRect(const PixelRect& rect, uint32_t argb);
    // Writes premultiplied pixels row by row into the rectangle; pixels that fall outside the bitmap
    // are skipped but still consumed. Throws std::invalid_argument when fewer than width x height
    // pixels are given (nothing is written then).
    void setPixels(const PixelRect& rect, const std::vector<uint32_t>& pixels);
    // Draws the source scaled by (scaleX, scaleY) about the origin over this bitmap (source over
    // destination). With smoothing every target pixel averages the part of the source it covers (so a
    // scale of 0.5 averages 2x2 blocks and edges get partial coverage); without, the nearest source pixel
    // is taken. Scales must be positive and finite (std::invalid_argument otherwise).
    void draw(const BitmapData& source, double scaleX = 1.0, double scaleY = 1.0, bool smoothing = false);

    // Un-premultiplied RGBA bytes, top row first (what a PNG file holds).
    std::vector<uint8_t> toStraightRgba() const;
    // Writes the bitmap as a PNG file; false (and a log line with the reason) when it cannot be
    // written completely.
    bool savePng(const char* path) const;

private:
    // The pixels, no longer shared with a copy.
    std::vector<uint32_t>& writable();

    int mWidth, mHeight;
    bool mTransparent;
    std::shared_ptr<std::vector<uint32_t>> mPixels;
};

} // namespace vantrel::platform
