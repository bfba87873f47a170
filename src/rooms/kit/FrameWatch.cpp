#include "rooms/kit/FrameWatch.h"

#include <algorithm>
#include <utility>

#include "engine/display/MovieClip.h"
#include "engine/events/Event.h"

namespace vantrel {

FrameWatch::FrameWatch(const std::shared_ptr<MovieClip>& clip, int frame, std::function<void()> action)
    : mClip(clip), mHadClip(clip != nullptr), mFrame(clip ? std::min(frame, clip->numFrames() - 1) : frame),
      mAction(std::move(action)) {}

FrameWatch::~FrameWatch() = default;

void FrameWatch::advanceTime(double) {
    if (mDone) return;
    if (mHadClip) {
        const auto clip = mClip.lock();
        if (!clip || clip->isDisposed()) {
            finish();
            return;
        }
        if (clip->currentFrame() < mFrame) return;
    }
    // Done before the action runs: the action may stop or rewind the clip, or start another watch.
    const std::function<void()> action = std::move(mAction);
    finish();
    if (action) action();
}

void FrameWatch::finish() {
    mDone = true;
    mAction = nullptr;
    dispatchEventWith(Event::REMOVE_FROM_JUGGLER);
}

} // namespace vantrel
