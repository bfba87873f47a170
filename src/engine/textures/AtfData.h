#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vantrel {

// The header of one ATF compressed-texture container: format, size in pixels and the number of mip
// levels it stores. Only the header is read; the bytes are kept for the upload.
class AtfData {
public:
    // Throws ArgumentError "Invalid ATF data" for bytes without the "ATF" signature or too short for
    // their header, and Error "Invalid ATF format" for a format code outside 0..5.
    explicit AtfData(std::shared_ptr<const std::vector<uint8_t>> data);

    const std::string& format() const { return mFormat; }
    int width() const { return mWidth; }
    int height() const { return mHeight; }
    int numTextures() const { return mNumTextures; }
    const std::shared_ptr<const std::vector<uint8_t>>& data() const { return mData; }

    // True when the bytes begin with the characters "ATF".
    static bool isAtfData(const std::vector<uint8_t>& data);

private:
    std::string mFormat;
    int mWidth = 0;
    int mHeight = 0;
    int mNumTextures = 0;
    std::shared_ptr<const std::vector<uint8_t>> mData;
};

} // namespace vantrel
