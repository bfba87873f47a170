/*
 * Looks up decoded pictures and sounds in process-wide tables keyed by the complete file bytes,
 * and decodes on a miss. One mutex guards both tables and the switch that turns keeping on.
 * Callers get a fresh wrapper object around the shared result.
 */
#include "platform/DecodedMedia.h"

#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/ImageDecoder.h"

namespace vantrel::platform {

namespace {

struct Kept {
    std::mutex mutex;
    bool on = false;
    // By the file's bytes: equal bytes decode to equal results.
    std::unordered_map<std::string, std::shared_ptr<const BitmapData>> pictures;
    std::unordered_map<std::string, std::shared_ptr<const PcmData>> sounds;
};

Kept& kept() {
    static Kept k;
    return k;
}

// The kept result for the bytes, or the one `decode` makes (kept when keeping is on). The decoding
// runs outside the lock.
template <class T, class Decode>
std::shared_ptr<const T> lookUp(std::unordered_map<std::string, std::shared_ptr<const T>> Kept::*table,
                                std::string_view bytes, Decode decode) {
    Kept& k = kept();
    {
        std::lock_guard lock(k.mutex);
        if (k.on) {
            auto found = (k.*table).find(std::string(bytes));
            if (found != (k.*table).end()) return found->second;
        }
    }
    // Decoding unlocked lets other threads proceed meanwhile. Two threads may thus decode the same
    // bytes; emplace keeps the first result and each returns its own. A throwing decode leaves
    // before anything is stored.
    std::shared_ptr<const T> made = decode();
    std::lock_guard lock(k.mutex);
    // The switch is read again because keeping may have been turned off during the decoding.
    if (k.on) (k.*table).emplace(std::string(bytes), made);
    return made;
}

} // namespace

std::shared_ptr<BitmapData> DecodedMedia::picture(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), data ? size : 0);
    auto bitmap = lookUp(&Kept::pictures, bytes, [&]() -> std::shared_ptr<const BitmapData> {
        return ImageDecoder::decode(data, size);
    });
    // Copying the bitmap object keeps the caller's later writes out of the kept picture.
    return std::make_shared<BitmapData>(*bitmap);
}

std::shared_ptr<Sound> DecodedMedia::sound(const std::vector<uint8_t>& bytes) {
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return std::make_shared<Sound>(
        lookUp(&Kept::sounds, view, [&]() -> std::shared_ptr<const PcmData> { return Sound::fromMp3(bytes)->pcm(); }));
}

void DecodedMedia::keepForProcess(bool keep) {
    Kept& k = kept();
    std::lock_guard lock(k.mutex);
    k.on = keep;
    // Results already handed out stay valid, since their holders share ownership.
    if (!keep) {
        k.pictures.clear();
        k.sounds.clear();
    }
}

bool DecodedMedia::keeping() {
    Kept& k = kept();
    std::lock_guard lock(k.mutex);
    return k.on;
}

} // namespace vantrel::platform
