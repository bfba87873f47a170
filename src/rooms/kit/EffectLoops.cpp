#include "rooms/kit/EffectLoops.h"

#include "screens/sounds/SoundFX.h"
#include "screens/sounds/SoundManager.h"

namespace vantrel {

void stopEffect(SoundFX& effects, const std::string& id) {
    if (effects.soundManager->soundIsPlaying(id)) effects.soundManager->stopSound(id);
}

} // namespace vantrel
