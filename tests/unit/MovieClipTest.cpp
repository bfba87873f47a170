#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Juggler.h"
#include "engine/core/RenderSupport.h"
#include "engine/display/MovieClip.h"
#include "engine/errors/Errors.h"
#include "engine/events/Event.h"
#include "engine/textures/Texture.h"
#include "platform/Platform.h"
#include "platform/Sound.h"
#include "platform/fake/FakeContext3D.h"

using namespace vantrel;

namespace {

class MovieClipTest : public ::testing::Test {
protected:
    // Frame sounds play on this platform's mixer; without an output device its voices stay playing,
    // so the number of playing voices counts the sounds played.
    platform::Platform platform{std::make_unique<platform::ManualClock>(), 1024, 768};
    std::shared_ptr<platform::FakeContext3D> context = std::make_shared<platform::FakeContext3D>();
    // Frame textures 0 .. 9; texture i is (i + 1) * 4 points wide, so every frame has its own size.
    std::vector<std::shared_ptr<Texture>> textures;
    // What the clip did, in order: "action<i>" and "complete", each with the sounds played so far
    // ("complete@2").
    std::vector<std::string> trace;

    void SetUp() override {
        RenderSupport::setContext(context.get());
        for (int i = 0; i < 10; ++i) textures.push_back(Texture::empty((i + 1) * 4, 8, true, false));
    }
    void TearDown() override { RenderSupport::setContext(nullptr); }

    std::vector<std::shared_ptr<Texture>> first(int n) const { return {textures.begin(), textures.begin() + n}; }

    // The index of the texture the clip shows.
    int shown(const MovieClip& clip) const {
        for (size_t i = 0; i < textures.size(); ++i)
            if (clip.texture() == textures[i]) return static_cast<int>(i);
        return -1;
    }

    int soundsPlayed() const { return static_cast<int>(platform.audioMixer()->playingVoices()); }
    std::string note(const std::string& what) const { return what + "@" + std::to_string(soundsPlayed()); }

