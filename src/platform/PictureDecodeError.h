#pragma once
#include <stdexcept>
#include <string>

namespace vantrel::platform {

// Bytes that do not decode as a picture (ImageDecoder): what() is "Cannot decode picture: <reason>",
// and reason() the reason alone ("not a PNG or JPEG file"), for a caller that names the picture in
// words of its own.
class PictureDecodeError : public std::runtime_error {
public:
    explicit PictureDecodeError(const std::string& reason)
        : std::runtime_error("Cannot decode picture: " + reason), mReason(reason) {}

    const std::string& reason() const { return mReason; }

private:
    std::string mReason;
};

} // namespace vantrel::platform
