/*
 * Lets code that animates numbers by name read and write a playing sound's logical volume; a write
 * stores the number and does not touch the channel.
 */
#include "services/sound/PlayingSound.h"

#include <utility>

namespace vantrel {

PlayingSound::PlayingSound(std::shared_ptr<platform::SoundChannel> soundChannel,
                           std::shared_ptr<platform::Sound> playedSound, double logicalVolume)
    : channel(std::move(soundChannel)), sound(std::move(playedSound)), volume(logicalVolume) {}

// For another name, `out` keeps its previous value.
bool PlayingSound::getNumericProperty(const std::string& name, double& out) const {
    if (name != "volume") return false;
    out = volume;
    return true;
}

bool PlayingSound::setNumericProperty(const std::string& name, double value) {
    if (name != "volume") return false;
    volume = value;
    return true;
}

} // namespace vantrel
