/*
 * Reports where a playing voice has got to from the frame counter it shares with the mixer, and
 * passes volume changes and stops on to that mixer, held weakly.
 */
#include "platform/SoundChannel.h"

#include <utility>

namespace vantrel::platform {

SoundChannel::SoundChannel(std::weak_ptr<AudioMixer> mixer, uint64_t voiceId, std::shared_ptr<AudioMixer::Cursor> cursor,
                           const SoundTransform& transform)
    : mMixer(std::move(mixer)), mVoiceId(voiceId), mCursor(std::move(cursor)), mTransform(transform) {}

double SoundChannel::position() const {
    if (!isPlaying()) return mFrozenPosition;
    return double(mCursor->frame.load(std::memory_order_relaxed)) * 1000.0 / AudioMixer::SAMPLE_RATE;
}

void SoundChannel::setSoundTransform(const SoundTransform& transform) {
    mTransform = transform;
    if (!isPlaying()) return;
    if (auto mixer = mMixer.lock()) mixer->setVoiceTransform(mVoiceId, transform);
}

void SoundChannel::stop() {
    if (!isPlaying()) return;
    // The position must be frozen before the flag is set: once isPlaying() is false, position()
    // returns the frozen value instead of reading the cursor.
    mFrozenPosition = position();
    mStopped = true;
    if (auto mixer = mMixer.lock()) mixer->stopVoice(mVoiceId);
}

void SoundChannel::finish() {
    if (!isPlaying()) return;
    mFrozenPosition = position();
    mEnded = true;
    NativeEvent event(SOUND_COMPLETE);
    dispatchEvent(event);
}

} // namespace vantrel::platform
