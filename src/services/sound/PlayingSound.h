#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/utils/NumericProperties.h"
#include "platform/Sound.h"
#include "platform/SoundChannel.h"

namespace vantrel {

// The sound manager's record of one playing sound: its channel, the sound, its logical volume
// (never lowered by muting; the volume tweens animate it by the name "volume") and the position
// last taken for a pause.
class PlayingSound : public NumericProperties {
public:
    PlayingSound(std::shared_ptr<platform::SoundChannel> soundChannel, std::shared_ptr<platform::Sound> playedSound,
                 double logicalVolume);

    std::shared_ptr<platform::SoundChannel> channel;
    std::shared_ptr<platform::Sound> sound;
    double volume;
    std::optional<double> position;

    bool getNumericProperty(const std::string& name, double& out) const override;
    bool setNumericProperty(const std::string& name, double value) override;
};

} // namespace vantrel
