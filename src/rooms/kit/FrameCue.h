#pragma once

namespace vantrel {

// A room's action on one frame of a clip: the row of a cue table played by `RoomOf::playCues`,
// which runs each action once when the clip's playback reaches (or passes) its frame (see
// `playCues` in ClipFrames.h):
//
//     const RocketRoom::FrameCue RocketRoom::kGrowth[] = {
//         {1, &RocketRoom::growthOne}, {3, &RocketRoom::slimeMove}, {4, &RocketRoom::slimePlop},
//         {5, &RocketRoom::engineWrecked}, {7, &RocketRoom::slimeMove}, {9, &RocketRoom::growthNine},
//     };
//     void RocketRoom::delayRedMC() { playCues(*red_mc, kGrowth); }
template <class R>
struct FrameCue {
    int frame = 0;
    void (R::*action)() = nullptr;
};

} // namespace vantrel
