/*
 * Turns a list of cues into one-shot frame actions on a clip: the cues are grouped by frame, the
 * clip's old actions are cleared, playback restarts, and each group is hung on its frame, while
 * frame 0's group is called directly.
 */
#include "rooms/kit/ClipFrames.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/MovieClip.h"
#include "platform/Log.h"

namespace vantrel {

void playCues(MovieClip& clip, std::span<const ClipCue> cues) {
    const int last = clip.numFrames() - 1;
    std::map<int, std::vector<std::function<void()>>> byFrame;
    for (const ClipCue& cue : cues) {
        int target = cue.frame < 0 ? 0 : cue.frame;
        if (target > last) {
            platform::log("[Room] a clip of " + std::to_string(clip.numFrames()) +
                          " frames acts at its last frame, not at frame " + std::to_string(cue.frame));
            target = last;
        }
        // Calling an empty function would throw, so such a cue is dropped here.
        if (cue.action) byFrame[target].push_back(cue.action);
    }
    for (int i = 0; i <= last; ++i) clip.setFrameAction(i, nullptr);
    clip.stop();
    clip.play();
    MovieClip* self = &clip;
    for (auto& [frame, actions] : byFrame) {
        if (frame <= 0) continue;
        // The clip holds a copy of the actions while they run, so they are taken out of the clip
        // (which destroys its copy) before they run.
        clip.setFrameAction(frame, [self, target = frame, actions = std::move(actions)] {
            const std::vector<std::function<void()>> run = actions;
            self->setFrameAction(target, nullptr);
            for (const auto& action : run) action();
        });
    }
    // Frame 0 acts last, once the later cues are in place, so an action that sets new cues on this
    // clip is not overwritten by this call.
    if (auto now = byFrame.find(0); now != byFrame.end())
        for (const auto& action : now->second) action();
}

void playToFrame(MovieClip& clip, int frame, std::function<void()> action) {
    // The cue may live on the stack, because `playCues` copies its action before returning.
    const ClipCue cue{frame, std::move(action)};
    playCues(clip, std::span<const ClipCue>(&cue, 1));
}

} // namespace vantrel
