/*
 * Checks a bitmap's size against the texture, then keeps it and records the upload.
 */
#include "platform/fake/FakeRectangleTexture3D.h"

#include <string>

#include "platform/Context3DChecks.h"

namespace vantrel::platform {

void FakeRectangleTexture3D::uploadFromBitmapData(const BitmapData& source) {
    checkUsable();
    // Level 0 is passed because this texture takes no mip level.
    checkMipUpload(mWidth, mHeight, 0, source.width(), source.height());
    pixels = source;
    ++uploadCount;
    if (recording()) record("uploadFromBitmapData(" + std::to_string(source.width()) + "x" + std::to_string(source.height()) + ")");
}

} // namespace vantrel::platform
