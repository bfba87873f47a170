#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/extensions/PexParticleSystem.h"
#include "engine/utils/AssetManager.h"
#include "game/Game.h"
#include "services/save/Save.h"
#include "rooms/cinematics/OuttroCredits.h"
#include "rooms/cinematics/OuttroJupiter.h"
#include "rooms/cinematics/OuttroWormhole.h"
#include "rooms/kit/RoomNames.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/hud/Menu.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/Inventory.h"
#include "screens/notebook/NoteBook.h"
#include "services/sound/Music.h"
#include "services/sound/SoundManager.h"
#include "support/EachRow.h"
#include "support/PlayRig.h"
#include "support/SavedGameWriter.h"

using namespace vantrel;
using vantrel::testing::eachRow;

namespace {

// A point of Jupiter's question: on Yes, on No, and off both.
constexpr double YES_X = 500, YES_Y = 380;
constexpr double NO_X = 200, NO_Y = 380;
constexpr double OFF_X = 400, OFF_Y = 250;

// Play with the HUD over the stand-in room; the ending is entered as the containment chamber enters
// it, by the switcher's cross-fade to the wormhole. Each scene's clock starts when it has been built.
struct EndingRig : vantrel::testing::PlayRig {
    void enterEnding() {
        GamePlayHandler* handler = play.get();
        handler->LoadSceneAlphaFade(room::OuttroWormhole, [handler] { handler->UnloadScene(); });
    }

    template <class R>
    R* builtScene(std::string_view name, double seconds = 3) {
        return dynamic_cast<R*>(builtRoom(name, seconds));
    }

    // From a wormhole's build: the scene it leads to, built under it as its black-out begins at 9.5 s.
    template <class R>
    R* afterWormhole(std::string_view name, double frameMs = 16) {
        runTo(9.45, frameMs);
        return builtScene<R>(name, 1);
    }

    // Play started, the ending entered, and the station's four story pages turned by touches: the
    // station at its question (null when a scene never came).
    OuttroJupiter* atTheQuestion() {
        startPlay();
        enterEnding();
        if (!builtScene<OuttroWormhole>(room::OuttroWormhole)) return nullptr;
        OuttroJupiter* station = afterWormhole<OuttroJupiter>(room::OuttroJupiter, 100);
        if (!station) return nullptr;
        runTo(20.3, 100);
        for (int page = 0; page < 4; ++page) {
            tapNow(OFF_X, OFF_Y);
            runTo(sceneTime + 3, 50);
        }
        return station;
    }

    bool onPlay(const std::shared_ptr<DisplayObject>& piece) const { return piece && piece->parent() == play.get(); }
    SaveValue outtro() const { return store().get("Outtro"); }
    bool clicked() const { return sfxPlaying("ClickTiny"); }
};

} // namespace

