#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/extensions/PexParticleSystem.h"
#include "engine/utils/AssetManager.h"
#include "game/Game.h"
#include "services/save/Save.h"
#include "rooms/cinematics/IntroSequence.h"
#include "rooms/cinematics/IntroSequencePartTwo.h"
#include "rooms/kit/RoomNames.h"
#include "rooms/kit/RoomRegistry.h"
#include "rooms/play/GamePlayHandler.h"
#include "rooms/play/RoomStandIn.h"
#include "services/sound/Music.h"
#include "services/sound/SoundManager.h"
#include "support/PlayRig.h"

using namespace vantrel;

namespace {

// A new game on the real play screen, opening with the named sequence; the scene's clock starts when
// it has been built (found within a millisecond).
struct OpeningRig : vantrel::testing::PlayRig {
    template <class R>
    R* open(std::string_view sequence) {
        const std::string name(sequence);
        game->gamePlayFactory = [name](Game& g, const std::shared_ptr<AssetManager>& assets,
                                       const std::shared_ptr<Quad>& quad) {
            auto handler = std::make_shared<GamePlayHandler>(g, assets, quad);
            handler->setOpening(name);
            return handler;
        };
        game->addGamePlay();
        play = game->screenGamePlayHandler;
        return dynamic_cast<R*>(builtRoom(sequence));
    }
    using PlayRig::tapNow;
    void tapNow() { tapNow(400, 300); }

    bool musicRequested(const char* id) const {
        return game->MusicObj->soundManager->soundIsAdded(id) || game->MusicObj->currentSong == id;
    }
    // Runs frames until the switcher's current room is no longer `scene`; false when it never changes.
    bool runUntilLeft(const DisplayObject* scene, double seconds) {
        for (double t = 0; t < seconds; t += 0.016) {
            if (play->Loaded.get() != scene) return true;
            step(16);
            sceneTime += 0.016;
        }
        return play->Loaded.get() != scene;
    }
    // The street, or the stand-in room while the street is not built.
    bool inTheStreet() const {
        if (dynamic_cast<RoomStandIn*>(play->Loaded.get())) return !RoomRegistry::building().canLoad(room::Exterior);
        auto* room = dynamic_cast<Room*>(play->Loaded.get());
        return room && room->roomName() == room::Exterior;
    }
};

} // namespace

