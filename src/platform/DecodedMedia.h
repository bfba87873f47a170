#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/BitmapData.h"
#include "platform/Sound.h"

namespace vantrel::platform {

// Pictures (ImageDecoder) and sounds (Sound::fromMp3) decoded from the bytes of their files. By default
// every call decodes. With keeping switched on, what a call decodes is kept for the rest of the
// process and the same bytes are not decoded again; the test rigs switch it on, since a test process
// loads the same stand-in files for every test it runs. A failure is never kept: the same bad bytes
// fail again, with the same reason.
class DecodedMedia {
public:
    DecodedMedia() = delete;

    // A new bitmap each call (sharing the kept pixels until it is written to). Throws as
    // ImageDecoder::decode does.
    static std::shared_ptr<BitmapData> picture(const uint8_t* data, size_t size);
    static std::shared_ptr<BitmapData> picture(const std::vector<uint8_t>& bytes) {
        return picture(bytes.data(), bytes.size());
    }
    // A new sound each call (sharing the kept samples). Throws as Sound::fromMp3 does.
    static std::shared_ptr<Sound> sound(const std::vector<uint8_t>& bytes);

    // Whether results are kept from now on; switching it off also lets go of what was kept.
    static void keepForProcess(bool keep);
    static bool keeping();
};

} // namespace vantrel::platform
