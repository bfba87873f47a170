#pragma once
#include <functional>
#include <string>

namespace vantrel {

class AssetManager;
class MovieClip;

// The company sign on the building flickers: long steady stretches broken by four bursts of three
// short frames (flash, steady, flash). Both the street and the sculpture close-up time it with the
// same clip. One cycle lasts about 13.7 s: the clip's own first frame (1/fps) and the 17 frames
// added here.
namespace sign_flicker {

// Inserts the 17 timed frames after the clip's first one: the steady texture on the long frames and
// the first and third frame of each burst is the flash, the middle one steady again.
void addFrames(MovieClip& clip, const AssetManager& assets, const std::string& steady, const std::string& flash);

// Runs `spark` each time the clip (its frames added) reaches the start of a burst.
void onBursts(MovieClip& clip, const std::function<void()>& spark);

} // namespace sign_flicker

} // namespace vantrel
