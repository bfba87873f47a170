#pragma once
#include <string>

namespace vantrel {

class SoundFX;

// How long an effect loop a room starts may run on: until the room goes, or until play ends (a loop
// shared by several screens of one area).
enum class LoopScope { Room, Play };

// Stops an effect of the family when it is playing (an effect that never started is no error).
void stopEffect(SoundFX& effects, const std::string& id);

} // namespace vantrel