// The opening on the manual clock: the black lifts, the telephone rings in the dark and lit and is
// put down; taps count only once the first page is in, one page a second, with the gong and the music
// on the fourth page, the extra text over it, and the fifth tap blacking out; 4 s later play is in
// the street with the HUD, the game declared, the sheets freed and no current room written.
TEST_F(OpeningRig, TapsThroughThePagesIntoTheStreet) {
    IntroSequence* intro = open<IntroSequence>(room::IntroSequence);
    ASSERT_NE(intro, nullptr);
    std::weak_ptr<DisplayObject> gone = play->Loaded;
    EXPECT_EQ(play->IntroSequenceObj, play->Loaded);
    EXPECT_EQ(play->PrevLoaded, play->Loaded);
    EXPECT_EQ(play->InventoryObj, nullptr) << "no HUD during the opening";
    EXPECT_EQ(intro->numChildren(), 12); // the touch surface at index 0 and the scene's eleven pieces
    EXPECT_EQ(intro->getChildIndex(intro->dark_bg), 5);
    ASSERT_NE(intro->phone_dark_mc, nullptr);
    ASSERT_NE(intro->phone_light_mc, nullptr);
    EXPECT_EQ(intro->phone_dark_mc->numFrames(), 31);
    EXPECT_EQ(intro->phone_light_mc->numFrames(), 33);
    EXPECT_NEAR(intro->phone_dark_mc->totalTime(), 1.55, 1e-9);
    EXPECT_TRUE(shows(*intro->phone_light_mc, "phone_00"));
    EXPECT_TRUE(blackedOut());
    EXPECT_GT(game->BlackOutRect->alpha(), 0.95);

    // During the fade-in the black takes every tap; afterwards the opening is still busy.
    runTo(1);
    tapNow();
    runTo(2.1);
    EXPECT_FALSE(blackedOut());
    EXPECT_FALSE(intro->phone_dark_mc->isPlaying());
    runTo(2.6);
    EXPECT_TRUE(intro->phone_dark_mc->isPlaying());
    EXPECT_TRUE(sfxPlaying("Phone"));
    runTo(5.6);
    EXPECT_EQ(intro->light_bg->alpha(), 1);
    EXPECT_EQ(intro->dark_bg->alpha(), 0);
    EXPECT_EQ(intro->phone_light_mc->alpha(), 1);
    runTo(7.1);
    EXPECT_EQ(intro->phone->alpha(), 1);
    EXPECT_EQ(intro->phone_light_mc->alpha(), 0);
    EXPECT_TRUE(sfxPlaying("PhonePutDown"));
    runTo(7.4);
    tapNow(); // on the transparent dark room, still before 7.5 s
    EXPECT_EQ(intro->currentPage, 0);
    EXPECT_FALSE(sfxPlaying("ClickTiny"));
    runTo(7.55);
    EXPECT_EQ(intro->page_text->alpha(), 1);
    EXPECT_TRUE(shows(*intro->page_text, "eng_text_00"));

    // Pages 1 to 3: a click, the old page out, the next in; a tap meanwhile is dropped.
    const char* pages[] = {"eng_text_01", "eng_text_02", "eng_text_03"};
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        const double tapped = sceneTime;
        tapNow();
        EXPECT_EQ(intro->currentPage, page);
        EXPECT_TRUE(sfxPlaying("ClickTiny"));
        runTo(tapped + 0.3);
        tapNow();
        EXPECT_EQ(intro->currentPage, page) << "a tap during the change is dropped";
        runTo(tapped + 0.45);
        EXPECT_FALSE(sfxPlaying("Gong"));
        EXPECT_FALSE(musicRequested("MonsterBeat"));
        runTo(tapped + 0.56);
        EXPECT_TRUE(shows(*intro->page_text, pages[page - 1]));
        EXPECT_LT(intro->page_text->alpha(), 0.2);
        EXPECT_EQ(sfxPlaying("Gong"), page == 3);
        runTo(tapped + 1.05);
        EXPECT_EQ(intro->page_text->alpha(), 1);
        EXPECT_FALSE(intro->Animating);
    }
    EXPECT_TRUE(musicRequested("MonsterBeat"));

    // The fourth tap: the extra text fades in over the third page.
    const double fourth = sceneTime;
    tapNow();
    EXPECT_EQ(intro->currentPage, 4);
    runTo(fourth + 0.28);
    EXPECT_NEAR(intro->page_text_extra->alpha(), 0.5, 0.1);
    EXPECT_EQ(intro->page_text->alpha(), 1);
    EXPECT_TRUE(shows(*intro->page_text, "eng_text_03"));
    runTo(fourth + 1.5);
    EXPECT_EQ(intro->page_text_extra->alpha(), 1);
    ASSERT_FALSE(sfxPlaying("ClickTiny"));

    // The fifth: no click, black, and 4 s later play in the street.
    const double fifth = sceneTime;
    tapNow();
    EXPECT_FALSE(sfxPlaying("ClickTiny"));
    EXPECT_FALSE(intro->touchable());
    EXPECT_TRUE(blackedOut());
    runTo(fifth + 1);
    EXPECT_NEAR(game->BlackOutRect->alpha(), 0.5, 0.05);
    runTo(fifth + 3.9);
    EXPECT_EQ(play->Loaded.get(), intro);
    EXPECT_EQ(intro->page_text->alpha(), 0) << "nothing of the opening is shown after the black";
    EXPECT_EQ(play->InventoryObj, nullptr);
    ASSERT_TRUE(runUntilLeft(intro, 0.2));
    // The frame of the hand-over: the HUD is there, the street has not been built yet.
    ASSERT_NE(play->InventoryObj, nullptr);
    EXPECT_TRUE(inTheStreet());
    if (auto* street = dynamic_cast<Room*>(play->Loaded.get())) {
        EXPECT_FALSE(street->isBuilt());
    }
    EXPECT_TRUE(store().get("DeclareSave").isTrue());
    EXPECT_FALSE(store().has("CurrentRoomClass"));
    for (const char* name : {"intro_01", "intro_02", "intro_03", "intro_04"}) EXPECT_FALSE(game->CheckAsset(name)) << name;
    EXPECT_EQ(game->assets->getTextureAtlas("IntroSequence_spriteSheet"), nullptr);
    EXPECT_EQ(game->assets->getTexture("eng_text_00"), nullptr);
    EXPECT_EQ(play->IntroSequenceObj, nullptr);
    EXPECT_EQ(play->PrevLoaded, nullptr);
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(blackedOut()) << "the street fades in from black";
    run(1.6);
    EXPECT_FALSE(blackedOut());
}

