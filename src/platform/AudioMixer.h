#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/PcmData.h"
#include "platform/SoundTransform.h"

namespace vantrel::platform {

class SoundChannel;

// Sums the playing voices into interleaved stereo float frames at 44.1 kHz.
//
// - Main thread: play() starts a voice and returns its channel (none when the voice cap is
//   reached); channels change their transform or stop through the mixer; deliverCompletions()
//   dispatches "soundComplete" for the voices that ended by themselves since the last call. The
//   host calls it between frames. A channel stopped after its end was posted gets nothing.
// - Device thread: mix() renders the next frames. It never touches a channel object.
//
// Volume and pan changes ramp over RAMP_FRAMES so that they do not click; a stop fades out over
// the same span (the channel is stopped at once). A voice started part-way into its sound fades
// in over that span. The sum passes a peak limiter (instant attack, slow release) that keeps the
// output within LIMIT.
class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    static constexpr int SAMPLE_RATE = PcmData::SAMPLE_RATE;
    static constexpr size_t DEFAULT_VOICE_LIMIT = 32;
    static constexpr int RAMP_FRAMES = 256;
    static constexpr float LIMIT = 0.98f;

    // The frame a voice has reached, published by the device thread for its channel.
    struct Cursor {
        std::atomic<int64_t> frame{0};
    };

    explicit AudioMixer(size_t voiceLimit = DEFAULT_VOICE_LIMIT);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Starts the sound at startMs (negative or not a number: 0) and plays it `loops` times (0, 1 or
    // negative: once), each repetition from startMs. Null when every voice is in use.
    std::shared_ptr<SoundChannel> play(std::shared_ptr<const PcmData> pcm, double startMs, int loops,
                                       const SoundTransform& transform);

    // Dispatches "soundComplete" on each channel whose voice ended by itself since the last call.
    void deliverCompletions();

    size_t voiceLimit() const;
    void setVoiceLimit(size_t limit);
    // Voices that are playing (a stopped voice fading out does not count).
    size_t playingVoices() const;

    // Renders `frames` interleaved stereo frames into `out` (overwriting it). Any thread.
    void mix(float* out, size_t frames);

    // Repetitions a loop count stands for: 0, 1 or negative play once.
    static int64_t repetitionsFor(int loops) { return loops > 1 ? loops : 1; }

private:
    friend class SoundChannel;

    struct Voice {
        uint64_t id = 0;
        std::shared_ptr<const PcmData> pcm;
        std::shared_ptr<Cursor> cursor;
        int64_t frame = 0;
        int64_t startFrame = 0;
        int64_t repetitionsLeft = 1;
        float gainL = 0, gainR = 0;
        float targetL = 0, targetR = 0;
        float stepL = 0, stepR = 0;
        int rampLeft = 0;
        bool stopping = false;
    };

    static void gainsFor(const SoundTransform& t, float& left, float& right);
    static void rampTo(Voice& voice, float left, float right);
    // Adds the voice's next frames into out; true when the voice is finished (ended or faded out).
    bool render(Voice& voice, float* out, size_t frames, bool& ended);
    void limit(float* out, size_t frames);

    // Called by channels (main thread).
    void stopVoice(uint64_t id);
    void setVoiceTransform(uint64_t id, const SoundTransform& transform);

    mutable std::mutex mMutex;
    std::vector<Voice> mVoices;       // guarded
    std::vector<uint64_t> mFinished;  // guarded: voices that ended by themselves, not yet delivered
    size_t mVoiceLimit;               // guarded
    float mLimiterGain = 1.0f;        // guarded

    // Main thread only: the channel of every voice that has not ended or been stopped.
    std::unordered_map<uint64_t, std::shared_ptr<SoundChannel>> mLive;
    uint64_t mNextId = 1;
};

} // namespace vantrel::platform
