/*
 * Sums 16-bit stereo PCM voices into a float buffer, with a gain ramp for each voice and a limiter
 * over the sum. play() turns a transform into left and right gains, adds a voice under mMutex and
 * keeps its channel in mLive. mix() renders the voices, stores their positions in the shared
 * cursors and puts the id of a voice that ran out into mFinished. deliverCompletions() collects
 * those ids later and finishes the matching channels, so the device thread hands over ids instead
 * of channels.
 */
#include "platform/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/SoundChannel.h"

namespace vantrel::platform {

namespace {
// The limiter lets its gain recover towards 1 with a time constant of about 50 ms.
const float kLimiterRelease = float(1.0 - std::exp(-1.0 / (0.05 * AudioMixer::SAMPLE_RATE)));
// Maps -32768 to -1.0 and 32767 to just under 1.0.
constexpr float kSampleScale = 1.0f / 32768.0f;
} // namespace

AudioMixer::AudioMixer(size_t voiceLimit) : mVoiceLimit(voiceLimit) {}

AudioMixer::~AudioMixer() = default;

void AudioMixer::gainsFor(const SoundTransform& t, float& left, float& right) {
    const double volume = std::isfinite(t.volume) ? std::max(0.0, t.volume) : 0.0;
    const double pan = std::isfinite(t.pan) ? std::clamp(t.pan, -1.0, 1.0) : 0.0;
    left = float(volume * std::min(1.0, 1.0 - pan));
    right = float(volume * std::min(1.0, 1.0 + pan));
}

// Starts from the gain reached so far, so a change in the middle of a ramp bends it without a
// jump. The new ramp takes the full RAMP_FRAMES again.
void AudioMixer::rampTo(Voice& voice, float left, float right) {
    voice.targetL = left;
    voice.targetR = right;
    voice.stepL = (left - voice.gainL) / RAMP_FRAMES;
    voice.stepR = (right - voice.gainR) / RAMP_FRAMES;
    voice.rampLeft = RAMP_FRAMES;
}

std::shared_ptr<SoundChannel> AudioMixer::play(std::shared_ptr<const PcmData> pcm, double startMs, int loops,
                                               const SoundTransform& transform) {
    if (!pcm) return nullptr;
    if (!std::isfinite(startMs) || startMs < 0) startMs = 0;
    const int64_t total = int64_t(pcm->frames());
    // At 44100 Hz, 1500 ms is frame 66150. A start past the end is cut to the frame count, and
    // render() then ends that voice at once.
    const double startFrames = std::min(double(total), std::round(startMs * SAMPLE_RATE / 1000.0));

    Voice voice;
    voice.pcm = std::move(pcm);
    voice.cursor = std::make_shared<Cursor>();
    voice.startFrame = int64_t(startFrames);
    voice.frame = voice.startFrame;
    voice.cursor->frame.store(voice.frame);
    voice.repetitionsLeft = repetitionsFor(loops);
    float left = 0, right = 0;
    gainsFor(transform, left, right);
    if (voice.startFrame > 0) {
        rampTo(voice, left, right); // part-way into the sound: fade in rather than click
    } else {
        voice.gainL = voice.targetL = left;
        voice.gainR = voice.targetR = right;
    }

    std::shared_ptr<SoundChannel> channel;
    {
        std::lock_guard lock(mMutex);
        size_t playing = 0;
        // Voices that are fading out do not count, so mVoices can be longer than the limit for a
        // short while.
        for (const Voice& v : mVoices)
            if (!v.stopping) ++playing;
        if (playing >= mVoiceLimit) return nullptr;
        voice.id = mNextId++;
        // weak_from_this() gives a usable pointer only when a shared_ptr owns the mixer.
        channel = std::make_shared<SoundChannel>(weak_from_this(), voice.id, voice.cursor, transform);
        mVoices.push_back(std::move(voice));
    }
    // The device thread may already have finished the voice by now. Its id just waits in
    // mFinished, because deliverCompletions() runs on this same thread and finds the entry in
    // place.
    mLive.emplace(channel->mVoiceId, channel);
    return channel;
}

void AudioMixer::deliverCompletions() {
    std::vector<uint64_t> finished;
    {
        std::lock_guard lock(mMutex);
        // The list is taken under the lock but worked through without it: a completion listener
        // may call play() or stop a channel, and those lock the same non-recursive mutex.
        finished.swap(mFinished);
    }
    for (uint64_t id : finished) {
        auto it = mLive.find(id);
        if (it == mLive.end()) continue; // stopped after its end was posted
        std::shared_ptr<SoundChannel> channel = std::move(it->second);
        mLive.erase(it);
        channel->finish();
    }
}

size_t AudioMixer::voiceLimit() const {
    std::lock_guard lock(mMutex);
    return mVoiceLimit;
}

void AudioMixer::setVoiceLimit(size_t limit) {
    std::lock_guard lock(mMutex);
    mVoiceLimit = limit;
}

size_t AudioMixer::playingVoices() const {
    std::lock_guard lock(mMutex);
    return size_t(std::count_if(mVoices.begin(), mVoices.end(), [](const Voice& v) { return !v.stopping; }));
}

// The voice stays in mVoices until its fade is over, while the channel leaves mLive at once. If
// the voice has already ended, dropping the channel is what makes deliverCompletions() skip its
// id.
void AudioMixer::stopVoice(uint64_t id) {
    {
        std::lock_guard lock(mMutex);
        for (Voice& v : mVoices) {
            if (v.id != id) continue;
            v.stopping = true;
            rampTo(v, 0.0f, 0.0f);
            break;
        }
    }
    // The channel may be held only here; let it go last.
    auto it = mLive.find(id);
    if (it != mLive.end()) {
        std::shared_ptr<SoundChannel> keep = std::move(it->second);
        mLive.erase(it);
    }
}

void AudioMixer::setVoiceTransform(uint64_t id, const SoundTransform& transform) {
    float left = 0, right = 0;
    gainsFor(transform, left, right);
    std::lock_guard lock(mMutex);
    for (Voice& v : mVoices) {
        // A new target would replace the fade to zero, and the voice would then be cut off at an
        // audible gain.
        if (v.id != id || v.stopping) continue;
        rampTo(v, left, right);
        break;
    }
}

bool AudioMixer::render(Voice& voice, float* out, size_t frames, bool& ended) {
    ended = false;
    const int64_t total = int64_t(voice.pcm->frames());
    const int16_t* samples = voice.pcm->samples.data();
    size_t produced = 0;
    while (produced < frames) {
        if (voice.frame >= total) {
            // End of one repetition: go round again from the start position, or end.
            if (voice.repetitionsLeft > 1 && voice.startFrame < total) {
                --voice.repetitionsLeft;
                voice.frame = voice.startFrame;
            } else {
                // A stopped voice that runs out of samples during its fade is finished too, but
                // posts no completion.
                ended = !voice.stopping;
                return true;
            }
        }
        // Copies up to the end of the block or of the sound, whichever is nearer. With 512 frames
        // wanted and 100 left, it adds 100 and the loop goes round for the other 412.
        const size_t n = size_t(std::min<int64_t>(int64_t(frames - produced), total - voice.frame));
        const int16_t* src = samples + voice.frame * 2;
        float* dst = out + produced * 2;
        for (size_t i = 0; i < n; ++i) {
            if (voice.rampLeft > 0) {
                voice.gainL += voice.stepL;
                voice.gainR += voice.stepR;
                // Setting the exact target removes the rounding error that the repeated additions
                // leave.
                if (--voice.rampLeft == 0) {
                    voice.gainL = voice.targetL;
                    voice.gainR = voice.targetR;
                }
            }
            dst[2 * i] += float(src[2 * i]) * kSampleScale * voice.gainL;
            dst[2 * i + 1] += float(src[2 * i + 1]) * kSampleScale * voice.gainR;
        }
        voice.frame += int64_t(n);
        produced += n;
        if (voice.stopping && voice.rampLeft == 0) return true; // faded out
    }
    // Settling this now posts the completion with this block, not the next one, and lets the
    // cursor show the restarted position.
    if (voice.frame >= total) {
        // A repetition ended exactly at the end of this block.
        if (voice.repetitionsLeft > 1 && voice.startFrame < total) {
            --voice.repetitionsLeft;
            voice.frame = voice.startFrame;
        } else {
            ended = !voice.stopping;
            return true;
        }
    }
    return false;
}

// A peak of 1.96 needs a gain of 0.5, which applies from that very frame. Afterwards the gain
// climbs by a fraction of its distance to 1, but not above what the current frame needs. Both
// sides share one gain, which keeps the stereo balance, and mLimiterGain carries it into the next
// block.
void AudioMixer::limit(float* out, size_t frames) {
    float gain = mLimiterGain;
    for (size_t i = 0; i < frames; ++i) {
        float& l = out[2 * i];
        float& r = out[2 * i + 1];
        const float peak = std::max(std::fabs(l), std::fabs(r));
        const float needed = peak > LIMIT ? LIMIT / peak : 1.0f;
        if (needed < gain) gain = needed;
        else gain = std::min(needed, gain + (1.0f - gain) * kLimiterRelease);
        l *= gain;
        r *= gain;
    }
    mLimiterGain = gain;
}

void AudioMixer::mix(float* out, size_t frames) {
    std::fill(out, out + frames * 2, 0.0f);
    // Held for the whole block, so calls from the main thread that need the lock wait until it is
    // rendered.
    std::lock_guard lock(mMutex);
    for (size_t i = 0; i < mVoices.size();) {
        Voice& voice = mVoices[i];
        bool ended = false;
        const bool done = render(voice, out, frames, ended);
        voice.cursor->frame.store(std::min<int64_t>(voice.frame, int64_t(voice.pcm->frames())),
                                  std::memory_order_relaxed);
        if (!done) {
            ++i;
            continue;
        }
        if (ended) mFinished.push_back(voice.id);
        // The next voice moves into slot i, so i must not advance here.
        mVoices.erase(mVoices.begin() + std::ptrdiff_t(i));
    }
    limit(out, frames);
}

} // namespace vantrel::platform
