/*
 * Checks SoundManager on generated tones by comparing two views of a play: the record kept per id,
 * with its logical volume, and the channel that is heard. The views part when sounds are muted,
 * and when an id is played again, which moves the record to the new channel while the old one
 * sounds on. Tests therefore keep channel pointers from before a replay or stop. Fades, scheduled
 * stops and end callbacks take effect as rig.run advances time, so the run lengths are chosen
 * around their due times.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/SoundRig.h"
#include "engine/errors/Error.h"
#include "services/sound/SoundManager.h"

using namespace vantrel;
using vantrel::testing::SoundRig;

namespace {

class SoundManagerTest : public ::testing::Test {
protected:
    // The lengths matter to the tests: "a" and "b" last 2000 ms and "short" 300 ms, and the run
    // times below are worked out from them.
    SoundManagerTest() {
        manager.addSound("a", SoundRig::tone(2000));
        manager.addSound("b", SoundRig::tone(2000, 0.5, 882));
        manager.addSound("short", SoundRig::tone(300));
    }
    // What is really sent to the channel, as opposed to getSoundVolume, which reads the record.
    // While muted this is 0 and the record keeps its value.
    double channelVolume(const std::shared_ptr<platform::SoundChannel>& channel) {
        return channel->soundTransform().volume;
    }

    // Declared before the manager, so it is built first and is still there when the manager is
    // destroyed.
    SoundRig rig;
    SoundManager manager;
};

// Returns the text of an Error, or a fixed phrase when nothing was thrown, so a missing error
// shows up as a readable mismatch. Exceptions of other types pass through to the test.
std::string errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& e) {
        return e.what();
    }
    return "(no error)";
}

} // namespace

TEST_F(SoundManagerTest, ErrorsCarryTheirFixedTexts) {
    struct Case {
        std::function<void()> action;
        std::string message;
    };
    const std::string notAdded =
        ") is not in the Sound Manager. Try adding it to the Sound Manager first.";
    manager.addSound("nothing", nullptr); // a file that failed to load counts as not added
    // The rows from setVolume on use "a", which is added but not playing, so they reach the errors
    // about a missing record and not those about an unknown sound.
    const Case cases[] = {
        {[&] { manager.playSound("x"); }, "The sound you are trying to play (x" + notAdded},
        {[&] { manager.ResumeSound("x"); }, "The sound you are trying to play (x" + notAdded},
        {[&] { manager.playMusic("nothing"); }, "The sound you are trying to play (nothing" + notAdded},
        {[&] { manager.ResumeMusic("x"); }, "The sound you are trying to play (x" + notAdded},
        {[&] { manager.crossFade("a", "x"); }, "The sound you are trying to play (x" + notAdded},
        {[&] { manager.removeSound("x"); }, "The sound you are trying to remove is not in the sound manager"},
        {[&] { manager.setVolume("a", 0.5); }, "This sound (id = a ) is not currently playing"},
        {[&] { manager.getSoundChannel("a"); },
         "You are trying to get a non-existent soundChannel. Play the sound first in order to assign a channel."},
        {[&] { manager.getSoundTransform("a"); },
         "You are trying to get a non-existent soundTransform. Play the sound first in order to assign a "
         "transform."},
        {[&] { manager.getSoundVolume("a"); },
         "You are trying to get a non-existent volume. Play the sound first in order to assign a volume."},
    };
    for (const Case& c : cases) EXPECT_EQ(errorOf(c.action), c.message);
    EXPECT_TRUE(manager.currPlayingSounds.empty()) << "nothing is started before an error";
    // The quiet cases.
    EXPECT_NO_THROW(manager.stopSound("a"));
    EXPECT_NO_THROW(manager.tweenVolume("a", 1, 1));
    EXPECT_NO_THROW(manager.tweenVolumeComplex("a", 0, 1, "stop"));
    EXPECT_EQ(manager.getPausePos("a"), 0);
}

TEST_F(SoundManagerTest, AReplayKeepsTheNewRecordThroughTheOldEndAndStopAllReachesBoth) {
    manager.playSound("a", 1, 1);
    auto first = manager.getSoundChannel("a");
    // The starts lie 500 ms apart. At 2100 ms the first 2000 ms tone is over, while the second,
    // due to end at 2500 ms, still plays.
    rig.run(500);
    manager.playSound("a", 0.5, 1);
    auto second = manager.getSoundChannel("a");
    ASSERT_NE(first, second);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());

    rig.run(1600); // the first ends by itself; its end must not remove the newer record
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(manager.soundIsPlaying("a"));
    EXPECT_EQ(manager.getSoundChannel("a"), second);

    // Both play again; stopAllSounds stops the replaced channel too.
    manager.playSound("b");
    auto older = manager.getSoundChannel("b");
    manager.playSound("b");
    auto newer = manager.getSoundChannel("b");
    // Three channels sound here: second under "a", and older and newer under "b". The record of
    // "b" points only to newer, so stopping by record alone would miss older.
    manager.stopAllSounds();
    EXPECT_FALSE(older->isPlaying());
    EXPECT_FALSE(newer->isPlaying());
    EXPECT_FALSE(second->isPlaying());
    EXPECT_TRUE(manager.currPlayingSounds.empty());
    EXPECT_EQ(rig.host.platform().audio().playingVoices(), 0u);
}

TEST_F(SoundManagerTest, StopSoundReachesOnlyTheNewestPlayOfAnId) {
    manager.playSound("a");
    auto older = manager.getSoundChannel("a");
    manager.playSound("a");
    auto newer = manager.getSoundChannel("a");
    // The stop goes through the record, which belongs to the newer play. Afterwards soundIsPlaying
    // is false although the older channel still sounds, since it answers for the record.
    manager.stopSound("a");
    EXPECT_FALSE(newer->isPlaying());
    EXPECT_TRUE(older->isPlaying());
    EXPECT_FALSE(manager.soundIsPlaying("a"));
    EXPECT_TRUE(manager.soundIsAdded("a"));
}

TEST_F(SoundManagerTest, MutingKeepsTheLogicalVolumeAndReachesReplacedChannels) {
    // The two plays get different volumes, 0.8 and 0.6, so an unmute that gave both the same value
    // would be noticed.
    manager.playSound("a", 0.8);
    auto replaced = manager.getSoundChannel("a");
    manager.muteAll(true);
    EXPECT_TRUE(manager.isMuted());
    EXPECT_EQ(channelVolume(replaced), 0);

    manager.playSound("a", 0.6, 1, -1); // started while muted: silent, the record keeps 0.6
    auto current = manager.getSoundChannel("a");
    EXPECT_EQ(channelVolume(current), 0);
    EXPECT_DOUBLE_EQ(manager.getSoundVolume("a"), 0.6);
    // This step is rendered and dropped, so the 50 ms measured next hold only sound from after the
    // change.
    rig.step(20);
    EXPECT_EQ(SoundRig::rms(rig.step(50)), 0) << "nothing is heard while muted";

    manager.muteAll(false);
    EXPECT_DOUBLE_EQ(channelVolume(current), 0.6);
    EXPECT_EQ(current->soundTransform().pan, 0) << "muteAll centres the pan";
    EXPECT_DOUBLE_EQ(channelVolume(replaced), 0.8) << "the replaced channel gets its own volume back";
    rig.step(20);
    EXPECT_GT(SoundRig::rms(rig.step(50)), 0.1);
}

TEST_F(SoundManagerTest, ATweenWhileMutedMovesOnlyTheLogicalVolume) {
    manager.playSound("a", 1);
    manager.muteAll(true);
    // The fade has to go on in the record without reaching the channel, or it would be heard
    // through the mute. Unmuting then picks up 0.3 and not the volume from before the mute.
    manager.tweenVolume("a", 0.3, 0.5);
    rig.run(600);
    EXPECT_DOUBLE_EQ(manager.getSoundVolume("a"), 0.3);
    EXPECT_EQ(channelVolume(manager.getSoundChannel("a")), 0);
    manager.muteAll(false);
    EXPECT_DOUBLE_EQ(channelVolume(manager.getSoundChannel("a")), 0.3);
}

TEST_F(SoundManagerTest, TweenVolumeIsLinearOnTheRecordAndTheChannel) {
    // Started off centre at 0.5 so that the pan check further down has something to detect.
    manager.playSound("a", 0, 1, 0.5);
    manager.tweenVolume("a", 1, 1);
    // Half of the 1 s fade: 0 + (1 - 0) * 0.5 = 0.5, the same on record and channel.
    rig.run(500);
    EXPECT_NEAR(manager.getSoundVolume("a"), 0.5, 1e-9);
    EXPECT_NEAR(channelVolume(manager.getSoundChannel("a")), 0.5, 1e-9);
    EXPECT_EQ(manager.getSoundTransform("a").pan, 0) << "a tween step centres the pan";
    rig.run(600);
    EXPECT_DOUBLE_EQ(manager.getSoundVolume("a"), 1);

    // A zero-length fade reaches its volume at the next frame.
    manager.playSound("b", 0);
    manager.tweenVolume("b", 0.7, 0);
    // Still the old value, because a tween is applied by frames and not inside the call that
    // starts it.
    EXPECT_EQ(manager.getSoundVolume("b"), 0);
    rig.step(16);
    EXPECT_DOUBLE_EQ(manager.getSoundVolume("b"), 0.7);
}

// The stop that a fade schedules stops the sound it faded: the same id started again meanwhile (a
// quick return to the menu starts its theme again) plays on.
TEST_F(SoundManagerTest, AStopAfterAFadeStopsTheFadedSoundNotALaterStart) {
    struct Case {
        const char* name;
        std::function<void()> fadeOut;
    } cases[] = {
        {"tweenVolumeComplex", [&] { manager.tweenVolumeComplex("a", 0, 1, "stop"); }},
        {"crossFade", [&] { manager.crossFade("a", "b", 1, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous row left playing, such as "b" after the cross-fade and the
        // later start of "a".
        manager.stopAllSounds();
        manager.playSound("a", 1);
        auto faded = manager.getSoundChannel("a");
        c.fadeOut();
        // The fade starts at 0 ms, the replay comes at 500, the scheduled stop is due at 1000 and
        // the checks run at 1100. The replay must get neither that stop nor the remaining fade
        // steps, so its volume stays 1.
        rig.run(500);
        manager.playSound("a", 1);
        auto fresh = manager.getSoundChannel("a");
        rig.run(600); // the 1 s mark passes
        EXPECT_FALSE(faded->isPlaying()) << "the faded sound is stopped";
        EXPECT_TRUE(fresh->isPlaying()) << "the later start plays on";
        EXPECT_EQ(manager.getSoundChannel("a"), fresh);
        EXPECT_DOUBLE_EQ(channelVolume(fresh), 1);
    }

    // Without a later start the faded id is stopped and forgotten.
    manager.stopAllSounds();
    manager.playSound("a", 1);
    auto faded = manager.getSoundChannel("a");
    manager.tweenVolumeComplex("a", 0, 0.5, "stop");
    rig.run(600);
    EXPECT_FALSE(faded->isPlaying());
    EXPECT_FALSE(manager.soundIsPlaying("a"));

    // Any end action other than "stop" adds nothing.
    manager.playSound("b", 1);
    manager.tweenVolumeComplex("b", 0.5, 0.2, "fade");
    manager.tweenVolumeComplex("b", 0.5, 0.2);
    // Long enough for both 0.2 s fades to end, so a stop wrongly scheduled by either would have
    // happened.
    rig.run(400);
    EXPECT_TRUE(manager.soundIsPlaying("b"));
}

TEST_F(SoundManagerTest, CrossFadeToAPlayingSoundDoesNotRestartIt) {
    manager.playSound("a", 1);
    manager.playSound("b", 0.2);
    auto in = manager.getSoundChannel("b");
    rig.run(300);
    const double before = in->position();
    manager.crossFade("a", "b", 1, 0.8);
    EXPECT_EQ(manager.getSoundChannel("b"), in);
    rig.run(500);
    EXPECT_GT(in->position(), before) << "not restarted";
    // Halfway through the 1 s fade: 0.2 + (0.8 - 0.2) * 0.5 = 0.5. A fade that began at silence
    // would give 0.4.
    EXPECT_NEAR(manager.getSoundVolume("b"), 0.5, 1e-9) << "from its own volume 0.2 towards 0.8";
    rig.run(550);
    EXPECT_DOUBLE_EQ(manager.getSoundVolume("b"), 0.8);
    EXPECT_FALSE(manager.soundIsPlaying("a")) << "the faded-out sound is stopped after the fade";

    // A sound that does not play starts silent; with nothing to fade out no stop is scheduled.
    manager.crossFade("gone", "a", 0.5, 1);
    EXPECT_TRUE(manager.soundIsPlaying("a"));
    EXPECT_EQ(manager.getSoundVolume("a"), 0);
    rig.run(600);
    EXPECT_DOUBLE_EQ(manager.getSoundVolume("a"), 1);
}

TEST_F(SoundManagerTest, TheMusicCallbackRunsOnceAtTheNaturalEndBeforeTheRecordGoes) {
    // Each callback stores whether the id still has a record at that moment, so one vector shows
    // both how often it ran and that it ran before the removal.
    std::vector<bool> playingAtCallback;
    auto callback = [&] { playingAtCallback.push_back(manager.soundIsPlaying("short")); };
    manager.playMusic("short", 1, 2, 0, 0, callback);
    // Two plays of 300 ms end at 600 ms: nothing may have been called at 550, and exactly one call
    // is due by 650, not one per repetition.
    rig.run(550);
    EXPECT_TRUE(playingAtCallback.empty());
    rig.run(100);
    EXPECT_EQ(playingAtCallback, std::vector<bool>{true});
    EXPECT_FALSE(manager.soundIsPlaying("short"));

    // Not after a stop, a stop-all or a stop fade.
    manager.playMusic("short", 1, 1, 0, 0, callback);
    manager.stopSound("short");
    manager.playMusic("a", 1, 1, 0, 0, callback);
    manager.stopAllSounds();
    manager.playMusic("b", 1, 1, 0, 0, callback);
    manager.tweenVolumeComplex("b", 0, 0.2, "stop");
    // Longer than the 2000 ms tones, so a callback still attached to any of the three stopped
    // plays would have fired by now.
    rig.run(2500);
    EXPECT_EQ(playingAtCallback.size(), 1u);
}

TEST_F(SoundManagerTest, PausePositionIsReadAndStoredInTheRecord) {
    manager.playSound("a", 1, 1, 0, 250);
    rig.run(400);
    // The play began at an offset of 250 ms and ran for 400, hence 650. This call also stores the
    // position, so it has to come before the next line reads it from the record.
    EXPECT_NEAR(manager.getPausePos("a"), 650, 0.05);
    EXPECT_NEAR(*manager.currPlayingSounds.at("a")->position, 650, 0.05);
    manager.stopSound("a");
    EXPECT_EQ(manager.getPausePos("a"), 0);
}

TEST_F(SoundManagerTest, RemovingAPlayingSoundLeavesItAudibleButUnknown) {
    manager.playSound("a");
    auto channel = manager.getSoundChannel("a");
    manager.removeSound("a");
    EXPECT_FALSE(manager.soundIsAdded("a"));
    EXPECT_FALSE(manager.soundIsPlaying("a"));
    EXPECT_TRUE(channel->isPlaying());
    // The removed id can no longer be used to stop the channel, so stopAllSounds has to reach
    // channels that have no record.
    manager.stopAllSounds();
    EXPECT_FALSE(channel->isPlaying()) << "no sound is left out of reach";
}

TEST_F(SoundManagerTest, GlobalVolumeSetsThePlayingSoundsOnly) {
    manager.setGlobalVolume(0.3); // nothing plays: nothing changes
    manager.playSound("a", 0.9, 1, 0.5);
    manager.playSound("b", 0.1);
    manager.setGlobalVolume(0.4);
    EXPECT_DOUBLE_EQ(manager.getSoundVolume("a"), 0.4);
    EXPECT_DOUBLE_EQ(channelVolume(manager.getSoundChannel("b")), 0.4);
    EXPECT_EQ(manager.getSoundTransform("a").pan, 0);
    manager.playSound("short", 0.7);
    EXPECT_DOUBLE_EQ(manager.getSoundVolume("short"), 0.7) << "later sounds use their own volume";
    // setVolume and setGlobalVolume do not consult the mute flag.
    manager.muteAll(true);
    manager.setVolume("a", 0.6);
    EXPECT_DOUBLE_EQ(channelVolume(manager.getSoundChannel("a")), 0.6);
    EXPECT_TRUE(manager.isMuted());
}

TEST_F(SoundManagerTest, AFullMixerStartsNothingAndRaisesNothing) {
    rig.host.platform().audio().setVoiceLimit(1);
    // Takes the only voice. The play of "b" then gets no channel, so no record is made for it.
    manager.playSound("a");
    EXPECT_NO_THROW(manager.playSound("b"));
    EXPECT_FALSE(manager.soundIsPlaying("b"));
}

TEST(SoundManagerLifetime, FadesAndEndsThatOutliveTheManagerDoNothing) {
    SoundRig rig;
    // Declared outside the block so that the channel can still be examined once the manager has
    // been destroyed.
    std::shared_ptr<platform::SoundChannel> channel;
    {
        SoundManager manager;
        manager.addSound("s", SoundRig::tone(200));
        manager.playMusic("s", 1, 1, 0, 0, [] { FAIL() << "callback after the manager is gone"; });
        channel = manager.getSoundChannel("s");
        manager.tweenVolumeComplex("s", 0, 0.1, "stop");
    }
    // Passes both the 0.1 s mark of the scheduled stop and the 200 ms end of the tone, so each
    // handler comes due with the manager already gone.
    rig.run(400);
    EXPECT_FALSE(channel->isPlaying());
}
