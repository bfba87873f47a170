#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/PcmData.h"
#include "platform/SoundTransform.h"

namespace vantrel::platform {

class AudioMixer;
class SoundChannel;

// A decoded sound. Playing it starts a voice on the current platform's mixer.
class Sound {
public:
    // Turns MP3 bytes into the mixer's format; throws std::runtime_error with the reason.
    using Mp3Decoder = std::function<PcmData(const std::vector<uint8_t>& bytes)>;

    explicit Sound(std::shared_ptr<const PcmData> pcm);

    // Decodes MP3 bytes with the installed decoder (the SDL platform library installs one). Throws
    // std::runtime_error with the reason for bytes that hold no MP3 audio, or when no decoder is
    // installed.
    static std::shared_ptr<Sound> fromMp3(const std::vector<uint8_t>& bytes);
    // Installs the MP3 decoder (an empty function uninstalls it).
    static void setMp3Decoder(Mp3Decoder decoder);
    static bool hasMp3Decoder();

    // The length in milliseconds.
    double length() const { return mPcm->lengthMs(); }
    const std::shared_ptr<const PcmData>& pcm() const { return mPcm; }

    // Plays from startTime milliseconds, `loops` times (0, 1 or negative: once), each repetition
    // from startTime, on the current platform's mixer. Null when no voice is free or no platform
    // exists.
    std::shared_ptr<SoundChannel> play(double startTime = 0, int loops = 0,
                                       const SoundTransform& transform = SoundTransform()) const;
    // The same on a given mixer.
    std::shared_ptr<SoundChannel> play(AudioMixer& mixer, double startTime = 0, int loops = 0,
                                       const SoundTransform& transform = SoundTransform()) const;

private:
    std::shared_ptr<const PcmData> mPcm;
};

} // namespace vantrel::platform
