#pragma once

namespace vantrel {

// One step of a scene's timeline: `at` seconds after the timeline starts, the room's action runs.
// A scene that plays by the clock lists its steps as a table at the top of its file:
//
//     const Storm::Cue Storm::kTimeline[] = {
//         {1.5, &Storm::flashUp},
//         {2.5, &Storm::flashDown},
//         {9.0, &Storm::FadeOut},
//     };
//     void Storm::enter() { runTimeline(kTimeline); }
//
// A `FrameCue` is the same row on a clip's frames: `at` is a frame, and `RoomOf::playCues` runs each
// action once when the clip's playback reaches (or passes) its frame (see `playCues` in ClipFrames.h):
//
//     const RocketRoom::FrameCue RocketRoom::kGrowth[] = {
//         {1, &RocketRoom::growthOne}, {3, &RocketRoom::slimeMove}, {4, &RocketRoom::slimePlop},
//         {5, &RocketRoom::engineWrecked}, {7, &RocketRoom::slimeMove}, {9, &RocketRoom::growthNine},
//     };
//     void RocketRoom::delayRedMC() { playCues(*red_mc, kGrowth); }
template <class R, class When = double>
struct Cue {
    When at = 0;
    void (R::*action)() = nullptr;
};

template <class R>
using FrameCue = Cue<R, int>;

} // namespace vantrel
