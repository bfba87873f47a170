#include "platform/BitmapData.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <stb/stb_image_write.h>

#include "platform/Log.h"

namespace vantrel::platform {

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillColor)
    : mWidth(width), mHeight(height), mTransparent(transparent) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("Invalid BitmapData size");
    if (!transparent) fillColor |= 0xFF000000u;
    mPixels.assign(size_t(width) * size_t(height), fillColor);
}

uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return 0;
    return mPixels[size_t(y) * mWidth + x];
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return;
    if (!mTransparent) argb |= 0xFF000000u;
    mPixels[size_t(y) * mWidth + x] = argb;
}

std::vector<uint8_t> BitmapData::toStraightRgba() const {
    std::vector<uint8_t> out(mPixels.size() * 4);
    for (size_t i = 0; i < mPixels.size(); ++i) {
        uint32_t p = mPixels[i];
        uint32_t a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        if (a != 0 && a != 255) {
            r = std::min<uint32_t>(255, (r * 255 + a / 2) / a);
            g = std::min<uint32_t>(255, (g * 255 + a / 2) / a);
            b = std::min<uint32_t>(255, (b * 255 + a / 2) / a);
        }
        out[i * 4 + 0] = uint8_t(r);
        out[i * 4 + 1] = uint8_t(g);
        out[i * 4 + 2] = uint8_t(b);
        out[i * 4 + 3] = uint8_t(a);
    }
    return out;
}

bool BitmapData::savePng(const char* path) const {
    auto rgba = toStraightRgba();
    if (!stbi_write_png(path, mWidth, mHeight, 4, rgba.data(), mWidth * 4)) {
        log(std::string("[Platform] Could not write PNG file: ") + path);
        return false;
    }
    return true;
}

} // namespace vantrel::platform
