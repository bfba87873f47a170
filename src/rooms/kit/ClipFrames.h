#pragma once
#include <functional>

namespace vantrel {

class MovieClip;

// Plays the clip from its first frame and runs `action` once, when playback reaches frame `frame`
// or a long step passes over it (the way a room waits for a door to stand open). A clip with fewer
// frames acts at its last frame instead (logged), and one of a single frame acts at once, so short
// media never leave a room waiting. The clip must be advanced by a juggler (the room's `clip()`).
void playToFrame(MovieClip& clip, int frame, std::function<void()> action);

} // namespace vantrel