// The whole ending from the chamber: the wormhole (white, vortex, star, white) leads to the station
// (HUD gone but the menu button, "SeenIt" "Yes"); the station's pages, its question answered Yes and
// its closing page cross-fade back to the wormhole, which now leads to the credits (menu button gone,
// "SeenIt" "No"); the credit pages run their times and shrink, touches change nothing, and the main
// menu opens at 32.5 s with nothing of the scene left running. Every scene records the chamber.
TEST_F(EndingRig, ThroughTheStationAndTheCreditsToTheMainMenu) {
    startPlay();
    store().set("CurrentRoomClass", "Lobby");
    enterEnding();
    OuttroWormhole* wormhole = builtScene<OuttroWormhole>(room::OuttroWormhole);
    ASSERT_NE(wormhole, nullptr);
    EXPECT_EQ(store().get("CurrentRoomClass"), SaveValue("ContainmentInterior"));
    EXPECT_EQ(store().get("CurrentRoomName"), SaveValue("ContainmentInteriorObj"));
    EXPECT_EQ(outtro().get("SeenIt"), SaveValue("Yes"));
    EXPECT_FALSE(wormhole->SeenIt);
    for (const std::shared_ptr<DisplayObject>& piece :
         std::initializer_list<std::shared_ptr<DisplayObject>>{play->InventoryObj, play->ReadOutObj, play->NoteBookObj})
        EXPECT_FALSE(onPlay(piece));
    EXPECT_TRUE(onPlay(play->MenuButtonObj));
    ASSERT_NE(wormhole->wormHolePE, nullptr);
    // Over the room's touch surface at index 0.
    EXPECT_EQ(wormhole->getChildIndex(wormhole->wormHolePE), 1);
    EXPECT_EQ(wormhole->getChildIndex(wormhole->white), 3);
    EXPECT_TRUE(sfxPlaying("Ohm"));

    runTo(1.45);
    EXPECT_EQ(wormhole->white->alpha(), 1);
    EXPECT_EQ(wormhole->wormHolePE->numParticles(), 0);
    runTo(2.56);
    EXPECT_EQ(wormhole->white->alpha(), 0);
    EXPECT_GT(wormhole->wormHolePE->numParticles(), 0);
    runTo(4.45);
    EXPECT_EQ(wormhole->star_bright->scaleX(), 0);
    runTo(7);
    EXPECT_NEAR(wormhole->star_bright->scaleX(), 8 * 2.5 / 5, 0.05);
    runTo(9.45);
    EXPECT_GT(wormhole->white->alpha(), 0.95);
    EXPECT_EQ(dynamic_cast<OuttroWormhole*>(play->Loaded.get()), wormhole);

    // The station, built under the wormhole as the black-out begins; the wormhole is white with the
    // star at eight times its size.
    std::weak_ptr<DisplayObject> firstVisit = play->Loaded;
    std::weak_ptr<PexParticleSystem> vortex = wormhole->wormHolePE;
    OuttroJupiter* station = builtScene<OuttroJupiter>(room::OuttroJupiter, 1);
    ASSERT_NE(station, nullptr);
    runTo(0.05);
    ASSERT_FALSE(firstVisit.expired());
    EXPECT_EQ(wormhole->white->alpha(), 1);
    EXPECT_EQ(wormhole->star_bright->scaleX(), 8);
    EXPECT_EQ(wormhole->star_bright->x(), 400);
    EXPECT_TRUE(blackedOut()) << "the black-out to the station";
    EXPECT_EQ(store().get("CurrentRoomClass"), SaveValue("ContainmentInterior"));
    EXPECT_TRUE(onPlay(play->MenuButtonObj));
    EXPECT_NEAR(station->window->width(), 2048, 1e-9);
    runTo(0.6);
    EXPECT_TRUE(firstVisit.expired());
    EXPECT_TRUE(vortex.expired()) << "the emitter goes with its scene";
    EXPECT_FALSE(blackedOut());
    EXPECT_FALSE(game->CheckAsset("outtroWormhole_01"));
    EXPECT_TRUE(game->CheckAsset("outtroWormhole_03")) << "the vortex stays for the second visit";
    runTo(8.6, 100);
    EXPECT_EQ(station->bg->width(), 800);
    EXPECT_NEAR(station->bg->height(), 512, 1e-9);
    EXPECT_EQ(station->bg->x(), 400);
    runTo(16.6, 100);
    EXPECT_NEAR(station->window->width(), 800, 1e-9);
    EXPECT_GT(station->station->x(), -98);
    runTo(19.6);
    tapNow(OFF_X, OFF_Y); // the second half of the first page is still fading in
    EXPECT_FALSE(clicked());
    EXPECT_EQ(station->currentPos, 0);
    runTo(19.85);
    EXPECT_EQ(station->tblock01->alpha(), 1);
    EXPECT_TRUE(shows(*station->tblock01, "text_s00p01"));

    // The story: any tap goes on, also on the hidden answers; then the question.
    struct Page {
        double x, y;
        double ready; // seconds until the next page takes taps
        const char* first;
    };
    const Page story[] = {{YES_X, YES_Y, 2.4, "text_s01p00"},
                          {OFF_X, OFF_Y, 2.4, "text_s02p00"},
                          {NO_X, NO_Y, 1.2, "text_s03p00"},
                          {OFF_X, OFF_Y, 2.7, "text_s04p00"}};
    for (const Page& page : story) {
        SCOPED_TRACE(page.first);
        tapNow(page.x, page.y);
        EXPECT_TRUE(clicked());
        runTo(sceneTime + page.ready);
        EXPECT_TRUE(shows(*station->tblock00, page.first));
        EXPECT_FALSE(station->Animating);
    }
    EXPECT_EQ(station->currentPos, 4);
    EXPECT_EQ(station->YesNo->alpha(), 1);
    EXPECT_EQ(station->tblock01->alpha(), 0) << "a page of one half";
    tapNow(OFF_X, OFF_Y); // off the answers: only the click
    EXPECT_TRUE(clicked());
    run(0.6);
    sceneTime += 0.6;
    EXPECT_EQ(station->currentPos, 4);
    EXPECT_FALSE(station->Animating);

    const double answered = sceneTime;
    tapNow(YES_X, YES_Y);
    EXPECT_TRUE(clicked());
    runTo(answered + 1.1);
    EXPECT_EQ(station->currentPos, 5);
    EXPECT_TRUE(shows(*station->tblock00, "text_s05p00"));
    EXPECT_EQ(station->TextBlockSprite->alpha(), 1);
    EXPECT_EQ(station->YesNo->alpha(), 0);
    EXPECT_EQ(station->tblock01->alpha(), 0);
    runTo(answered + 1.7);
    EXPECT_EQ(station->tblock01->alpha(), 0) << "the second half comes 0.75 s after the first";
    EXPECT_TRUE(station->Animating);
    runTo(answered + 2.45);
    EXPECT_TRUE(shows(*station->tblock01, "text_s05p01"));
    EXPECT_EQ(station->tblock01->alpha(), 1);
    EXPECT_FALSE(station->Animating);

    // The tap after the closing page: the cross-fade back to the wormhole.
    tapNow(OFF_X, OFF_Y);
    std::weak_ptr<DisplayObject> stationGone = play->PrevLoaded;
    ASSERT_EQ(stationGone.lock().get(), station);
    OuttroWormhole* second = builtScene<OuttroWormhole>(room::OuttroWormhole);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->SeenIt);
    EXPECT_EQ(outtro().get("SeenIt"), SaveValue("No"));
    EXPECT_FALSE(onPlay(play->MenuButtonObj));
    runTo(1.6);
    EXPECT_TRUE(stationGone.expired());
    EXPECT_FALSE(game->CheckAsset("outtroJupiter_01"));
    EXPECT_EQ(game->assets->getTexture("outtroJupiter_bg"), nullptr);

    // The credits.
    OuttroCredits* credits = afterWormhole<OuttroCredits>(room::OuttroCredits, 50);
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(store().get("CurrentRoomClass"), SaveValue("ContainmentInterior"));
    ASSERT_NE(credits->credit_mc, nullptr);
    std::weak_ptr<MovieClip> pages = credits->credit_mc;
    const size_t menusBefore = menus.size();
    struct Shown {
        double at;
        const char* page;
    };
    const Shown shown[] = {{0.05, "cred_01"}, {2.45, "cred_01"}, {2.55, "cred_02"}, {9.55, "cred_03"},
                           {16.55, "cred_04"}, {23.45, "cred_04"}, {23.55, "cred_05"}, {30.4, "cred_05"}};
    for (const Shown& s : shown) {
        SCOPED_TRACE(s.at);
        runTo(s.at, 50);
        EXPECT_TRUE(shows(*credits->credit_mc, s.page));
        EXPECT_NEAR(credits->credit_mc->scaleX(), 1 - 0.0225 * s.at, 0.002);
        if (s.at > 0.5) {
            EXPECT_FALSE(blackedOut()) << "the wormhole's black has gone";
        }
        tapNow(400, 256); // touches change nothing
    }
    runTo(30.6);
    EXPECT_TRUE(blackedOut()) << "the pages are done: black";
    EXPECT_EQ(game->screenGamePlayHandler, play);
    runTo(32.4, 50);
    EXPECT_EQ(menus.size(), menusBefore);
    runTo(32.6);
    ASSERT_EQ(menus.size(), menusBefore + 1);
    EXPECT_FALSE(menus.back()) << "the menu of the end of the game";
    EXPECT_EQ(game->screenGamePlayHandler, nullptr);
    EXPECT_FALSE(game->MusicObj->currentSong.has_value());
    play.reset();
    EXPECT_TRUE(pages.expired()) << "nothing of the credits is left running";
}

