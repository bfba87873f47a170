#include "engine/textures/AtfData.h"

#include "engine/errors/Errors.h"

namespace vantrel {

namespace {
// Larger side exponents would overflow the size (the GPU refuses far smaller textures anyway).
constexpr int MAX_SIZE_EXPONENT = 30;
} // namespace

AtfData::AtfData(std::shared_ptr<const std::vector<uint8_t>> data) : mData(std::move(data)) {
    if (!mData || !isAtfData(*mData)) throw ArgumentError("Invalid ATF data");
    const std::vector<uint8_t>& bytes = *mData;
    // Byte 6 is 255 in the long header; in the short one it is already the format code.
    if (bytes.size() < 7) throw ArgumentError("Invalid ATF data");
    const size_t position = bytes[6] == 255 ? 12 : 6;
    if (bytes.size() < position + 4) throw ArgumentError("Invalid ATF data");

    switch (bytes[position]) {
    case 0:
    case 1: mFormat = "bgra"; break;
    case 2:
    case 3: mFormat = "compressed"; break;
    case 4:
    case 5: mFormat = "compressedAlpha"; break;
    default: throw Error("Invalid ATF format");
    }
    const int widthExponent = bytes[position + 1], heightExponent = bytes[position + 2];
    if (widthExponent > MAX_SIZE_EXPONENT || heightExponent > MAX_SIZE_EXPONENT)
        throw ArgumentError("Invalid ATF data");
    mWidth = 1 << widthExponent;
    mHeight = 1 << heightExponent;
    mNumTextures = bytes[position + 3];
}

bool AtfData::isAtfData(const std::vector<uint8_t>& data) {
    return data.size() >= 3 && data[0] == 'A' && data[1] == 'T' && data[2] == 'F';
}

} // namespace vantrel
