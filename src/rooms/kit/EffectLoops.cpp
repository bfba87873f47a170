/*
 * Stops a sound effect by its id, after asking the sound manager whether it is playing.
 */
#include "rooms/kit/EffectLoops.h"

#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

void stopEffect(SoundFX& effects, const std::string& id) {
    if (effects.soundManager->soundIsPlaying(id)) effects.soundManager->stopSound(id);
}

} // namespace vantrel
