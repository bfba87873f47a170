/*
 * Picks one of two duct bangs from a counter of 0 to 2, with a switch swapping them.
 */
#include "rooms/kitchenbath/DuctBang.h"

#include "services/sound/SoundFX.h"

namespace vantrel {

void ductBang(SoundFX& effects, int counter, bool threeFirst) {
    if (counter < 0 || counter > 2) return;
    if ((counter == 1) != threeFirst) effects.PlaySFX_DuctBangThree();
    else effects.PlaySFX_DuctBangFour();
}

} // namespace vantrel