    static MovieClip::FrameSound sound() {
        auto pcm = std::make_shared<platform::PcmData>();
        pcm->samples.assign(2 * 44100, 0); // one second of silence
        return std::make_shared<platform::Sound>(pcm);
    }
    MovieClip::FrameAction action(int i) {
        return [this, i] { trace.push_back(note("action" + std::to_string(i))); };
    }
    void listenForComplete(MovieClip& clip) {
        clip.addEventListener(Event::COMPLETE, [this] { trace.push_back(note("complete")); });
    }
};

template <class F>
std::string errorOf(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

} // namespace

TEST_F(MovieClipTest, FramesFromTheRateAndConstructionErrors) {
    MovieClip clip(textures, 12);
    EXPECT_EQ(clip.numFrames(), 10);
    for (int i = 0; i < 10; ++i) EXPECT_DOUBLE_EQ(clip.getFrameDuration(i), 1.0 / 12);
    EXPECT_DOUBLE_EQ(clip.totalTime(), 10.0 / 12);
    EXPECT_DOUBLE_EQ(clip.fps(), 12);
    EXPECT_TRUE(clip.isPlaying());
    EXPECT_TRUE(clip.loop());
    EXPECT_EQ(clip.currentFrame(), 0);
    EXPECT_EQ(shown(clip), 0);

    EXPECT_EQ(errorOf([] { MovieClip none({}, 12); }), "Empty texture array");
    EXPECT_EQ(errorOf([&] { MovieClip slow(textures, 0); }), "Invalid fps: 0");
    EXPECT_EQ(errorOf([&] { MovieClip backwards(textures, -2.5); }), "Invalid fps: -2.5");
    EXPECT_EQ(errorOf([&] { MovieClip nan(textures, std::numeric_limits<double>::quiet_NaN()); }), "Invalid fps: NaN");
    EXPECT_EQ(errorOf([&] { clip.setFps(0); }), "Invalid fps: 0");
    EXPECT_DOUBLE_EQ(clip.fps(), 12);
}

TEST_F(MovieClipTest, NoTimeNegativeTimeAndPauseChangeNothing) {
    MovieClip clip(first(4), 10);
    clip.setFrameSound(1, sound());
    clip.advanceTime(0);
    clip.advanceTime(-1);
    clip.pause();
    clip.advanceTime(0.35);
    EXPECT_EQ(clip.currentFrame(), 0);
    EXPECT_EQ(clip.currentTime(), 0);
    EXPECT_EQ(soundsPlayed(), 0);
    clip.play();
    clip.advanceTime(0.15);
    EXPECT_EQ(clip.currentFrame(), 1);
    EXPECT_EQ(shown(clip), 1);
}

TEST_F(MovieClipTest, LoopingWithoutListenerWrapsInsideOneStepAndShowsOnlyTheLastFrameReached) {
    MovieClip clip(first(5), 10); // total 0.5 s
    clip.setFrameSound(0, sound());
    clip.setFrameSound(3, sound());
    clip.advanceTime(0.75);       // 1.5 x total: ends at 0.25 s, inside frame 2
    EXPECT_EQ(clip.currentFrame(), 2);
    EXPECT_NEAR(clip.currentTime(), 0.25, 1e-12);
    EXPECT_EQ(shown(clip), 2);
    // Every frame entered plays its sound: 3, never shown, and the wrapped frame 0.
    EXPECT_EQ(soundsPlayed(), 2);
    EXPECT_FALSE(clip.isComplete());
}

TEST_F(MovieClipTest, ClipThatDoesNotLoopStopsOnItsLastFrameAndCompletesOnce) {
    MovieClip clip(first(3), 10);
    clip.setLoop(false);
    clip.setFrameSound(2, sound());
    listenForComplete(clip);
    clip.advanceTime(0.25);
    clip.advanceTime(0.25);
    EXPECT_EQ(clip.currentFrame(), 2);
    EXPECT_EQ(shown(clip), 2);
    EXPECT_DOUBLE_EQ(clip.currentTime(), clip.totalTime());
    EXPECT_TRUE(clip.isComplete());
    EXPECT_FALSE(clip.isPlaying());
    clip.advanceTime(1.0);
    // Passing the end plays the last frame's sound once more; "complete" comes once.
    EXPECT_EQ(trace, std::vector<std::string>{"complete@2"});
    EXPECT_EQ(soundsPlayed(), 2);

    // Rewound, it plays again.
    clip.setCurrentFrame(0);
    EXPECT_FALSE(clip.isComplete());
    clip.advanceTime(0.15);
    EXPECT_EQ(clip.currentFrame(), 1);
}

TEST_F(MovieClipTest, ReachingTheTotalTimeExactlyCompletesWithoutPassingTheEnd) {
    MovieClip clip(first(2), 4); // 0.25 s frames: exact in binary
    clip.setLoop(false);
    clip.setFrameSound(1, sound());
    listenForComplete(clip);
    clip.advanceTime(0.5);
    EXPECT_EQ(trace, std::vector<std::string>{"complete@1"});
    EXPECT_TRUE(clip.isComplete());
}

TEST_F(MovieClipTest, LoopingWithListenerCompletesAtEveryPassAndGoesOnWithTheRest) {
    MovieClip clip(first(2), 4); // total 0.5 s
    clip.setFrameSound(0, sound());
    clip.setFrameSound(1, sound());
    listenForComplete(clip);
    clip.advanceTime(1.375); // two passes through the end, then 0.375 s into the third
    // Frame 1 is entered and passed at every end; frame 0's sound is not played when starting again.
    EXPECT_EQ(trace, (std::vector<std::string>{"complete@2", "complete@4"}));
    EXPECT_EQ(soundsPlayed(), 5);
    EXPECT_EQ(clip.currentFrame(), 1);
    EXPECT_DOUBLE_EQ(clip.currentTime(), 0.375);
    EXPECT_EQ(shown(clip), 1);
}

TEST_F(MovieClipTest, ChangingTheRateRescalesEveryDurationAndKeepsTheFrame) {
    MovieClip clip(first(4), 12);
    clip.setFrameDuration(2, 0.5);
    clip.advanceTime(1.5 / 12); // frame 1
    clip.setFps(24);
    EXPECT_DOUBLE_EQ(clip.fps(), 24);
    EXPECT_DOUBLE_EQ(clip.getFrameDuration(0), 1.0 / 24);
    EXPECT_DOUBLE_EQ(clip.getFrameDuration(2), 0.25);
    EXPECT_DOUBLE_EQ(clip.currentTime(), 0.75 / 12);
    EXPECT_DOUBLE_EQ(clip.totalTime(), 3.0 / 24 + 0.25);
    EXPECT_EQ(clip.currentFrame(), 1);
    clip.advanceTime(1e-9);
    EXPECT_EQ(clip.currentFrame(), 1);
}

TEST_F(MovieClipTest, AddingAndRemovingFrames) {
    MovieClip clip(first(2), 10);
    clip.addFrameAt(2, textures[5], nullptr, 0.05); // appends
    clip.addFrameAt(0, textures[6]);                // default duration
    const MovieClip::FrameSound beep = sound();
    clip.addFrame(textures[7], beep, -3);           // negative: default duration
    EXPECT_EQ(clip.numFrames(), 5);
    const std::vector<int> order = {6, 0, 1, 5, 7};
    const std::vector<double> durations = {0.1, 0.1, 0.1, 0.05, 0.1};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(clip.getFrameTexture(i), textures[order[i]]) << i;
        EXPECT_DOUBLE_EQ(clip.getFrameDuration(i), durations[i]) << i;
    }
    EXPECT_EQ(clip.getFrameSound(4), beep);
    EXPECT_NEAR(clip.totalTime(), 0.45, 1e-12);

