#include "platform/ImageDecoder.h"

#include <climits>
#include <cstring>
#include <string>

#include <stb/stb_image.h>

#include "platform/PictureDecodeError.h"

namespace vantrel::platform {

namespace {

[[noreturn]] void fail(const std::string& reason) { throw PictureDecodeError(reason); }

// Why the decoder refused the data. For some damage it has no words: a PNG that ends where a chunk
// begins is read on as a chunk named by zero bytes, and that name is the text it gives.
std::string decoderReason() {
    const char* reason = stbi_failure_reason();
    return reason && *reason ? reason : "damaged or cut short";
}

// The JPEG decoder accepts a file cut short and fills the missing part; a complete file has the end
// marker after its first scan. The segments before the scan are walked by their lengths, so an end
// marker inside an embedded thumbnail does not count.
bool jpegIsComplete(const uint8_t* data, size_t size) {
    size_t i = 2;
    while (i + 1 < size) {
        if (data[i] != 0xFF) return false;
        const uint8_t marker = data[i + 1];
        if (marker == 0xFF) { // fill byte
            ++i;
            continue;
        }
        if (marker == 0xDA) break; // start of scan
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            i += 2;
            continue;
        }
        if (marker == 0xD9 || i + 3 >= size) return false;
        i += 2 + ((size_t(data[i + 2]) << 8) | data[i + 3]);
    }
    for (size_t j = i + 2; j + 1 < size; ++j)
        if (data[j] == 0xFF && data[j + 1] == 0xD9) return true;
    return false;
}

} // namespace

bool ImageDecoder::isPng(const uint8_t* data, size_t size) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    return data && size >= 8 && std::memcmp(data, signature, 8) == 0;
}

bool ImageDecoder::isJpeg(const uint8_t* data, size_t size) {
    return data && size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

std::shared_ptr<BitmapData> ImageDecoder::decode(const uint8_t* data, size_t size) {
    if (!data || size == 0) fail("no data");
    const bool png = isPng(data, size);
    if (!png && !isJpeg(data, size)) fail("not a PNG or JPEG file");
    if (size > size_t(INT_MAX)) fail("file too large");
    if (!png && !jpegIsComplete(data, size)) fail("truncated JPEG file");

    int width = 0, height = 0, components = 0;
    if (!stbi_info_from_memory(data, int(size), &width, &height, &components)) fail(decoderReason());
    if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE)
        fail("picture of " + std::to_string(width) + "x" + std::to_string(height) + " pixels is too large");

    stbi_uc* pixels = stbi_load_from_memory(data, int(size), &width, &height, &components, 4);
    if (!pixels) fail(decoderReason());
    auto bitmap = std::make_shared<BitmapData>(width, height, png, 0);
    uint32_t* out = bitmap->data();
    const size_t count = size_t(width) * size_t(height);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t r = pixels[i * 4], g = pixels[i * 4 + 1], b = pixels[i * 4 + 2];
        const uint32_t a = png ? pixels[i * 4 + 3] : 255;
        auto premultiply = [a](uint32_t c) { return (c * a + 127) / 255; };
        out[i] = (a << 24) | (premultiply(r) << 16) | (premultiply(g) << 8) | premultiply(b);
    }
    stbi_image_free(pixels);
    return bitmap;
}

} // namespace vantrel::platform