// The record alternates from visit to visit and decides where the wormhole leads; a stored record
// that is not a map counts as none. The menu button goes only on the way to the credits.
TEST_F(EndingRig, TheRecordChoosesTheNextScene) {
    struct Case {
        const char* stored; // JSON of the "Outtro" entry, or null: none
        bool toCredits;
        const char* after;
    };
    const Case cases[] = {{nullptr, false, "Yes"},          {R"({"SeenIt": "Yes"})", true, "No"},
                          {R"({"SeenIt": "No"})", false, "Yes"}, {R"("Yes")", false, "Yes"},
                          {R"({"SeenIt": true})", false, "Yes"}};
    eachRow(cases, [&](const Case& c) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        if (c.stored) store().set("Outtro", vantrel::testing::saveValueFromJson(c.stored));
        else store().remove("Outtro");
        startPlay();
        enterEnding();
        ASSERT_NE(builtScene<OuttroWormhole>(room::OuttroWormhole), nullptr);
        EXPECT_EQ(outtro().get("SeenIt"), SaveValue(c.after));
        EXPECT_EQ(onPlay(play->MenuButtonObj), !c.toCredits);
        if (c.toCredits) EXPECT_NE(afterWormhole<OuttroCredits>(room::OuttroCredits, 100), nullptr);
        else EXPECT_NE(afterWormhole<OuttroJupiter>(room::OuttroJupiter, 100), nullptr);
        game->unLoadGamePlay();
        play.reset();
    });
}