// With its second sheet missing (telephone, pages) the opening shows nothing there, logs it, and
// still plays through into the street.
TEST_F(OpeningRig, WithASheetMissingItStillPlaysThrough) {
    // Marked as loaded, so the opening queues neither file and finds none of their pictures.
    game->TrackAssets("intro_03");
    game->TrackAssets("intro_04");
    IntroSequence* intro = open<IntroSequence>(room::IntroSequence);
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->phone_dark_mc, nullptr);
    EXPECT_EQ(intro->phone_light_mc, nullptr);
    ASSERT_NE(intro->page_text, nullptr);
    EXPECT_LE(intro->page_text->width(), 1);
    runTo(8, 100);
    for (int i = 0; i < 5; ++i) {
        tapNow();
        runTo(sceneTime + 1.2, 100);
    }
    EXPECT_EQ(intro->currentPage, 4);
    ASSERT_TRUE(runUntilLeft(intro, 4.5));
    EXPECT_NE(play->InventoryObj, nullptr);
    EXPECT_TRUE(inTheStreet());
    EXPECT_TRUE(store().get("DeclareSave").isTrue());
}

// The storm on the manual clock: rain from the start, the bolt and the first background flash twice
// (the bolt turned a quarter and moved to x 850 for the second), thunder and the second background,
// black from 9 s, and at 13 s play in the street; the sheets are freed, the rain's descriptor stays.
TEST_F(OpeningRig, TheStormFlashesTwiceAndHandsOverToTheStreet) {
    IntroSequencePartTwo* storm = open<IntroSequencePartTwo>(room::IntroSequencePartTwo);
    ASSERT_NE(storm, nullptr);
    std::weak_ptr<DisplayObject> gone = play->Loaded;
    EXPECT_EQ(play->IntroSequenceObj, play->Loaded);
    ASSERT_NE(storm->rain, nullptr);
    EXPECT_EQ(storm->getChildIndex(storm->rain), 4); // over the touch surface at index 0
    EXPECT_EQ(storm->rain->scaleX(), 9);
    EXPECT_EQ(storm->lightning_one->width(), 240);
    for (const auto& picture : {storm->bg, storm->bgTwo, storm->lightning_one}) EXPECT_EQ(picture->alpha(), 0);

    runTo(1.4);
    EXPECT_GT(storm->rain->numParticles(), 0);
    EXPECT_FALSE(sfxPlaying("Lightning_01"));
    runTo(1.55);
    EXPECT_TRUE(sfxPlaying("Lightning_01"));
    runTo(2.5);
    EXPECT_NEAR(storm->lightning_one->alpha(), 1, 0.02);
    EXPECT_NEAR(storm->bg->alpha(), 1, 0.02);
    runTo(3.45);
    EXPECT_NEAR(storm->lightning_one->alpha(), 0, 0.02);
    EXPECT_EQ(storm->lightning_one->x(), -50);
    EXPECT_EQ(storm->lightning_one->rotation(), 0);
    runTo(3.55);
    EXPECT_EQ(storm->lightning_one->x(), 850);
    EXPECT_NEAR(storm->lightning_one->rotation(), std::numbers::pi / 2, 1e-9);
    EXPECT_TRUE(sfxPlaying("Lightning_01"));
    runTo(5.45);
    EXPECT_FALSE(sfxPlaying("Thunder_01"));
    EXPECT_NEAR(storm->lightning_one->alpha(), 0, 0.02);
    runTo(5.55);
    EXPECT_TRUE(sfxPlaying("Thunder_01"));
    runTo(6.5);
    EXPECT_NEAR(storm->bgTwo->alpha(), 0.5, 0.03);
    runTo(8.9);
    EXPECT_EQ(storm->bgTwo->alpha(), 1);
    EXPECT_FALSE(blackedOut());
    runTo(9.1);
    EXPECT_TRUE(blackedOut());
    EXPECT_FALSE(storm->touchable());
    runTo(11.1);
    EXPECT_EQ(storm->bgTwo->alpha(), 0);
    EXPECT_EQ(storm->rain->alpha(), 0);
    runTo(12.9);
    EXPECT_EQ(play->InventoryObj, nullptr);
    ASSERT_TRUE(runUntilLeft(storm, 0.2));
    ASSERT_NE(play->InventoryObj, nullptr);
    EXPECT_TRUE(inTheStreet());
    EXPECT_TRUE(store().get("DeclareSave").isTrue());
    EXPECT_FALSE(store().has("CurrentRoomClass"));
    for (int i = 1; i <= 6; ++i) EXPECT_FALSE(game->CheckAsset("introPartTwo_0" + std::to_string(i))) << i;
    EXPECT_NE(game->assets->getXml("particle"), nullptr);
    EXPECT_EQ(game->assets->getTexture("texture2"), nullptr);
    EXPECT_EQ(game->assets->getTexture("roughstorm_bg"), nullptr);
    EXPECT_TRUE(gone.expired());
    runTo(sceneTime + 1);
    EXPECT_NEAR(game->BlackOutRect->alpha(), 0.5, 0.05) << "the street fades in from black over 2 s";
}
