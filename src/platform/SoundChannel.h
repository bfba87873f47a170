#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/AudioMixer.h"
#include "platform/NativeEvent.h"
#include "platform/SoundTransform.h"

namespace vantrel::platform {

// The handle on one playing sound. It sends "soundComplete" once, on the main thread, after the
// natural end of its last repetition, and never after stop(). A channel stays valid after its sound
// has ended or was stopped: it then does nothing, and its position stays where the sound left off.
class SoundChannel : public NativeEventDispatcher {
public:
    static inline const std::string SOUND_COMPLETE = "soundComplete";

    SoundChannel(std::weak_ptr<AudioMixer> mixer, uint64_t voiceId, std::shared_ptr<AudioMixer::Cursor> cursor,
                 const SoundTransform& transform);

    // Milliseconds from the start of the sound to the point being played (within the current
    // repetition); frozen once the channel is stopped or has ended.
    double position() const;
    const SoundTransform& soundTransform() const { return mTransform; }
    // Applies the volume and pan (ramped); kept but without effect once the channel is inert.
    void setSoundTransform(const SoundTransform& transform);
    // Stops the sound; no "soundComplete" follows. Nothing happens on an inert channel.
    void stop();
    // Neither stopped nor ended.
    bool isPlaying() const { return !mStopped && !mEnded; }
    bool isStopped() const { return mStopped; }

private:
    friend class AudioMixer;
    // The mixer found the sound ended by itself: freeze and tell the listeners.
    void finish();

    std::weak_ptr<AudioMixer> mMixer;
    uint64_t mVoiceId;
    std::shared_ptr<AudioMixer::Cursor> mCursor;
    SoundTransform mTransform;
    bool mStopped = false;
    bool mEnded = false;
    double mFrozenPosition = 0;
};

} // namespace vantrel::platform
