#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/BitmapData.h"
#include "platform/Context3DChecks.h"

namespace vantrel::platform {

// Decodes PNG and JPEG files into bitmaps with premultiplied alpha (a JPEG is opaque).
class ImageDecoder {
public:
    // Pictures larger than a texture can be on a side are refused from their header, before any
    // memory is taken for their pixels (a small file may claim a huge picture).
    static constexpr int MAX_SIDE = kMaxTextureSize;

    ImageDecoder() = delete;

    // Throws PictureDecodeError ("Cannot decode picture: <reason>", a std::runtime_error) for data that
    // is not a complete PNG or JPEG file (empty, another format, malformed, truncated) or a picture
    // beyond MAX_SIDE.
    static std::shared_ptr<BitmapData> decode(const uint8_t* data, size_t size);
    static std::shared_ptr<BitmapData> decode(const std::vector<uint8_t>& bytes) {
        return decode(bytes.data(), bytes.size());
    }

    static bool isPng(const uint8_t* data, size_t size);
    static bool isJpeg(const uint8_t* data, size_t size);
};

} // namespace vantrel::platform
