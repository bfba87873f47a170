#pragma once
#include <cstdint>
#include <vector>

#include "platform/PcmData.h"

namespace vantrel::platform {

// MP3 decoding with libmpg123 into the mixer's format (16-bit stereo at 44.1 kHz; gapless, so an
// encoder's delay and padding are trimmed; mono is doubled and other rates are resampled).
class Mpg123Decoder {
public:
    // Throws std::runtime_error "Cannot decode MP3: <reason>" for bytes that hold no MP3 audio.
    static PcmData decode(const std::vector<uint8_t>& bytes);
    // Makes Sound::fromMp3 decode with this. Done already when the program links this library.
    static void install();
};

} // namespace vantrel::platform
