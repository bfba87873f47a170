#include "ImageCodec.h"

#include <stdexcept>

#include <stb/stb_image_write.h>

namespace vantrel::mediagen {

namespace {

void append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

std::vector<uint8_t> encodePng(const Image& image) {
    std::vector<uint8_t> out;
    stbi_write_png_compression_level = 9;
    if (!stbi_write_png_to_func(append, &out, image.width(), image.height(), 4, image.pixels().data(), image.width() * 4))
        throw std::runtime_error("PNG encoding failed");
    return out;
}

std::vector<uint8_t> encodeJpeg(const Image& image, int quality) {
    std::vector<uint8_t> out;
    std::vector<uint8_t> rgb = image.rgb();
    if (!stbi_write_jpg_to_func(append, &out, image.width(), image.height(), 3, rgb.data(), quality))
        throw std::runtime_error("JPEG encoding failed");
    return out;
}

} // namespace vantrel::mediagen
