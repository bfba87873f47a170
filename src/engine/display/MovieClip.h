#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/IAnimatable.h"
#include "engine/display/Image.h"

namespace vantrel {

class Texture;

namespace platform {
class Sound;
}

// An image that shows a sequence of textures one after another, each frame for its own duration.
// It moves only while a juggler advances it. Each frame may have a sound, played once from its start
// whenever playback enters the frame (also frames passed over within one step, which are never
// shown), and an action (see setFrameAction). At the end the clip loops or stops; with a "complete"
// listener it sends "complete" at every pass through its end (a clip that does not loop: once); in
// that case passing the end plays the last frame's sound once more, and starting again at frame 0
// plays no sound.
// Setting `reverse` turns the order of the frames around; every other operation then works on the
// reversed order.
//
// The clip shows every frame at the size of the texture it was made with. It shares its textures and
// sounds; it frees none. Disposing the clip takes it out of the jugglers that hold it and drops its
// frames (textures, sounds and actions): it then has no frames and never plays again.
class MovieClip : public Image, public IAnimatable {
public:
    // A frame's sound, played once from its start (no repeats, no transform). Null: no sound.
    using FrameSound = std::shared_ptr<platform::Sound>;
    // Runs when playback reaches a frame (see setFrameAction). Empty: no action.
    using FrameAction = std::function<void()>;

    // Throws ArgumentError "Empty texture array" for no textures and "Invalid fps: <fps>" for a rate
    // of 0 or less. The clip starts playing and looping on frame 0, every frame lasting 1 / fps s.
    explicit MovieClip(const std::vector<std::shared_ptr<Texture>>& textures, double fps = 12);
    ~MovieClip() override;

    // Appends a frame. A negative duration means the clip's default (1 / fps).
    void addFrame(std::shared_ptr<Texture> texture, FrameSound sound = nullptr, double duration = -1);
    // Inserts a frame at frameID (0 to numFrames); later frames move up by one. Throws ArgumentError
    // "Invalid frame id" outside that range.
    void addFrameAt(int frameID, std::shared_ptr<Texture> texture, FrameSound sound = nullptr, double duration = -1);
    // Removes a frame. Throws ArgumentError "Invalid frame id" for an index out of range and
    // IllegalOperationError "Movie clip must not be empty" for the only frame. The current frame index
    // and time stay as they are; an index left beyond the last frame moves onto the last frame.
    void removeFrameAt(int frameID);

    // Per-frame entries; every index out of range throws ArgumentError "Invalid frame id". Changing a
    // frame's texture does not change the shown texture, even for the current frame.
    const std::shared_ptr<Texture>& getFrameTexture(int frameID) const;
    void setFrameTexture(int frameID, std::shared_ptr<Texture> texture);
    const FrameSound& getFrameSound(int frameID) const;
    void setFrameSound(int frameID, FrameSound sound);
    double getFrameDuration(int frameID) const;
    // Any value is accepted.
    void setFrameDuration(int frameID, double duration);

    // The action of a frame runs once each time playback (advanceTime) moves the clip onto that frame:
    // when the clip steps onto it, when a step passes over it without showing it, and when the clip
    // starts again at frame 0 after its end. So "do this when the clip reaches frame N" happens once
    // per pass even when a long step jumps past N. Setting currentFrame or stop() runs no action.
    //
    // While an action runs the clip stands at the frame's start (currentFrame is the frame,
    // currentTime its start time). When the action changes the clip's playback (pause, stop,
    // currentFrame, fps, frames added or removed, durations, reverse) or disposes it, the step ends
    // there: a pause holds the clip at the start of that frame. Otherwise the step goes on.
    const FrameAction& getFrameAction(int frameID) const;
    void setFrameAction(int frameID, FrameAction action);

    void play();
    void pause();
    // Pauses and rewinds to frame 0 (showing it and playing its sound).
    void stop();

    void advanceTime(double passedTime) override;

    // Not looping and at or past the total time.
    bool isComplete() const;
    double totalTime() const;
    double currentTime() const { return mCurrentTime; }
    int numFrames() const { return static_cast<int>(mTextures.size()); }
    bool loop() const { return mLoop; }
    void setLoop(bool value) { mLoop = value; }
    int currentFrame() const { return mCurrentFrame; }
    // Moves to the frame (its start time), shows it and plays its sound; the playing state is kept.
    // Throws ArgumentError "Invalid frame id" for an index out of range (and changes nothing).
    void setCurrentFrame(int value);
    double fps() const { return 1.0 / mDefaultFrameDuration; }
    // Rescales every duration (custom ones too) and the current time, so the shown frame stays.
    // Throws ArgumentError "Invalid fps: <value>" for a rate of 0 or less.
    void setFps(double value);
    bool isPlaying() const;
    bool reverse() const { return mReverse; }
    // Reverses the order of the frames (each keeps its sound, action and duration) and rewinds to
    // frame 0 without changing the shown texture. Setting the present value does nothing.
    void setReverse(bool value);

protected:
    void onDispose() override;

private:
    void init(const std::vector<std::shared_ptr<Texture>>& textures, double fps);
    void updateStartTimes();
    void checkFrameID(int frameID) const;
    void resetClipManagementVariables();
    // A change that ends a step under way when an action makes it.
    void playbackChanged() { ++mPlaybackVersion; }
    void playSound(int frameID) const;
    // Enters the current frame during a step, the frame having started at `time`: plays its sound
    // (when asked) and runs its action. Returns false when the action changed the playback or
    // disposed the clip.
    bool enterFrame(bool withSound, double time);

    std::vector<std::shared_ptr<Texture>> mTextures;
    std::vector<FrameSound> mSounds;
    std::vector<FrameAction> mActions;
    std::vector<double> mDurations;
    std::vector<double> mStartTimes;
    double mDefaultFrameDuration = 0;
    double mCurrentTime = 0;
    int mCurrentFrame = 0;
    bool mLoop = true;
    bool mPlaying = true;
    bool mReverse = false;
    uint64_t mPlaybackVersion = 0;
};

} // namespace vantrel
