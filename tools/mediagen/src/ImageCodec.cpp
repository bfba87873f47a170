#include "ImageCodec.h"

#include <stdexcept>

#include <stb/stb_image_write.h>
#include <zlib.h>

namespace vantrel::mediagen {

namespace {

void append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    out.insert(out.end(), {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                           static_cast<uint8_t>(v)});
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    put32(out, static_cast<uint32_t>(crc));
}

} // namespace

// Written here over zlib rather than with a general-purpose encoder: stand-in sheets are large
// and mostly flat, and this keeps a full build's media step within seconds.
std::vector<uint8_t> encodePng(const Image& image) {
    const size_t stride = static_cast<size_t>(image.width()) * 4;
    const std::vector<uint8_t>& px = image.pixels();
    // Each row filtered with "up" (the difference to the row above): flat fields become zeros.
    std::vector<uint8_t> raw;
    raw.reserve((stride + 1) * static_cast<size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const uint8_t* row = px.data() + static_cast<size_t>(y) * stride;
        raw.push_back(y == 0 ? 0 : 2);
        if (y == 0) raw.insert(raw.end(), row, row + stride);
        else
            for (size_t i = 0; i < stride; ++i) raw.push_back(static_cast<uint8_t>(row[i] - row[i - stride]));
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK)
        throw std::runtime_error("PNG compression failed");
    packed.resize(packedSize);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put32(header, static_cast<uint32_t>(image.width()));
    put32(header, static_cast<uint32_t>(image.height()));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, adaptive filters, no interlace
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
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
