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
// and mostly flat, and this keeps a full build's media step within seconds. Rows are filtered and
// compressed one at a time, straight into the file's bytes.
std::vector<uint8_t> encodePng(const Image& image) {
    const size_t stride = static_cast<size_t>(image.width()) * 4;
    const uint8_t* px = image.pixels().data();
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put32(header, static_cast<uint32_t>(image.width()));
    put32(header, static_cast<uint32_t>(image.height()));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, adaptive filters, no interlace
    chunk(out, "IHDR", header);

    // The IDAT chunk: its length is filled in once the rows are packed.
    const size_t lengthAt = out.size();
    put32(out, 0);
    out.insert(out.end(), {'I', 'D', 'A', 'T'});
    z_stream z{};
    if (deflateInit(&z, 6) != Z_OK) throw std::runtime_error("PNG compression failed");
    struct Ender { z_stream& z; ~Ender() { deflateEnd(&z); } } ender{z};
    // Each row filtered with "up" (the difference to the row above): flat fields become zeros.
    std::vector<uint8_t> row(stride + 1);
    uint8_t packed[65536];
    auto pack = [&](const uint8_t* data, size_t size, int flush) {
        z.next_in = const_cast<uint8_t*>(data);
        z.avail_in = static_cast<uInt>(size);
        int status = Z_OK;
        do {
            z.next_out = packed;
            z.avail_out = sizeof packed;
            status = deflate(&z, flush);
            if (status == Z_STREAM_ERROR) throw std::runtime_error("PNG compression failed");
            out.insert(out.end(), packed, packed + (sizeof packed - z.avail_out));
        } while (z.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
    };
    for (int y = 0; y < image.height(); ++y) {
        const uint8_t* line = px + static_cast<size_t>(y) * stride;
        row[0] = y == 0 ? 0 : 2;
        if (y == 0) std::copy(line, line + stride, row.begin() + 1);
        else
            for (size_t i = 0; i < stride; ++i) row[i + 1] = static_cast<uint8_t>(line[i] - line[i - stride]);
        pack(row.data(), row.size(), Z_NO_FLUSH);
    }
    pack(nullptr, 0, Z_FINISH);
    const size_t length = out.size() - lengthAt - 8;
    for (int i = 0; i < 4; ++i) out[lengthAt + static_cast<size_t>(i)] = static_cast<uint8_t>(length >> (24 - 8 * i));
    const uLong crc = crc32(0L, out.data() + lengthAt + 4, static_cast<uInt>(length + 4));
    put32(out, static_cast<uint32_t>(crc));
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
