#include "rooms/kit/ClipFrames.h"

#include <string>
#include <utility>

#include "engine/display/MovieClip.h"
#include "platform/Log.h"

namespace vantrel {

void playToFrame(MovieClip& clip, int frame, std::function<void()> action) {
    const int last = clip.numFrames() - 1;
    int target = frame;
    if (target > last) {
        platform::log("[Room] a clip of " + std::to_string(clip.numFrames()) + " frames acts at its last frame, not at frame " +
                      std::to_string(frame));
        target = last;
    }
    for (int i = 0; i <= last; ++i) clip.setFrameAction(i, nullptr);
    clip.stop();
    clip.play();
    if (target <= 0) {
        action();
        return;
    }
    // The clip holds a copy of the action while it runs, so the action may clear itself first.
    MovieClip* self = &clip;
    clip.setFrameAction(target, [self, target, action = std::move(action)] {
        const std::function<void()> run = action;
        self->setFrameAction(target, nullptr);
        run();
    });
}

} // namespace vantrel
