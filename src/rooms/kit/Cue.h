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
template <class R>
struct Cue {
    double at = 0;
    void (R::*action)() = nullptr;
};

} // namespace vantrel
