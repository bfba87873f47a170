#pragma once

namespace vantrel {

class SoundFX;

// The duct's metal under a look-at in the three duct rooms: "DuctBangFour", "DuctBangThree",
// "DuctBangFour" as the room's look-at counter reads 0, 1, 2 (the other way round, "Three", "Four",
// "Three", for the grate that will not budge). Any other counter plays nothing.
void ductBang(SoundFX& effects, int counter, bool threeFirst = false);

} // namespace vantrel
