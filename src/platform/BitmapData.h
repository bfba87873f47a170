#pragma once
#include <cstdint>
#include <vector>

namespace vantrel::platform {

// A bitmap in memory: 32-bit pixels 0xAARRGGBB, colour premultiplied by alpha (as decoded pictures
// are). Transparent bitmaps keep their alpha; opaque ones force it to 0xFF.
class BitmapData {
public:
    BitmapData(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    bool transparent() const { return mTransparent; }

    // Premultiplied 0xAARRGGBB; out-of-range reads give 0, writes are ignored.
    uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, uint32_t argb);

    uint32_t* data() { return mPixels.data(); }
    const uint32_t* data() const { return mPixels.data(); }
    const std::vector<uint32_t>& pixels() const { return mPixels; }

    // Un-premultiplied RGBA bytes, top row first (what a PNG file holds).
    std::vector<uint8_t> toStraightRgba() const;
    // Writes the bitmap as a PNG file; false (and a log line) on failure.
    bool savePng(const char* path) const;

private:
    int mWidth, mHeight;
    bool mTransparent;
    std::vector<uint32_t> mPixels;
};

} // namespace vantrel::platform
