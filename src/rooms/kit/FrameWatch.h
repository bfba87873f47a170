#pragma once
#include <functional>
#include <memory>

#include "engine/animation/IAnimatable.h"
#include "engine/events/EventDispatcher.h"

namespace vantrel {

class MovieClip;

// Waits for a movie clip to show a frame, then acts once: a door that has opened far enough, a
// lever at the end of its swing. Added to the juggler (a room's animation group) after the clip, it
// looks at the clip in every step and runs its action in the first step in which the clip shows the
// awaited frame or a later one, so a long step cannot skip it; a clip with fewer frames is awaited
// at its last one, and a missing clip (null) acts at the first step, so short or missing media never
// leave a room waiting. Then it leaves its juggler. A clip that is disposed meanwhile ends the watch
// without the action.
class FrameWatch final : public EventDispatcher, public IAnimatable {
public:
    FrameWatch(const std::shared_ptr<MovieClip>& clip, int frame, std::function<void()> action);
    ~FrameWatch() override;

    void advanceTime(double time) override;

    // The frame actually awaited (the clip's last when it has fewer than asked for).
    int awaitedFrame() const { return mFrame; }
    bool isDone() const { return mDone; }

private:
    void finish();

    std::weak_ptr<MovieClip> mClip;
    bool mHadClip;
    int mFrame;
    std::function<void()> mAction;
    bool mDone = false;
};

} // namespace vantrel
