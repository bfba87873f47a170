#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantrel::platform {

// Decompresses one zlib stream (header, deflate data, checksum); bytes after the stream are
// ignored. Throws std::runtime_error when the data is not a valid stream.
std::vector<uint8_t> zlibUncompress(const uint8_t* data, size_t size);

} // namespace vantrel::platform
