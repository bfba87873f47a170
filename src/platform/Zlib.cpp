/*
 * Inflates zlib data through stb_image's decoder and hands the result back as a vector.
 */
#include "platform/Zlib.h"

#include <cstdlib>
#include <stdexcept>

#include <stb/stb_image.h>

namespace vantrel::platform {

std::vector<uint8_t> zlibUncompress(const uint8_t* data, size_t size) {
    int length = 0;
    char* out = stbi_zlib_decode_malloc(reinterpret_cast<const char*>(data), int(size), &length);
    if (!out) throw std::runtime_error("Invalid zlib data");
    std::vector<uint8_t> bytes(reinterpret_cast<uint8_t*>(out), reinterpret_cast<uint8_t*>(out) + length);
    // The decoder's buffer is malloc memory owned by the caller, released once copied.
    std::free(out);
    return bytes;
}

} // namespace vantrel::platform