// Answering No gives the one-half closing page "text_s06p00"; its tap leads back to the wormhole.
TEST_F(EndingRig, NoGivesTheOneHalfClosingPage) {
    store().set("Outtro", vantrel::testing::saveValueFromJson(R"({"SeenIt": "No"})"));
    OuttroJupiter* station = atTheQuestion();
    ASSERT_NE(station, nullptr);
    ASSERT_EQ(station->currentPos, 4);
    ASSERT_FALSE(station->Animating);
    tapNow(NO_X, NO_Y);
    runTo(sceneTime + 2.5, 50);
    EXPECT_EQ(station->currentPos, 6);
    EXPECT_TRUE(shows(*station->tblock00, "text_s06p00"));
    EXPECT_EQ(station->tblock01->alpha(), 0);
    EXPECT_TRUE(shows(*station->tblock01, "text_s02p01")) << "the hidden half keeps what it held";
    EXPECT_FALSE(station->Animating);
    tapNow(OFF_X, OFF_Y);
    EXPECT_NE(dynamic_cast<OuttroWormhole*>(play->Loaded.get()), nullptr);
    EXPECT_TRUE(clicked());
}

// The closing page's tap, ended after the menu button was pressed: the walk back to the wormhole is
// refused and clicks nothing.
TEST_F(EndingRig, AClosingPageTapRefusedClicksNothing) {
    store().set("Outtro", vantrel::testing::saveValueFromJson(R"({"SeenIt": "No"})"));
    OuttroJupiter* station = atTheQuestion();
    ASSERT_NE(station, nullptr);
    tapNow(NO_X, NO_Y);
    runTo(sceneTime + 2.5, 50);
    ASSERT_EQ(station->currentPos, 6);
    ASSERT_FALSE(clicked());
    down(OFF_X, OFF_Y);
    play->MenuButtonObj->Exit();
    up(OFF_X, OFF_Y);
    EXPECT_EQ(play->Loaded.get(), station);
    EXPECT_FALSE(clicked());
}
