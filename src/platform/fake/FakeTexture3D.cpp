/*
 * Keeps uploaded bitmaps by mip level and refuses compressed data.
 */
#include "platform/fake/FakeTexture3D.h"

#include <stdexcept>
#include <string>

#include "platform/Context3DChecks.h"

namespace vantrel::platform {

void FakeTexture3D::uploadFromBitmapData(const BitmapData& source, int mipLevel) {
    checkUsable();
    checkMipUpload(mWidth, mHeight, mipLevel, source.width(), source.height());
    // Uploading a level again replaces its bitmap. Unlike operator[], this needs no
    // default-constructed BitmapData.
    levels.insert_or_assign(mipLevel, source);
    ++uploadCount;
    if (recording()) record("uploadFromBitmapData(" + std::to_string(source.width()) + "x" + std::to_string(source.height()) + "," +
           std::to_string(mipLevel) + ")");
}

void FakeTexture3D::uploadCompressedTextureFromByteArray(const std::vector<uint8_t>&, size_t, bool) {
    // On a disposed texture this error comes before the one about compression.
    checkUsable();
    throw std::runtime_error(kCompressedUnsupportedMessage);
}

} // namespace vantrel::platform
