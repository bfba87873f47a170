/*
 * Wraps shared PCM data, decodes MP3 bytes through a replaceable process-wide decoder, and hands
 * playback to a mixer. The mutex guards only access to the decoder, not decoding or playback.
 */
#include "platform/Sound.h"

#include <mutex>
#include <stdexcept>
#include <utility>

#include "platform/AudioMixer.h"
#include "platform/Platform.h"
#include "platform/SoundChannel.h"

namespace vantrel::platform {

namespace {
std::mutex& decoderMutex() {
    static std::mutex m;
    return m;
}
// A function-local static is built on first use, so a decoder can be installed even during static
// initialisation.
Sound::Mp3Decoder& decoder() {
    static Sound::Mp3Decoder d;
    return d;
}
} // namespace

// Null data becomes an empty sound, so mPcm can be dereferenced without a check.
Sound::Sound(std::shared_ptr<const PcmData> pcm) : mPcm(pcm ? std::move(pcm) : std::make_shared<PcmData>()) {}

std::shared_ptr<Sound> Sound::fromMp3(const std::vector<uint8_t>& bytes) {
    Mp3Decoder decode;
    {
        // Copies the decoder under the lock and runs the copy outside it, so a long decode blocks
        // nobody and survives a replacement.
        std::lock_guard lock(decoderMutex());
        decode = decoder();
    }
    if (!decode) throw std::runtime_error("No MP3 decoder is installed");
    return std::make_shared<Sound>(std::make_shared<PcmData>(decode(bytes)));
}

void Sound::setMp3Decoder(Mp3Decoder d) {
    std::lock_guard lock(decoderMutex());
    decoder() = std::move(d);
}

bool Sound::hasMp3Decoder() {
    std::lock_guard lock(decoderMutex());
    return bool(decoder());
}

std::shared_ptr<SoundChannel> Sound::play(double startTime, int loops, const SoundTransform& transform) const {
    if (!Platform::exists()) return nullptr;
    return play(Platform::current().audio(), startTime, loops, transform);
}

std::shared_ptr<SoundChannel> Sound::play(AudioMixer& mixer, double startTime, int loops,
                                          const SoundTransform& transform) const {
    return mixer.play(mPcm, startTime, loops, transform);
}

} // namespace vantrel::platform
