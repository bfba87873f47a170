/*
 * Checks that sound is optional: with no audio device, or only SDL's dummy driver, the host keeps
 * running its frames. The driver is chosen through SDL_AUDIODRIVER, which has to be set before the
 * host is made. Two tests run a host in this process and play silent PCM through it; the last
 * starts the real program in a shell and reads its log.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "HeadlessGl.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/PcmData.h"
#include "platform/Sound.h"
#include "platform/SoundChannel.h"
#include "platform/sdl/SdlAudioDevice.h"

using vantrel::testing::LogCapture;

using namespace vantrel::platform;
using namespace vantrel::platform::testing;

namespace {

// Sets an environment variable for one test and puts the old value back.
class EnvScope {
public:
    EnvScope(const char* name, const char* value) : mName(name) {
        // Copied into a string at once, because setenv may invalidate the pointer getenv returned.
        // An unset variable leaves mOld empty and is unset again at the end.
        if (const char* old = std::getenv(name)) mOld = old;
        setenv(name, value, 1);
    }
    ~EnvScope() {
        if (mOld) setenv(mName, mOld->c_str(), 1);
        else unsetenv(mName);
    }

private:
    const char* mName;
    std::optional<std::string> mOld;
};

std::shared_ptr<Sound> silence(double ms) {
    auto pcm = std::make_shared<PcmData>();
    // Two samples per time step, one for each channel: 100 ms takes SAMPLE_RATE / 10 steps and
    // twice as many values. resize fills them with zeros, which is the silence.
    pcm->samples.resize(size_t(ms * PcmData::SAMPLE_RATE / 1000) * 2);
    return std::make_shared<Sound>(pcm);
}

} // namespace

TEST(AudioDevice, WithoutADeviceTheHostRunsAndSoundsRunTheirCourseSilently) {
    EnvScope driver("SDL_AUDIODRIVER", "no-such-driver");
    LogCapture log;
    auto clock = std::make_unique<ManualClock>();
    ManualClock* time = clock.get();
    SdlHost host(headlessOptions(), std::move(clock));
    EXPECT_FALSE(host.audioDevice().isOpen());
    EXPECT_TRUE(log.mentions("[Platform] No audio device (")) << "one line says so";

    // Two repetitions of 100 ms last 200 ms. Nine frames of 20 ms reach 180 ms, which is 80 ms
    // into the second; the tenth reaches the end and fires the one completion.
    auto channel = silence(100)->play(0, 2);
    ASSERT_NE(channel, nullptr);
    int completions = 0;
    channel->addEventListener(SoundChannel::SOUND_COMPLETE, [&](NativeEvent&) { ++completions; });
    for (int frame = 0; frame < 9; ++frame) {
        time->advance(20);
        ASSERT_TRUE(host.runFrame());
    }
    EXPECT_EQ(completions, 0);
    EXPECT_NEAR(channel->position(), 80, 0.05) << "the second repetition, 80 ms in";
    time->advance(20);
    host.runFrame();
    EXPECT_EQ(completions, 1);
}

TEST(AudioDevice, TheDummyDriverPlaysOrFallsBackQuietly) {
    EnvScope driver("SDL_AUDIODRIVER", "dummy");
    LogCapture log;
    SdlHost host(headlessOptions());
    // Either outcome passes, since the SDL build decides whether the dummy driver exists, but a
    // device that did not open must have been logged.
    if (host.audioDevice().isOpen()) EXPECT_EQ(host.audioDevice().driver(), "dummy");
    else EXPECT_TRUE(log.mentions("[Platform] No audio device ("));
    EXPECT_NE(silence(50)->play(), nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(host.runFrame());
}

TEST(AudioDevice, TheProgramKeepsRunningWithNoAudioDevice) {
    const std::string out = ::testing::TempDir() + "vantrel_no_audio.log";
    // The variable is set for the child process only. Both output streams go to the file, so the
    // log line is found whichever one it is written to.
    const std::string cmd = "SDL_AUDIODRIVER=no-such-driver " + std::string(VANTREL_BINARY) +
                            " --headless --frames 5 > " + out + " 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(out);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("[Platform] No audio device ("), std::string::npos) << text;
}
