/*
 * Exercises the Music, Ambient and SoundFX families and the TrackLoader against a SoundRig that
 * advances frames and audio. A typical test asks a family to load something, steps frames until
 * the load is done, then reads the result from the family's fields, its soundManager and the list
 * of files the assets were asked for. Loads and fades move on with rig.step and rig.run, which
 * take milliseconds, so a result that needs a later frame is missing until one of them has run.
 * The asset object is shared between test and family, which lets a test count requests while the
 * family makes them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "support/EachRow.h"
#include "support/FileSoundAssets.h"
#include "support/SoundRig.h"
#include "engine/errors/Error.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "services/sound/TrackLoader.h"
#include "support/LogCapture.h"

using namespace vantrel;
using vantrel::testing::FileSoundAssets;
using vantrel::testing::LogCapture;
using vantrel::testing::SoundRig;
using vantrel::testing::eachRow;

namespace {

// Each call builds a separate asset manager, so the request counts a test compares hold its own
// loads and not those of another test.
std::shared_ptr<FileSoundAssets> standInAssets() {
    return std::make_shared<FileSoundAssets>(vantrel::testing::installDirectory());
}

// Runs frames until the family's loads are done.
template <class Family>
void finishLoading(SoundRig& rig, Family& family, const FileSoundAssets& assets) {
    // Waits for the assets and for the loader, because requests can still be queued in the loader
    // after a file is done. The cap of 1000 frames of 16 ms, 16 s of rig time, ends the loop when
    // a load never finishes. Nothing is reported in that case, so callers have to assert on the
    // loaded result themselves.
    for (int i = 0; i < 1000 && (assets.loading() || family.loader().isLoading()); ++i) rig.step(16);
}

// GoogleTest builds a new fixture for each test, so currentSong, pauseArr and the loaded tracks do
// not carry over from one test to the next.
class MusicTest : public ::testing::Test {
protected:
    // Gives the channel of the newest play of an id and throws when that id has no playing record.
    // A replay puts another channel behind the same id, so comparing kept pointers shows whether a
    // track was restarted.
    std::shared_ptr<platform::SoundChannel> channel(const std::string& id) {
        return music.soundManager->getSoundChannel(id);
    }

    // Members are built in this order and destroyed in reverse: assets must precede music, whose
    // initializer takes it, and the rig outlives both.
    SoundRig rig;
    std::shared_ptr<FileSoundAssets> assets = standInAssets();
    Music music{assets};
};

} // namespace

TEST_F(MusicTest, LoadingWithoutPlayRegistersOnly) {
    EXPECT_DOUBLE_EQ(music.globalVol, 0.5);
    // A marker value: if a load without play touched currentSong, the comparison further down
    // would no longer find Phantom.
    music.currentSong = "Phantom";
    music.LoadMainTheme(false, 0, 0);
    EXPECT_EQ(music.MUS_MainTheme, nullptr) << "the load completes on a later frame";
    finishLoading(rig, music, *assets);
    ASSERT_NE(music.MUS_MainTheme, nullptr);
    EXPECT_EQ(music.soundManager->sounds.at("MainTheme"), music.MUS_MainTheme) << "asset MainTheme_01";
    EXPECT_FALSE(music.soundManager->soundIsPlaying("MainTheme"));
    EXPECT_EQ(music.currentSong, "Phantom");

    // The id and the file name are spelled differently for this track, so an id derived from the
    // path would make the lookup with at() throw.
    music.LoadSciFiWhistle();
    finishLoading(rig, music, *assets);
    EXPECT_EQ(music.soundManager->sounds.at("SciFiWhistle"), music.MUS_SciFiWhistle) << "asset ScifWhistle_v001a002";
    EXPECT_EQ(assets->enqueued().back(), "./media/audio/music/ScifWhistle_v001a002.mp3");
}

TEST_F(MusicTest, APlayedTrackFadesInAndClearsCurrentSongWhenItEnds) {
    music.globalVol = 0.8;
    music.LoadSolo(true, 1, 1);
    finishLoading(rig, music, *assets);
    ASSERT_TRUE(music.soundManager->soundIsPlaying("Solo"));
    EXPECT_EQ(music.currentSong, "Solo");
    // Checked against 0.1 and not 0 because frames may pass between the start and this line. A 1 s
    // fade to 0.8 gains about 0.013 per 16 ms frame, so roughly seven frames fit under the limit.
    EXPECT_LT(music.soundManager->getSoundVolume("Solo"), 0.1) << "starts silent";
    rig.run(1100);
    EXPECT_DOUBLE_EQ(music.soundManager->getSoundVolume("Solo"), 0.8);
    // The track has already played for 1100 ms, so another full length is sure to pass its end.
    rig.run(music.MUS_Solo->length());
    EXPECT_FALSE(music.soundManager->soundIsPlaying("Solo"));
    EXPECT_EQ(music.currentSong, std::nullopt);
}

// Any start ending by itself clears the current name, even while a later track plays on: rooms
// that wait for no current song then start theirs.
TEST_F(MusicTest, AnEarlierTrackEndingClearsCurrentSongWhileTheLaterPlays) {
    music.LoadSolo();
    music.LoadDoom();
    finishLoading(rig, music, *assets);
    music.Play_Solo(1);
    // Kept now because the record of Solo goes when the track ends, and asking for the channel by
    // id would then throw.
    auto earlier = channel("Solo");
    music.Play_Doom(999);
    EXPECT_EQ(music.currentSong, "Doom");
    rig.run(music.MUS_Solo->length() + 100);
    ASSERT_FALSE(earlier->isPlaying());
    EXPECT_TRUE(music.soundManager->soundIsPlaying("Doom"));
    EXPECT_EQ(music.currentSong, std::nullopt);
}

TEST_F(MusicTest, ALoaderCalledWhileItsTrackPlaysSkipsOnlyWhereTheTrackSaysSo) {
    // Each row runs its load twice, the second time while the track plays. With skips true the
    // second call requests no file and the id keeps its channel. With skips false one more file is
    // requested and the id gets a new channel.
    struct Case {
        std::function<void()> load;
        std::string id;
        bool skips;
    };
    const Case cases[] = {
        {[&] { music.LoadDeepSpace(true, 2); }, "DeepSpace", true},
        {[&] { music.LoadMainTheme(true, 2); }, "MainTheme", true},
        {[&] { music.LoadSolo(true, 2); }, "Solo", false},
        {[&] { music.LoadErrieAlley(true, 2); }, "ErrieAlley", false},
    };
    // An ASSERT inside the lambda returns from the lambda only, so a failing row ends its own
    // checks and not the whole test.
    eachRow(cases, [&](const Case& c) {
        SCOPED_TRACE(c.id);
        c.load();
        finishLoading(rig, music, *assets);
        ASSERT_TRUE(music.soundManager->soundIsPlaying(c.id));
        auto first = channel(c.id);
        // Taken after the first load, so only the second call is measured. For Solo, the third
        // row, the two rows before it left one request each, so queued is 3 and becomes 4.
        const size_t queued = assets->enqueued().size();
        c.load();
        finishLoading(rig, music, *assets);
        EXPECT_EQ(assets->enqueued().size(), c.skips ? queued : queued + 1);
        EXPECT_EQ(channel(c.id) == first, c.skips);
        // Holds for both kinds of track: a reload starts a second play beside the first and does
        // not cut it off.
        EXPECT_TRUE(first->isPlaying());
        // Silences both plays of the row, so the next one starts with nothing sounding.
        music.soundManager->stopAllSounds();
    });
}

TEST_F(MusicTest, ARequestWhileTheFamilyIsLoadingWaitsItsTurn) {
    music.LoadPhantom(true, 1);
    music.LoadDoom(true, 1);
    music.LoadEmpty(true, 2147483647);
    EXPECT_TRUE(music.loader().isLoading());
    // Phantom is already being loaded and does not count as waiting; Doom and empty do.
    EXPECT_EQ(music.loader().waiting(), 2u);
    finishLoading(rig, music, *assets);
    EXPECT_TRUE(music.soundManager->soundIsPlaying("Phantom"));
    EXPECT_TRUE(music.soundManager->soundIsPlaying("Doom"));
    EXPECT_TRUE(music.soundManager->soundIsPlaying("empty"));
    // The empty track starts last, so its name would stand here if playing it set currentSong.
    EXPECT_EQ(music.currentSong, "Doom") << "empty leaves currentSong alone";
    EXPECT_EQ(music.soundManager->getSoundVolume("empty"), 0);
    rig.run(500);
    EXPECT_EQ(music.soundManager->getSoundVolume("empty"), 0) << "empty is never faded in";

    // A waiting request for a skipping track is dropped when the track plays by its turn.
    music.soundManager->stopAllSounds();
    // The first LoadDoom below goes straight to the assets and the second waits. When its turn
    // comes Doom is playing, so the total grows by one request, not two, and a single voice
    // sounds.
    const size_t queued = assets->enqueued().size();
    music.LoadDoom(true, 1);
    music.LoadDoom(true, 1);
    EXPECT_EQ(music.loader().waiting(), 1u);
    finishLoading(rig, music, *assets);
    EXPECT_EQ(assets->enqueued().size(), queued + 1);
    EXPECT_EQ(rig.host.platform().audio().playingVoices(), 1u);
}

TEST_F(MusicTest, PauseAllThenResumeRestartsTheCurrentSongAtItsPosition) {
    music.globalVol = 0.6;
    music.LoadXFiles(true, 1);
    finishLoading(rig, music, *assets);
    rig.run(1500);
    // Read before PauseAll, because the pause removes the playing record and the channel could no
    // longer be fetched by id.
    const double position = channel("XFiles")->position();
    music.PauseAll();
    EXPECT_FALSE(music.soundManager->soundIsPlaying("XFiles"));
    EXPECT_DOUBLE_EQ(music.pauseArr.at("XFiles"), position);
    // The name has to survive the pause, since resumeCurrentSong picks the track to restart from
    // it.
    EXPECT_EQ(music.currentSong, "XFiles");
    // Time spent paused must not count: the track stopped after about 1500 ms and has to go on
    // from there, not from 4500 ms.
    rig.run(3000);

    music.resumeCurrentSong();
    ASSERT_TRUE(music.soundManager->soundIsPlaying("XFiles"));
    EXPECT_NEAR(channel("XFiles")->position(), position, 0.05);
    EXPECT_DOUBLE_EQ(music.soundManager->getSoundVolume("XFiles"), 0.6) << "at globalVol at once";
    // Resumed once: it ends after the rest of the track and clears currentSong.
    rig.run(music.MUS_XFiles->length() - position + 100);
    EXPECT_EQ(music.currentSong, std::nullopt);
}

TEST_F(MusicTest, TheMainThemeWaitsForTheResumeWhilePaused) {
    music.LoadMainTheme(false, 0, 0);
    finishLoading(rig, music, *assets);
    music.PauseAll();
    EXPECT_EQ(music.pauseArr.at("MainTheme"), 0) << "loaded and not playing records 0";
    // While the pause entry for MainTheme exists, this call only sets the name. The sound starts
    // with resumeCurrentSong, which finds the track through that name.
    music.Play_MainTheme(999);
    EXPECT_EQ(music.currentSong, "MainTheme");
    EXPECT_FALSE(music.soundManager->soundIsPlaying("MainTheme"));
    music.resumeCurrentSong();
    ASSERT_TRUE(music.soundManager->soundIsPlaying("MainTheme"));
    // 999 repetitions: still playing after several lengths.
    rig.run(music.MUS_MainTheme->length() * 3);
    EXPECT_TRUE(music.soundManager->soundIsPlaying("MainTheme"));
}

TEST_F(MusicTest, ATrackThePauseDoesNotRecordResumesFromItsBeginning) {
    music.LoadSoYoung(true, 1);
    finishLoading(rig, music, *assets);
    rig.run(1000);
    music.PauseAll();
    EXPECT_TRUE(music.soundManager->soundIsPlaying("SoYoung")) << "not in the pause list";
    // PauseAll left this track sounding, so the test stops it by hand. The stop does not touch
    // currentSong, which is why the resume below still knows what to start; without a stored
    // position it begins at 0.
    music.soundManager->stopAllSounds();
    EXPECT_EQ(music.pauseArr.count("SoYoung"), 0u);
    music.resumeCurrentSong();
    EXPECT_NEAR(channel("SoYoung")->position(), 0, 0.05);

    // With no current name there is nothing to resume, and the call has to return quietly without
    // starting a sound.
    music.currentSong.reset();
    music.soundManager->stopAllSounds();
    EXPECT_NO_THROW(music.resumeCurrentSong());
    EXPECT_TRUE(music.soundManager->currPlayingSounds.empty());
}

TEST_F(MusicTest, MorGuPassesItsEndActionToTheFade) {
    music.LoadMorGu(true, 1, 0.5, "stop");
    finishLoading(rig, music, *assets);
    ASSERT_TRUE(music.soundManager->soundIsPlaying("MorGu"));
    // The 0.5 s fade ends inside these 600 ms and its "stop" action then ends the track.
    // currentSong is cleared by a natural end only, so the name stays.
    rig.run(600);
    EXPECT_FALSE(music.soundManager->soundIsPlaying("MorGu"));
    EXPECT_EQ(music.currentSong, "MorGu") << "a stop leaves currentSong as it is";
}

TEST(Ambient, LoopsSkipWhilePlayingAndResumeFromTheStartWith999Repetitions) {
    SoundRig rig;
    auto assets = standInAssets();
    Ambient ambient(assets);
    ambient.LoadElectricHum(true, 0);
    finishLoading(rig, ambient, *assets);
    EXPECT_EQ(assets->enqueued().back(), "./media/audio/SoundFX/Ohm/ElectricHum.mp3");
    ASSERT_TRUE(ambient.soundManager->soundIsPlaying("ElectricHum"));
    auto channel = ambient.soundManager->getSoundChannel("ElectricHum");
    // Repeating the load with another repetition count must leave both this number and the channel
    // unchanged; the playing loop keeps the count it was started with.
    const size_t queued = assets->enqueued().size();
    ambient.LoadElectricHum(true, 999);
    EXPECT_EQ(assets->enqueued().size(), queued) << "a loop that plays is not loaded again";
    EXPECT_EQ(ambient.soundManager->getSoundChannel("ElectricHum"), channel);

    // Started with 0 repetitions it ends after one length and clears currentAmbient.
    rig.run(ambient.MUS_ElectricHum->length() + 100);
    EXPECT_EQ(ambient.currentAmbient, std::nullopt);

    ambient.LoadCityHum(true, 4);
    finishLoading(rig, ambient, *assets);
    rig.run(1200);
    ambient.PauseAll();
    // About 1200 ms are recorded here, yet the resume below starts at 0, whereas Music goes on
    // from its recorded position.
    EXPECT_GT(ambient.pauseArr.at("CityHum"), 1000);
    EXPECT_EQ(ambient.pauseArr.at("ElectricHum"), 0) << "loaded, not playing";
    ambient.resumeCurrentSong();
    auto resumed = ambient.soundManager->getSoundChannel("CityHum");
    EXPECT_NEAR(resumed->position(), 0, 0.05) << "from the beginning";
    EXPECT_DOUBLE_EQ(ambient.soundManager->getSoundVolume("CityHum"), ambient.globalVol);
    // Five lengths is longer than the 4 repetitions given to LoadCityHum, so a resume that reused
    // that count would have ended by now.
    rig.run(ambient.MUS_CityHum->length() * 5);
    EXPECT_TRUE(resumed->isPlaying()) << "999 repetitions, whatever it was started with";
}

TEST(SoundFX, NothingPlaysBeforeTheLoadReportsOneThenEveryRowResolves) {
    SoundRig rig;
    auto assets = standInAssets();
    SoundFX fx(assets);
    fx.LoadGlobalGamePlaySoundFX();
    EXPECT_EQ(assets->enqueued().size(), SoundFX::EFFECT_COUNT);
    EXPECT_EQ(assets->queued(), SoundFX::EFFECT_COUNT) << "every stand-in file exists";
    // Stops one frame short of the end of the load, the state in which files are in memory but no
    // effect is registered yet. The number depends on how many effects are loaded, so it has to
    // follow changes to that list.
    for (int i = 0; i < 224; ++i) rig.step(16);
    ASSERT_TRUE(assets->loading());
    ASSERT_EQ(assets->getSound("InvenOpen_v001a001"), nullptr) << "the first row loads last";
    ASSERT_NE(assets->getSound("Coin_v001a001"), nullptr);
    EXPECT_FALSE(fx.soundManager->soundIsAdded("GearsThree")) << "loaded, but not registered before 1";
    EXPECT_NO_THROW(fx.PlaySFX_GearsThree()) << "silent until the effects are in";
    EXPECT_FALSE(fx.soundManager->soundIsPlaying("GearsThree"));
    rig.step(16);
    ASSERT_FALSE(assets->loading());
    // Registration hangs on the report of exactly 1, so it must arrive once. Comparing doubles for
    // equality works because a full ratio, n divided by n, is exactly 1.0.
    EXPECT_EQ(std::count(assets->ratios().begin(), assets->ratios().end(), 1.0), 1);

    // Ties together the requested file, the name the assets keep it under, the id in the sound
    // manager and the family's field, given as a pointer to member so one loop can read any of
    // them.
    struct Row {
        std::string path, asset, id;
        std::shared_ptr<platform::Sound> SoundFX::*field;
    };
    // The rows favour effects whose names disagree: Coin_v001a001 is registered as GearsThree, and
    // the field SFX_ComsicRays holds the sound with the id CosmicRays.
    const Row rows[] = {
        {"./media/audio/SoundFX/Gears/Coin_v001a001.mp3", "Coin_v001a001", "GearsThree", &SoundFX::SFX_GearsThree},
        {"./media/audio/SoundFX/Item/ItemPickUp_01.mp3", "ItemPickUp_01", "ItemPickUp", &SoundFX::SFX_ItemPickUp},
        {"./media/audio/SoundFX/Lightning/Lightning_01.mp3", "Lightning_01", "Lightning_01",
         &SoundFX::SFX_Lightning_01},
        {"./media/audio/SoundFX/antique-wall-phone.mp3", "antique-wall-phone", "Phone", &SoundFX::SFX_Phone},
        {"./media/audio/SoundFX/Door/CreakyCabinet_v001a002.mp3", "CreakyCabinet_v001a002", "CreakyDoorThree",
         &SoundFX::SFX_CreakyDoorThree},
        {"./media/audio/SoundFX/Steps/Step_One_v001a002.mp3", "Step_One_v001a002", "Steps", &SoundFX::SFX_Steps},
        {"./media/audio/SoundFX/Cosmic/cosmic_rays_02.mp3", "cosmic_rays_02", "CosmicRays", &SoundFX::SFX_ComsicRays},
        {"./media/audio/SoundFX/Cosmic/Transporter_02.mp3", "Transporter_02", "Transporter",
         &SoundFX::SFX_SciFiTransPorter},
        {"./media/audio/SoundFX/thak/thak_01.mp3", "thak_01", "ThakOne", &SoundFX::SFX_ThakOne},
    };
    eachRow(rows, [&](const Row& row) {
        SCOPED_TRACE(row.id);
        EXPECT_NE(std::find(assets->enqueued().begin(), assets->enqueued().end(), row.path), assets->enqueued().end());
        // Needed before the comparison below: a missing asset is also returned as null, and two
        // null pointers would compare equal.
        ASSERT_NE(fx.*row.field, nullptr);
        EXPECT_EQ(fx.*row.field, assets->getSound(row.asset));
        EXPECT_EQ(fx.soundManager->sounds.at(row.id), fx.*row.field);
    });
    // The map holds one entry per id, so a full count also proves that no two effects share an id.
    EXPECT_EQ(fx.soundManager->sounds.size(), SoundFX::EFFECT_COUNT);
    EXPECT_EQ(fx.soundManager->sounds.count("SciFiTransPorter"), 0u);

    fx.PlaySFX_GearsThree();
    EXPECT_EQ(fx.soundManager->getSoundChannel("GearsThree")->isPlaying(), true);
    fx.PlaySFX_SciFiTransPorter();
    EXPECT_TRUE(fx.soundManager->soundIsPlaying("Transporter"));
    // globalVol is read when an effect starts. Click, started after the change, gets 0.2, while
    // GearsThree keeps the 0.5 it began with.
    fx.globalVol = 0.2;
    fx.PlaySFX_Click();
    EXPECT_DOUBLE_EQ(fx.soundManager->getSoundVolume("Click"), 0.2);
    EXPECT_DOUBLE_EQ(fx.soundManager->getSoundVolume("GearsThree"), 0.5) << "a playing effect keeps its volume";
    fx.soundManager->muteAll(true);
    fx.PlaySFX_electricLight();
    EXPECT_DOUBLE_EQ(fx.soundManager->getSoundVolume("electricLight"), 0.2) << "muted plays keep globalVol";
}

TEST(SoundFX, PlayersPassTheirCounts) {
    SoundRig rig;
    auto assets = standInAssets();
    SoundFX fx(assets);
    fx.LoadGlobalGamePlaySoundFX();
    // Runs until the load is over, with a cap of 400 frames; the size check after it fails if the
    // effects were not registered by then.
    for (int i = 0; i < 400 && assets->loading(); ++i) rig.step(16);
    ASSERT_EQ(fx.soundManager->sounds.size(), SoundFX::EFFECT_COUNT);

    // How many times an effect plays is read from how long it sounds.
    struct Case {
        std::string label, id;
        std::function<void()> play;
        int plays; // 0: still playing after 6 lengths
    };
    // The WindUp rows pin down how a floating-point count becomes a whole one: 2.9 is cut to 2,
    // -1.5 and NaN give one play, and 4294967299, which is 2^32 + 3, wraps round to 3.
    const Case cases[] = {
        {"Unlock()", "Unlock", [&] { fx.PlaySFX_Unlock(); }, 1},
        {"LockPick()", "LockPick", [&] { fx.PlaySFX_LockPick(); }, 0},
        {"ClinkOne()", "ClinkOne", [&] { fx.PlaySFX_ClinkOne(); }, 1},
        {"DrillQuick()", "DrillQuick", [&] { fx.PlaySFX_DrillQuick(); }, 1},
        {"GearsOne(4)", "GearsOne", [&] { fx.PlaySFX_GearsOne(4); }, 4},
        {"GearsTwo(2)", "GearsTwo", [&] { fx.PlaySFX_GearsTwo(2); }, 2},
        {"Spark()", "Spark", [&] { fx.PlaySFX_Spark(); }, 0},
        {"Spark(2)", "Spark", [&] { fx.PlaySFX_Spark(2); }, 2},
        {"WindUp(2.9)", "WindUp", [&] { fx.PlaySFX_WindUp(2.9); }, 2},
        {"WindUp(-1.5)", "WindUp", [&] { fx.PlaySFX_WindUp(-1.5); }, 1},
        {"WindUp(NaN)", "WindUp", [&] { fx.PlaySFX_WindUp(std::nan("")); }, 1},
        {"WindUp(2^32 + 3)", "WindUp", [&] { fx.PlaySFX_WindUp(4294967299.0); }, 3},
        {"MorseThree()", "MorseThree", [&] { fx.PlaySFX_MorseThree(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        c.play();
        auto channel = fx.soundManager->getSoundChannel(c.id);
        const double length = fx.soundManager->sounds.at(c.id)->length();
        double played = 0;
        // Ends when the effect falls silent or after six lengths, whichever is first, so an
        // endless effect cannot hang the test. Finite counts in the table have to stay below six
        // to be told apart from it.
        while (channel->isPlaying() && played < length * 6) {
            rig.step(5);
            played += 5;
        }
        // Time is measured in 5 ms steps, so the finite case allows an error of 10 ms, expressed
        // in lengths. For a 500 ms effect played twice, 1000 ms gives 2 with a tolerance of 0.02.
        if (c.plays == 0) EXPECT_TRUE(channel->isPlaying());
        else EXPECT_NEAR(played / length, c.plays, 10.0 / length);
        // Endless effects would go on into the next row, and some rows use the same id.
        fx.soundManager->stopAllSounds();
    }
}

// The families over a media folder that lacks their files: every call on a sound that was never
// added (loading and playing, playing, a fade with an end action, resuming, pausing, an effect before
// the effects have loaded) does nothing and is logged once per id, with the file where there is one.
TEST(SoundFamilies, CallsOnSoundsThatWereNeverAddedAreLoggedOnceAndDoNothing) {
    SoundRig rig;
    // Only a path is formed here; no folder is created.
    const auto nowhere = vantrel::testing::installDirectory() / "no-media-here";
    Music music(std::make_shared<FileSoundAssets>(nowhere));
    Ambient ambient(std::make_shared<FileSoundAssets>(nowhere));
    SoundFX fx(std::make_shared<FileSoundAssets>(nowhere));
    LogCapture log;
    // Calls are repeated on purpose to show that one id is logged once. currentSong and
    // currentAmbient are set by hand, since no track starts that could set them, and the resume
    // calls need a name to act on.
    EXPECT_NO_THROW({
        music.LoadEmpty(true, 2147483647);
        music.Play_Empty(999);
        music.LoadMainTheme(true, 999, 0);
        music.Play_MainTheme(999);
        music.Play_MorGu(1, 2, std::string("stop"));
        music.currentSong = "XFiles";
        music.PauseAll();
        music.resumeCurrentSong();
        music.resumeCurrentSong();
        ambient.LoadDarkness(true, 999, 1);
        ambient.currentAmbient = "Darkness";
        ambient.resumeCurrentSong();
        fx.PlaySFX_Gong();
        fx.PlaySFX_Gong();
        fx.LoadGlobalGamePlaySoundFX();
        fx.PlaySFX_Gong();
        fx.PlaySFX_PowmThree();
        fx.PlaySFX_PowmThree();
    });
    // Gives the loads of the missing files some frames to complete before the state is checked.
    for (int i = 0; i < 10; ++i) rig.step(16);
    EXPECT_EQ(rig.host.platform().audio().playingVoices(), 0u);
    EXPECT_FALSE(music.loader().isLoading());

    // A row with only a quoted id counts each mention of it, so 1 there means the later calls
    // added nothing to the line logged by the load. Gong has two separate lines: one from playing
    // it before the load, one from the load itself.
    struct Line {
        const char* text;
        long count;
    } lines[] = {
        {"No sound for the track \"empty\" (./media/audio/music/empty.mp3 is missing", 1},
        {"\"empty\"", 1},
        {"No sound for the track \"MainTheme\" (./media/audio/music/MainTheme_01.mp3 is missing", 1},
        {"\"MainTheme\"", 1},
        {"\"MorGu\" is not in the sound manager", 1},
        {"\"XFiles\" is not in the sound manager (not loaded, or its file is missing): not resumed", 1},
        {"\"Darkness\"", 1},
        {"\"Gong\" is not in the sound manager", 1},
        {"No sound for the effect \"Gong\" (./media/audio/SoundFX/Gong/gong_v001a001.mp3 is missing", 1},
        {"\"PowmThree\"", 1},
    };
    for (const Line& line : lines) EXPECT_EQ(log.count(line.text), line.count) << line.text;
}

// A ready step that throws is logged; the loader and its asset manager keep the same view of the
// load, so the request after it is not refused.
TEST(TrackLoader, AReadyStepThatThrowsLeavesTheLoaderInStepWithItsAssets) {
    SoundRig rig;
    auto assets = standInAssets();
    // Used directly, without a family, so that the test can supply its own ready steps, including
    // one that throws.
    TrackLoader loader(assets);
    std::vector<std::string> ready;
    LogCapture log;
    loader.load("./media/audio/music/Phantom.mp3", [&] { ready.push_back("Phantom"); });
    // A file that is not there completes at once when its turn comes.
    loader.load("./media/audio/music/NoSuchTrack.mp3", [] { throw Error("the ready step failed"); });
    loader.load("./media/audio/music/Doom.mp3", [&] { ready.push_back("Doom"); });
    // Leaves at the first ready step. In that same frame the missing file has its turn, its step
    // throws, and Doom starts, which the next checks rely on.
    for (int i = 0; i < 1000 && ready.empty(); ++i) rig.step(16);
    ASSERT_EQ(ready, std::vector<std::string>{"Phantom"});
    EXPECT_TRUE(assets->loading()) << "Doom has started";
    EXPECT_TRUE(loader.isLoading());
    // Asked for while Doom is loading, so it has to queue. A loader that had lost track of the
    // load after the exception would pass it on to busy assets.
    EXPECT_NO_THROW(loader.load("./media/audio/music/Solo.mp3", [&] { ready.push_back("Solo"); }));
    for (int i = 0; i < 1000 && (loader.isLoading() || assets->loading()); ++i) rig.step(16);
    // The order of the requests is kept, and the failed step leaves no gap in the queue behind it.
    EXPECT_EQ(ready, (std::vector<std::string>{"Phantom", "Doom", "Solo"}));
    EXPECT_TRUE(log.mentions("the ready step failed"));
}