    EXPECT_EQ(errorOf([&] { clip.addFrameAt(6, textures[0]); }), "Invalid frame id");
    EXPECT_EQ(errorOf([&] { clip.addFrameAt(-1, textures[0]); }), "Invalid frame id");
    EXPECT_EQ(errorOf([&] { clip.removeFrameAt(5); }), "Invalid frame id");
    EXPECT_EQ(errorOf([&] { clip.getFrameDuration(-1); }), "Invalid frame id");
    EXPECT_EQ(errorOf([&] { clip.setFrameSound(5, nullptr); }), "Invalid frame id");
    EXPECT_EQ(clip.numFrames(), 5);

    // Removing the current frame keeps the index; the start times follow.
    clip.setCurrentFrame(3);
    clip.removeFrameAt(3);
    EXPECT_EQ(clip.currentFrame(), 3);
    EXPECT_EQ(clip.getFrameTexture(3), textures[7]);
    EXPECT_NEAR(clip.totalTime(), 0.4, 1e-12);
    // An index left beyond the frames moves onto the last one.
    clip.removeFrameAt(3);
    EXPECT_EQ(clip.currentFrame(), 2);
    clip.advanceTime(0.05);
    EXPECT_EQ(clip.getFrameTexture(clip.currentFrame()), clip.texture());

    MovieClip single(first(1), 10);
    EXPECT_EQ(errorOf([&] { single.removeFrameAt(0); }), "Movie clip must not be empty");
}

TEST_F(MovieClipTest, SettingTheCurrentFrameAndStopping) {
    MovieClip clip(first(4), 10);
    clip.setFrameSound(0, sound());
    clip.setFrameSound(2, sound());
    clip.setFrameDuration(1, 0.3);
    clip.setCurrentFrame(2);
    EXPECT_EQ(clip.currentFrame(), 2);
    EXPECT_DOUBLE_EQ(clip.currentTime(), 0.4);
    EXPECT_EQ(shown(clip), 2);
    EXPECT_EQ(soundsPlayed(), 1);
    EXPECT_TRUE(clip.isPlaying());

    // Out of range: refused, nothing changes.
    for (int bad : {-1, 4, 5}) {
        EXPECT_EQ(errorOf([&] { clip.setCurrentFrame(bad); }), "Invalid frame id") << bad;
        EXPECT_EQ(clip.currentFrame(), 2);
        EXPECT_DOUBLE_EQ(clip.currentTime(), 0.4);
    }

    EXPECT_EQ(soundsPlayed(), 1);

    clip.stop();
    EXPECT_FALSE(clip.isPlaying());
    EXPECT_EQ(clip.currentFrame(), 0);
    EXPECT_EQ(clip.currentTime(), 0);
    EXPECT_EQ(shown(clip), 0);
    EXPECT_EQ(soundsPlayed(), 2);
}

TEST_F(MovieClipTest, ReverseTurnsTheFramesAroundWithTheirSoundsAndDurations) {
    MovieClip clip(first(3), 10);
    const MovieClip::FrameSound beep = sound();
    clip.setFrameSound(0, beep);
    clip.setFrameDuration(2, 0.25);
    clip.advanceTime(0.15);
    clip.setReverse(true);
    EXPECT_TRUE(clip.reverse());
    EXPECT_EQ(clip.currentFrame(), 0);
    EXPECT_EQ(clip.currentTime(), 0);
    EXPECT_EQ(shown(clip), 1); // the shown texture waits for the next frame change
    EXPECT_EQ(clip.getFrameTexture(0), textures[2]);
    EXPECT_EQ(clip.getFrameTexture(2), textures[0]);
    EXPECT_DOUBLE_EQ(clip.getFrameDuration(0), 0.25);
    EXPECT_EQ(clip.getFrameSound(2), beep);
    EXPECT_EQ(clip.getFrameSound(0), nullptr);

    clip.setReverse(true); // the present value: nothing happens
    EXPECT_EQ(clip.getFrameTexture(0), textures[2]);
    clip.setReverse(false);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(clip.getFrameTexture(i), textures[i]);
    EXPECT_DOUBLE_EQ(clip.getFrameDuration(2), 0.25);
}

