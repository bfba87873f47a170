#include "engine/display/MovieClip.h"

#include <utility>

#include "engine/errors/Errors.h"
#include "engine/events/Event.h"
#include "engine/textures/Texture.h"
#include "engine/utils/formatString.h"
#include "platform/Sound.h"

namespace vantrel {

namespace {

const std::shared_ptr<Texture>& firstTexture(const std::vector<std::shared_ptr<Texture>>& textures) {
    if (textures.empty()) throw ArgumentError("Empty texture array");
    return textures.front();
}

void checkFps(double fps) {
    // NaN is refused as well: it would turn every duration and time into NaN.
    if (!(fps > 0)) throw ArgumentError("Invalid fps: " + numberToString(fps));
}

} // namespace

MovieClip::MovieClip(const std::vector<std::shared_ptr<Texture>>& textures, double fps)
    : Image(firstTexture(textures)) {
    init(textures, fps);
}

MovieClip::~MovieClip() = default;

void MovieClip::init(const std::vector<std::shared_ptr<Texture>>& textures, double fps) {
    checkFps(fps);
    const size_t numFrames = textures.size();
    mDefaultFrameDuration = 1.0 / fps;
    mLoop = true;
    mPlaying = true;
    mCurrentTime = 0;
    mCurrentFrame = 0;
    mTextures = textures;
    mSounds.assign(numFrames, nullptr);
    mActions.assign(numFrames, nullptr);
    mDurations.assign(numFrames, mDefaultFrameDuration);
    mStartTimes.resize(numFrames);
    for (size_t i = 0; i < numFrames; ++i) mStartTimes[i] = static_cast<double>(i) * mDefaultFrameDuration;
}

void MovieClip::checkFrameID(int frameID) const {
    if (frameID < 0 || frameID >= numFrames()) throw ArgumentError("Invalid frame id");
}

// ---- frames ----------------------------------------------------------------------------------

void MovieClip::addFrame(std::shared_ptr<Texture> texture, FrameSound sound, double duration) {
    addFrameAt(numFrames(), std::move(texture), std::move(sound), duration);
}

void MovieClip::addFrameAt(int frameID, std::shared_ptr<Texture> texture, FrameSound sound, double duration) {
    if (frameID < 0 || frameID > numFrames()) throw ArgumentError("Invalid frame id");
    if (duration < 0) duration = mDefaultFrameDuration;
    mTextures.insert(mTextures.begin() + frameID, std::move(texture));
    mSounds.insert(mSounds.begin() + frameID, std::move(sound));
    mActions.insert(mActions.begin() + frameID, nullptr);
    mDurations.insert(mDurations.begin() + frameID, duration);
    updateStartTimes();
    playbackChanged();
}

void MovieClip::removeFrameAt(int frameID) {
    checkFrameID(frameID);
    if (numFrames() == 1) throw IllegalOperationError("Movie clip must not be empty");
    mTextures.erase(mTextures.begin() + frameID);
    mSounds.erase(mSounds.begin() + frameID);
    mActions.erase(mActions.begin() + frameID);
    mDurations.erase(mDurations.begin() + frameID);
    updateStartTimes();
    // The index is kept, but it must keep naming a frame.
    if (mCurrentFrame >= numFrames()) mCurrentFrame = numFrames() - 1;
    playbackChanged();
}

const std::shared_ptr<Texture>& MovieClip::getFrameTexture(int frameID) const {
    checkFrameID(frameID);
    return mTextures[frameID];
}

void MovieClip::setFrameTexture(int frameID, std::shared_ptr<Texture> texture) {
    checkFrameID(frameID);
    mTextures[frameID] = std::move(texture);
}

const MovieClip::FrameSound& MovieClip::getFrameSound(int frameID) const {
    checkFrameID(frameID);
    return mSounds[frameID];
}

void MovieClip::setFrameSound(int frameID, FrameSound sound) {
    checkFrameID(frameID);
    mSounds[frameID] = std::move(sound);
}

double MovieClip::getFrameDuration(int frameID) const {
    checkFrameID(frameID);
    return mDurations[frameID];
}

void MovieClip::setFrameDuration(int frameID, double duration) {
    checkFrameID(frameID);
    mDurations[frameID] = duration;
    updateStartTimes();
    playbackChanged();
}

const MovieClip::FrameAction& MovieClip::getFrameAction(int frameID) const {
    checkFrameID(frameID);
    return mActions[frameID];
}

void MovieClip::setFrameAction(int frameID, FrameAction action) {
    checkFrameID(frameID);
    mActions[frameID] = std::move(action);
}

void MovieClip::updateStartTimes() {
    const size_t numFrames = mDurations.size();
    mStartTimes.resize(numFrames);
    if (numFrames == 0) return;
    mStartTimes[0] = 0;
    for (size_t i = 1; i < numFrames; ++i) mStartTimes[i] = mStartTimes[i - 1] + mDurations[i - 1];
}

// ---- playback --------------------------------------------------------------------------------

void MovieClip::play() { mPlaying = true; }

void MovieClip::pause() {
    mPlaying = false;
    playbackChanged();
}

void MovieClip::stop() {
    pause();
    if (!isDisposed()) setCurrentFrame(0);
}

void MovieClip::playSound(int frameID) const {
    if (const FrameSound& sound = mSounds[frameID]) sound->play();
}

bool MovieClip::enterFrame(bool withSound, double time) {
    if (withSound) playSound(mCurrentFrame);
    if (!mActions[mCurrentFrame]) return true;

    // The action sees the clip at the moment it reached the frame. Held for the call: the action may
    // replace itself or remove its frame.
    const FrameAction action = mActions[mCurrentFrame];
    const uint64_t version = mPlaybackVersion;
    const double runningTime = mCurrentTime;
    mCurrentTime = time;
    action();
    if (isDisposed() || version != mPlaybackVersion) return false;
    mCurrentTime = runningTime;
    return true;
}

void MovieClip::advanceTime(double passedTime) {
    // Each turn is one pass up to the clip's end; a looping clip with a "complete" listener starts
    // again from frame 0 with the time left over.
    for (;;) {
        if (!mPlaying || !(passedTime > 0) || isDisposed()) return;

        const int previousFrame = mCurrentFrame;
        const bool hasListener = hasEventListener(Event::COMPLETE);
        const double total = totalTime();
        double restTime = 0;
        bool dispatch = false;
        bool interrupted = false;

        if (mLoop && mCurrentTime >= total) {
            mCurrentTime = 0;
            mCurrentFrame = 0;
            // Starting again reaches frame 0, but plays no sound.
            interrupted = !enterFrame(false, 0);
        }

        if (!interrupted && mCurrentTime < total) {
            mCurrentTime += passedTime;
            const int finalFrame = numFrames() - 1;
            while (mCurrentTime > mStartTimes[mCurrentFrame] + mDurations[mCurrentFrame]) {
                bool atEnd = false;
                if (mCurrentFrame == finalFrame) {
                    if (mLoop && !hasListener) {
                        mCurrentTime -= total;
                        mCurrentFrame = 0;
                    } else {
                        atEnd = true;
                        restTime = mCurrentTime - total;
                        mCurrentTime = total;
                        dispatch = hasListener;
                    }
                } else {
                    ++mCurrentFrame;
                }
                if (atEnd) {
                    // Passing the end plays the last frame's sound again but reaches no frame.
                    playSound(mCurrentFrame);
                    break;
                }
                if (!enterFrame(true, mStartTimes[mCurrentFrame])) {
                    interrupted = true;
                    break;
                }
            }
            if (!interrupted && mCurrentFrame == finalFrame && mCurrentTime == total) dispatch = hasListener;
        }

        if (isDisposed()) return;
        if (mCurrentFrame != previousFrame) setTexture(mTextures[mCurrentFrame]);
        if (interrupted) return;
        if (dispatch) {
            dispatchEventWith(Event::COMPLETE);
            if (isDisposed()) return;
        }
        if (!(mLoop && restTime > 0)) return;
        passedTime = restTime;
    }
}

// ---- properties ------------------------------------------------------------------------------

bool MovieClip::isComplete() const { return !mLoop && mCurrentTime >= totalTime(); }

double MovieClip::totalTime() const {
    if (mStartTimes.empty()) return 0; // disposed
    const size_t last = mStartTimes.size() - 1;
    return mStartTimes[last] + mDurations[last];
}

bool MovieClip::isPlaying() const { return mPlaying && (mLoop || mCurrentTime < totalTime()); }

void MovieClip::setCurrentFrame(int value) {
    // Checked first, so a bad index changes nothing.
    checkFrameID(value);
    mCurrentFrame = value;
    mCurrentTime = mStartTimes[value];
    playbackChanged();
    setTexture(mTextures[value]);
    playSound(value);
}

void MovieClip::setFps(double value) {
    checkFps(value);
    const double newFrameDuration = 1.0 / value;
    const double acceleration = newFrameDuration / mDefaultFrameDuration;
    mCurrentTime *= acceleration;
    mDefaultFrameDuration = newFrameDuration;
    for (double& duration : mDurations) duration *= acceleration;
    updateStartTimes();
    playbackChanged();
}

void MovieClip::setReverse(bool value) {
    if (value == mReverse) return;
    mReverse = value;
    if (numFrames() > 1) {
        std::vector<std::shared_ptr<Texture>> textures;
        std::vector<FrameSound> sounds;
        std::vector<FrameAction> actions;
        std::vector<double> durations;
        textures.swap(mTextures);
        sounds.swap(mSounds);
        actions.swap(mActions);
        durations.swap(mDurations);
        resetClipManagementVariables();
        for (int i = static_cast<int>(textures.size()) - 1; i >= 0; --i) {
            addFrame(std::move(textures[i]), std::move(sounds[i]), durations[i]);
            mActions.back() = std::move(actions[i]);
        }
    }
    playbackChanged();
}

void MovieClip::resetClipManagementVariables() {
    mCurrentTime = 0;
    mCurrentFrame = 0;
    mTextures.clear();
    mSounds.clear();
    mActions.clear();
    mDurations.clear();
    mStartTimes.clear();
}

void MovieClip::onDispose() {
    // Out of every juggler that holds the clip, before the listeners go.
    dispatchEventWith(Event::REMOVE_FROM_JUGGLER);
    // What the frames hold goes with the clip: an action may well hold the clip itself. (An action
    // running now is held by the step that runs it.)
    mPlaying = false;
    mActions.clear();
    mSounds.clear();
    mTextures.clear();
    mDurations.clear();
    mStartTimes.clear();
    mCurrentFrame = 0;
    mCurrentTime = 0;
    Image::onDispose();
}

} // namespace vantrel
