/*
 * Plays generated tones through an AudioMixer and checks lengths, positions, levels and
 * completions. Playback advances only as the device pulls frames, so a test moves time in exact
 * steps and needs no sound hardware or waiting. Completions take two steps: pumping brings a voice
 * to its end, then deliverCompletions calls the listeners. Most tests pump a ManualAudioDevice,
 * while the last one lets a ManualClock decide how much is pulled.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/AudioMixer.h"
#include "platform/ClockAudioDevice.h"
#include "platform/Clock.h"
#include "platform/PcmData.h"
#include "platform/Sound.h"
#include "platform/SoundChannel.h"
#include "platform/fake/ManualAudioDevice.h"
#include "support/EachRow.h"

using namespace vantrel::platform;
using vantrel::testing::eachRow;

namespace {

constexpr int kRate = AudioMixer::SAMPLE_RATE;

// A stereo sine of the given length, the same on both sides.
std::shared_ptr<Sound> tone(double ms, double amplitude = 0.5, double hz = 441) {
    auto pcm = std::make_shared<PcmData>();
    // Rounded to whole frames. Each frame holds two interleaved samples, left at 2 * i and right
    // at 2 * i + 1.
    const auto frames = size_t(std::llround(ms * kRate / 1000.0));
    pcm->samples.resize(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        // An amplitude of 0.5 peaks near 16384. Amplitudes must stay within 1, or the value no
        // longer fits int16_t.
        const auto v = int16_t(std::lround(32767.0 * amplitude * std::sin(2 * M_PI * hz * double(i) / kRate)));
        pcm->samples[2 * i] = pcm->samples[2 * i + 1] = v;
    }
    return std::make_shared<Sound>(pcm);
}

// Root mean square of one side, 0 for left and 1 for right. The start is counted in frames, not
// samples, and a start at or past the end gives 0.
double rms(const std::vector<float>& out, int side, size_t from = 0) {
    double sum = 0;
    size_t n = 0;
    for (size_t i = from; i < out.size() / 2; ++i, ++n) sum += double(out[2 * i + side]) * out[2 * i + side];
    return n ? std::sqrt(sum / double(n)) : 0;
}

// The mixer must stay declared before the device, because members are initialised in that order
// and the device is built from the mixer.
struct Rig {
    std::shared_ptr<AudioMixer> mixer = std::make_shared<AudioMixer>();
    ManualAudioDevice device{mixer};

    // Counts the completions a channel sends.
    static std::shared_ptr<int> countCompletions(SoundChannel& channel) {
        // The listener shares ownership of the counter, so it stays valid even if the channel
        // outlives the test's own pointer.
        auto count = std::make_shared<int>(0);
        channel.addEventListener(SoundChannel::SOUND_COMPLETE, [count](NativeEvent&) { ++*count; });
        return count;
    }
    // Renders and delivers in one go. Tests that act between the two steps pump the device
    // directly.
    void pumpMs(double ms) {
        device.pumpMs(ms);
        mixer->deliverCompletions();
    }
};

} // namespace

TEST(AudioMixer, RepeatCountsAndStartPositionGiveThePlayingLength) {
    // (loops, start ms) -> when the completion comes, for a 1000 ms sound. Every repetition restarts
    // at the start position; 0, 1 and negative counts play once.
    struct Case {
        int loops;
        double startMs;
        double lengthMs;
    };
    // The length is plays * (1000 - start): 2 plays from 500 give 2 * 500 = 1000, and 4 from 750
    // give 4 * 250 = 1000.
    const Case cases[] = {{0, 0, 1000}, {1, 0, 1000}, {-3, 0, 1000}, {3, 0, 3000}, {2, 500, 1000}, {4, 750, 1000}};
    eachRow(cases, [&](const Case& c) {
        SCOPED_TRACE("loops " + std::to_string(c.loops) + " from " + std::to_string(c.startMs));
        Rig rig;
        auto channel = tone(1000)->play(*rig.mixer, c.startMs, c.loops);
        ASSERT_NE(channel, nullptr);
        auto completions = Rig::countCompletions(*channel);
        // Stopping 1 ms short and then pumping that last one pins the end to a single millisecond.
        rig.pumpMs(c.lengthMs - 1);
        EXPECT_EQ(*completions, 0);
        EXPECT_TRUE(channel->isPlaying());
        rig.pumpMs(1);
        EXPECT_EQ(*completions, 1);
        EXPECT_FALSE(channel->isPlaying());
        rig.pumpMs(2000);
        EXPECT_EQ(*completions, 1) << "one completion only";
    });
}

TEST(AudioMixer, CompletionWaitsForTheMainThreadAndNeverFollowsAStop) {
    Rig rig;
    auto sound = tone(100);
    auto ended = sound->play(*rig.mixer);
    auto stopped = sound->play(*rig.mixer);
    auto stoppedLate = sound->play(*rig.mixer);
    auto endedCount = Rig::countCompletions(*ended);
    auto stoppedCount = Rig::countCompletions(*stopped);
    auto lateCount = Rig::countCompletions(*stoppedLate);

    stopped->stop();
    // Rig's own pumpMs would deliver straight away and leave no gap in which to stop the third
    // channel.
    rig.device.pumpMs(200); // all three have reached their end on the device
    EXPECT_EQ(*endedCount, 0) << "nothing is dispatched on the device's side";
    stoppedLate->stop(); // after its end was posted, before delivery
    rig.mixer->deliverCompletions();
    EXPECT_EQ(*endedCount, 1);
    EXPECT_EQ(*stoppedCount, 0);
    EXPECT_EQ(*lateCount, 0);
}

TEST(AudioMixer, PositionFollowsThePumpedFramesAndStaysPutWhenInert) {
    Rig rig;
    auto channel = tone(1000)->play(*rig.mixer, 200, 2);
    EXPECT_NEAR(channel->position(), 200, 0.05);
    rig.pumpMs(300);
    EXPECT_NEAR(channel->position(), 500, 0.05);
    // 1000 ms pumped in all: the first pass took 800 (200 to 1000), so the second has run 200 and
    // stands at 200 + 200 = 400.
    rig.pumpMs(700); // the second repetition restarts at 200 ms, and 200 ms into it
    EXPECT_NEAR(channel->position(), 400, 0.05);
    channel->stop();
    rig.pumpMs(300);
    EXPECT_NEAR(channel->position(), 400, 0.05) << "frozen at the stop";

    auto ended = tone(100)->play(*rig.mixer);
    rig.pumpMs(500);
    EXPECT_NEAR(ended->position(), 100, 0.05) << "an ended channel stays at the end";
    // Inert channels take calls without effect.
    ended->stop();
    ended->setSoundTransform(SoundTransform(0.2, 0));
    EXPECT_DOUBLE_EQ(ended->soundTransform().volume, 0.2);
    EXPECT_EQ(rig.mixer->playingVoices(), 0u);
}

TEST(AudioMixer, AFullMixerGivesNoChannelUntilAVoiceIsFree) {
    auto mixer = std::make_shared<AudioMixer>(3);
    ManualAudioDevice device(mixer);
    auto sound = tone(100);
    std::vector<std::shared_ptr<SoundChannel>> channels;
    for (int i = 0; i < 3; ++i) channels.push_back(sound->play(*mixer));
    for (const auto& c : channels) ASSERT_NE(c, nullptr);
    EXPECT_EQ(sound->play(*mixer), nullptr);
    channels[0]->stop(); // a stopped voice frees its place at once, even while it fades out
    // The returned channel is dropped at once, yet its voice keeps the place: the next play is
    // refused.
    EXPECT_NE(sound->play(*mixer), nullptr);
    EXPECT_EQ(sound->play(*mixer), nullptr);
    // Longer than the 100 ms sounds, so every voice ends. Places come free by rendering alone,
    // with no completions delivered.
    device.pumpMs(200);
    EXPECT_EQ(mixer->playingVoices(), 0u);
    EXPECT_NE(sound->play(*mixer), nullptr);
}

TEST(AudioMixer, VolumeScalesAndPanSilencesTheOtherSide) {
    // One mixer per setting, each pumped for the same span, so the outputs can be compared
    // directly.
    Rig full, half, left;
    auto sound = tone(500);
    sound->play(*full.mixer, 0, 1, SoundTransform(1, 0));
    sound->play(*half.mixer, 0, 1, SoundTransform(0.5, 0));
    sound->play(*left.mixer, 0, 1, SoundTransform(1, -1));
    auto a = full.device.pumpMs(200), b = half.device.pumpMs(200), c = left.device.pumpMs(200);
    // A sine of amplitude 0.5 has an rms of about 0.354. This also keeps the ratios below from
    // dividing by silence.
    ASSERT_GT(rms(a, 0), 0.3);
    EXPECT_NEAR(rms(b, 0) / rms(a, 0), 0.5, 0.001);
    EXPECT_NEAR(rms(b, 1) / rms(a, 1), 0.5, 0.001);
    // Panning hard left leaves the left side at its centred level rather than boosting it.
    EXPECT_NEAR(rms(c, 0), rms(a, 0), 1e-6);
    EXPECT_EQ(rms(c, 1), 0.0);
}

TEST(AudioMixer, VolumeChangesRampInsteadOfJumping) {
    Rig rig;
    auto channel = tone(1000, 0.5)->play(*rig.mixer);
    rig.device.pumpMs(50);
    channel->setSoundTransform(SoundTransform(0.25, 0));
    auto out = rig.device.pump(AudioMixer::RAMP_FRAMES * 4);
    // Within the ramp the level lies between the old and the new one; after it, at the new one.
    const double during = rms(std::vector<float>(out.begin(), out.begin() + AudioMixer::RAMP_FRAMES), 0);
    // The offset counts frames and skips the whole ramp, while the slice above counts samples and
    // so covers only the ramp's first half.
    const double after = rms(out, 0, AudioMixer::RAMP_FRAMES);
    // The settled rms is 0.5 * 0.25 / sqrt(2), about 0.088.
    EXPECT_NEAR(after, 0.5 * 0.25 / std::sqrt(2.0), 0.005);
    EXPECT_GT(during, after * 1.3);
    // No step between consecutive samples larger than the sine itself can make.
    const double maxStep = 0.5 * 2 * M_PI * 441 / kRate * 1.2;
    // Compares neighbouring frames of the left side. The bound is the steepest slope of the sine
    // at its old, louder level, plus 20 percent.
    for (size_t i = 1; i < out.size() / 2; ++i) EXPECT_LE(std::fabs(out[2 * i] - out[2 * i - 2]), maxStep);
}

TEST(AudioMixer, TheLimiterKeepsASumOfLoudVoicesInRange) {
    Rig rig;
    auto sound = tone(500, 0.9);
    // Six voices in phase would peak at 6 * 0.9 = 5.4 if simply added.
    for (int i = 0; i < 6; ++i) sound->play(*rig.mixer);
    auto out = rig.device.pumpMs(300);
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    EXPECT_LE(peak, AudioMixer::LIMIT + 1e-6);
    EXPECT_GT(rms(out, 0), 0.5) << "limited, not silenced";
}

TEST(AudioMixer, ZeroLengthAndPastTheEndStartsCompleteAtOnce) {
    Rig rig;
    // The start lies far beyond the 100 ms sound, and the 999 plays still yield a single
    // completion.
    auto past = tone(100)->play(*rig.mixer, 5000, 999);
    auto empty = std::make_shared<Sound>(std::make_shared<PcmData>())->play(*rig.mixer, 0, 3);
    auto pastCount = Rig::countCompletions(*past);
    auto emptyCount = Rig::countCompletions(*empty);
    // The listeners were added after play returned and still hear the completion, since it waits
    // for delivery.
    rig.pumpMs(1);
    EXPECT_EQ(*pastCount, 1);
    EXPECT_EQ(*emptyCount, 1);
}

TEST(AudioMixer, ChannelsOutliveTheirMixer) {
    std::shared_ptr<SoundChannel> channel;
    {
        // The only named owner of the mixer goes at the end of this block, while the channel is
        // kept and used afterwards.
        auto mixer = std::make_shared<AudioMixer>();
        channel = tone(100)->play(*mixer);
    }
    channel->setSoundTransform(SoundTransform(0.5, 0));
    channel->stop();
    EXPECT_FALSE(channel->isPlaying());
}

TEST(ClockAudioDevice, TheSilentOutputFollowsTheClock) {
    auto mixer = std::make_shared<AudioMixer>();
    ManualClock clock;
    ClockAudioDevice device(mixer, clock);
    auto channel = tone(1000)->play(*mixer);
    auto completions = Rig::countCompletions(*channel);
    // Thirty steps of 1000 / 60 ms make 500 ms, half of the sound.
    for (int i = 0; i < 30; ++i) {
        clock.advance(1000.0 / 60);
        device.update();
    }
    EXPECT_NEAR(channel->position(), 500, 0.05);
    // Brings the total to 1100 ms, so one large update has to carry the channel past its end at
    // 1000.
    clock.advance(600);
    device.update();
    mixer->deliverCompletions();
    EXPECT_EQ(*completions, 1);
}