TEST_F(MovieClipTest, EveryFrameShowsAtTheFirstTexturesSize) {
    MovieClip clip(first(3), 10);
    clip.advanceTime(0.25);
    EXPECT_EQ(shown(clip), 2);
    EXPECT_DOUBLE_EQ(clip.width(), 4);
    EXPECT_DOUBLE_EQ(clip.height(), 8);
}

TEST_F(MovieClipTest, AFrameActionRunsOnceWhenALongStepPassesItsFrame) {
    MovieClip clip(first(6), 10);
    clip.setFrameAction(3, action(3));
    double timeSeen = -1;
    int frameSeen = -1;
    clip.setFrameAction(4, [&] {
        timeSeen = clip.currentTime();
        frameSeen = clip.currentFrame();
        trace.push_back("action4");
    });
    clip.advanceTime(0.55); // 0 -> 5 in one step: frames 3 and 4 are never shown
    EXPECT_EQ(trace, (std::vector<std::string>{"action3@0", "action4"}));
    EXPECT_EQ(frameSeen, 4);
    EXPECT_DOUBLE_EQ(timeSeen, 0.4);
    EXPECT_EQ(clip.currentFrame(), 5);
    EXPECT_NEAR(clip.currentTime(), 0.55, 1e-12);

    // Staying on a frame does not repeat its action; the next pass reaches it again.
    trace.clear();
    clip.setCurrentFrame(3); // no action for a frame set by hand
    clip.advanceTime(0.01);
    EXPECT_TRUE(trace.empty());
    clip.advanceTime(0.35); // 3 -> 4 -> 5 -> wrap to 0
    EXPECT_EQ(trace, std::vector<std::string>{"action4"});
    clip.advanceTime(0.3);
    EXPECT_EQ(trace, (std::vector<std::string>{"action4", "action3@0"}));
}

TEST_F(MovieClipTest, AFrameActionCanHoldTheClipOnItsFrame) {
    struct Case {
        std::string what;
        std::function<void(MovieClip&)> act;
        int frame;
        double time;
        bool playing;
    };
    const std::vector<Case> cases = {
        {"pause", [](MovieClip& c) { c.pause(); }, 2, 0.2, false},
        {"stop", [](MovieClip& c) { c.stop(); }, 0, 0.0, false},
        {"jump", [](MovieClip& c) { c.setCurrentFrame(4); }, 4, 0.4, true},
        {"carry on", [](MovieClip& c) { c.setLoop(false); }, 3, 0.35, true},
    };
    for (const auto& c : cases) {
        MovieClip clip(first(5), 10);
        clip.setFrameAction(2, [&clip, &c] { c.act(clip); });
        clip.advanceTime(0.35);
        EXPECT_EQ(clip.currentFrame(), c.frame) << c.what;
        EXPECT_NEAR(clip.currentTime(), c.time, 1e-12) << c.what;
        EXPECT_EQ(clip.isPlaying(), c.playing) << c.what;
        EXPECT_EQ(shown(clip), c.frame) << c.what;
    }
}

TEST_F(MovieClipTest, RestartingAfterTheEndReachesFrameZero) {
    MovieClip clip(first(2), 4);
    clip.setFrameAction(0, action(0));
    listenForComplete(clip);
    clip.advanceTime(0.5);  // exactly at the end
    clip.advanceTime(0.1);  // starts again at frame 0
    EXPECT_EQ(trace, (std::vector<std::string>{"complete@0", "action0@0"}));
    EXPECT_EQ(shown(clip), 0);
}

TEST_F(MovieClipTest, DisposingTheClipTakesItOutOfItsJuggler) {
    Juggler juggler;
    auto clip = std::make_shared<MovieClip>(first(4), 10);
    juggler.add(clip);
    // The clip disposes itself when it reaches frame 2, in the middle of a step.
    clip->setFrameAction(2, [raw = clip.get()] { raw->dispose(); });
    clip->setFrameSound(3, sound());
    listenForComplete(*clip);
    juggler.advanceTime(1.0);
    EXPECT_FALSE(juggler.contains(clip.get()));
    EXPECT_TRUE(clip->isDisposed());
    // Nothing after the disposal: no later sound, no "complete".
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(soundsPlayed(), 0);

    auto other = std::make_shared<MovieClip>(first(2), 10);
    juggler.add(other);
    other->dispose();
    EXPECT_FALSE(juggler.contains(other.get()));
}
