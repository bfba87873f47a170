#pragma once
#include <functional>
#include <span>

namespace vantrel {

class MovieClip;

// An action a clip runs when its playback reaches a frame.
struct ClipCue {
    int frame = 0;
    std::function<void()> action;
};

// Plays the clip from its first frame and runs each cue's action once, when playback reaches the
// cue's frame or a long step passes over it, so no cue is skipped by a slow frame; cues on frames
// passed in one step act in frame order, cues on one frame in list order. A cue on frame 0 acts at
// once; a cue past the clip's last frame acts at the last frame (logged), so short media never
// leave a room waiting. Every frame action the clip had is dropped first, and a cue does not act
// again when a looping clip comes round: play the cues again for that. The clip must be advanced
// by a juggler (the room's `clip()`).
//
// Rooms list their cues as a table of `FrameCue`s (Cue.h) and play it with `RoomOf::playCues`:
//
//     const DuctExit::FrameCue DuctExit::kWalkSounds[] = {{26, &DuctExit::walkyBot}, {47, &DuctExit::clickyBot}};
//     playCues(*spider_mc, kWalkSounds);
//
// To act when a clip that does not loop has ended, listen for its "complete"
// (`clip->addEventListener(Event::COMPLETE, EventListener(this, &DuctExit::onWalked))`).
void playCues(MovieClip& clip, std::span<const ClipCue> cues);

// Plays the clip from its first frame and runs `action` once, when playback reaches frame `frame`
// (the way a room waits for a door to stand open): `playCues` with one cue.
void playToFrame(MovieClip& clip, int frame, std::function<void()> action);

} // namespace vantrel
