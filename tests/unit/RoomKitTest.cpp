#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/RenderSupport.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/extensions/PexParticleSystem.h"
#include "engine/text/TextField.h"
#include "engine/textures/Texture.h"
#include "engine/utils/AssetManager.h"
#include "game/Game.h"
#include "services/save/Save.h"
#include "platform/File.h"
#include "platform/Platform.h"
#include "platform/fake/FakeContext3D.h"
#include "rooms/kit/ClipFrames.h"
#include "rooms/kit/ElevatorDoors.h"
#include "rooms/kit/RoomNames.h"
#include "rooms/kit/RoomRegistry.h"
#include "rooms/testrooms/TestRoomA.h"
#include "rooms/testrooms/TestRoomB.h"
#include "rooms/testrooms/TestRoomC.h"
#include "rooms/testrooms/TestRoomD.h"
#include "rooms/testrooms/TestRooms.h"
#include "rooms/play/GamePlayHandler.h"
#include "rooms/play/RoomStandIn.h"
#include "screens/hud/GoBackButton.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/Inventory.h"
#include "screens/notebook/NoteBook.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"
#include "support/EachRow.h"
#include "support/PlayRig.h"
#include "support/SavedGameWriter.h"

using namespace vantrel;
using vantrel::testing::eachRow;

namespace {

// Play on the three test rooms, resumed in the room the store names.
struct RoomsRig : vantrel::testing::PlayRig {
    void SetUp() override {
        PlayRig::SetUp();
        if (HasFatalFailure()) return;
        game->gamePlayFactory = [](Game& g, const std::shared_ptr<AssetManager>& shared,
                                   const std::shared_ptr<Quad>& quad) {
            auto handler = std::make_shared<GamePlayHandler>(g, shared, quad);
            handler->setRegistry(testRooms());
            return handler;
        };
    }

    void resumeIn(const std::string& room) {
        store().set("CurrentRoomClass", room);
        startPlay();
    }

    template <class R>
    R* current() const {
        return dynamic_cast<R*>(play->Loaded.get());
    }

    std::string line() const { return readOut().textBlock ? readOut().textBlock->text() : std::string(); }
    SaveValue record(const std::string& room) const { return store().get(room); }
    bool tracked(const std::string& name) const { return game->CheckAsset(name); }
};

// Points of the test rooms.
constexpr double DOOR_X = 660, DOOR_Y = 270;
constexpr double BACK_X = 740, BACK_Y = 40;

} // namespace

// A room queues the files it has not got, builds once when they are in, records itself as the
// current room, and on its exit frees its pictures and names but keeps the files it keeps.
TEST_F(RoomsRig, LoadsItsUntrackedFilesBuildsOnceAndFreesThemAtExit) {
    resumeIn("TestRoomA");
    auto* a = current<TestRoomA>();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isBuilt());
    EXPECT_EQ(play->getChildIndex(play->Loaded), 0);
    EXPECT_EQ(store().get("CurrentRoomClass"), SaveValue("TestRoomA"));
    EXPECT_EQ(store().get("CurrentRoomName"), SaveValue("TestRoomAObj"));
    for (const char* name : {"testRoomA_01", "testRoomA_02", "testRoomA_03"}) EXPECT_TRUE(tracked(name)) << name;
    EXPECT_NE(game->assets->getTexture("testRoomA_bg"), nullptr);

    // C's pictures are in already and their names set: entering C queues none of them again (the
    // background would be a new texture), only its particle descriptor.
    bool loaded = false;
    for (const char* file : {"testRoomC_bg.jpg", "TestRoomC_Sprite_01.png", "TestRoomC_Sprite_01.xml"})
        game->assets->enqueue(AssetManager::RawAsset(
            platform::File::applicationDirectory().resolvePath(std::string("./media/graphics/InGame/TestRoomC/") + file)));
    game->assets->loadQueue([&](double ratio) { loaded = ratio == 1; });
    for (int i = 0; i < 200 && !loaded; ++i) step(16);
    ASSERT_TRUE(loaded);
    for (const char* name : {"testRoomC_01", "testRoomC_02", "testRoomC_03"}) game->TrackAssets(name);
    const auto background = game->assets->getTexture("testRoomC_bg");
    tap(770, 300); // the passage: a black-out walk
    run(1.2);
    auto* c = current<TestRoomC>();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isBuilt());
    EXPECT_EQ(c->bg->texture(), background);
    EXPECT_NE(game->assets->getXml("spark"), nullptr);
    EXPECT_EQ(store().get("CurrentRoomClass"), SaveValue("TestRoomC"));
    // A has gone: its pictures and names with it.
    for (const char* name : {"testRoomA_01", "testRoomA_02", "testRoomA_03"}) EXPECT_FALSE(tracked(name)) << name;
    EXPECT_EQ(game->assets->getTexture("testRoomA_bg"), nullptr);
    EXPECT_EQ(game->assets->getTextureAtlas("TestRoomA_Sprite_01"), nullptr);

    // C leaves (it acts when the touch begins); its kept descriptor stays loaded and tracked.
    down(40, 300);
    host->mouse("mouseUp", 40, 300);
    run(1.2);
    ASSERT_NE(current<TestRoomA>(), nullptr);
    EXPECT_FALSE(tracked("testRoomC_01"));
    EXPECT_TRUE(tracked("testRoomC_04"));
    EXPECT_NE(game->assets->getXml("spark"), nullptr);
}

// A room whose load ends after it has gone builds nothing and is not recorded as the current room.
TEST_F(RoomsRig, ALoadEndingAfterTheRoomHasGoneIsIgnored) {
    resumeIn("TestRoomA");
    std::shared_ptr<Room> late = testRooms().make("TestRoomB", game->assets, *game);
    play->addChild(late); // on the stage: it queues its files and starts loading
    ASSERT_FALSE(late->isBuilt());
    late->removeFromParent(true);
    run(0.5);
    EXPECT_FALSE(late->isBuilt());
    EXPECT_EQ(late->numChildren(), 0);
    EXPECT_EQ(store().get("CurrentRoomClass"), SaveValue("TestRoomA"));
}

// The two walks on the manual clock: a black-out is black at 0.5 s, when the old room exits, and
// clear again at 1 s only for the rooms that lift it; a cross-fade hides the old room behind its
// snapshot at 0.5 s, which reaches alpha 0 at 1.5 s, when the old room exits.
TEST_F(RoomsRig, WalksFollowTheTimeTable) {
    store().set("TestRoomA", vantrel::testing::saveValueFromJson(R"({"Door": "Open"})"));
    resumeIn("TestRoomA");
    std::weak_ptr<DisplayObject> a = play->Loaded;

    // Cross-fade A -> B.
    tap(DOOR_X, DOOR_Y);
    std::weak_ptr<DisplayObject> b = play->Loaded;
    ASSERT_NE(current<TestRoomB>(), nullptr);
    run(0.2);
    EXPECT_EQ(play->PrevLoaded, a.lock());
    EXPECT_EQ(play->getChildIndex(a.lock()), 2); // new room, snapshot, old room
    EXPECT_EQ(a.lock()->alpha(), 1);
    run(0.35);
    EXPECT_EQ(a.lock()->alpha(), 0);
    EXPECT_NEAR(play->getChildAt(1)->alpha(), 0.95, 0.05);
    run(0.5);
    EXPECT_NEAR(play->getChildAt(1)->alpha(), 0.45, 0.06);
    EXPECT_FALSE(a.expired());
    run(0.5);
    EXPECT_TRUE(a.expired());
    EXPECT_EQ(play->PrevLoaded, nullptr);
    EXPECT_EQ(play->getChildAt(0), b.lock());
    EXPECT_EQ(dynamic_cast<Image*>(play->getChildAt(1).get()), nullptr); // the snapshot has gone
    EXPECT_FALSE(blackedOut());

    // Black-out B -> A is not in B's table; walk A -> C (A does not lift the black) and back (C does).
    tap(BACK_X, BACK_Y);
    run(1.6);
    ASSERT_NE(current<TestRoomA>(), nullptr);
    tap(770, 300);
    run(0.25);
    EXPECT_TRUE(blackedOut());
    EXPECT_NEAR(game->BlackOutRect->alpha(), 0.5, 0.06);
    run(0.3);
    EXPECT_FALSE(blackedOut()); // A exited without lifting: the black is simply gone
    ASSERT_NE(current<TestRoomC>(), nullptr);
    run(0.5);
    down(40, 300);
    run(0.2);
    EXPECT_NEAR(game->BlackOutRect->alpha(), 0.45, 0.1);
    run(0.35);
    EXPECT_TRUE(blackedOut()); // C's exit: the black comes back on top and lifts
    EXPECT_GT(game->BlackOutRect->alpha(), 0.8);
    run(0.2);
    EXPECT_NEAR(game->BlackOutRect->alpha(), 0.5, 0.12);
    run(0.35);
    EXPECT_FALSE(blackedOut());
    EXPECT_FALSE(game->BlackOutRect->touchable());
    host->mouse("mouseUp", 40, 300);
    step(16);
    ASSERT_NE(current<TestRoomA>(), nullptr);
}

// The touch table: only the acting phase acts, nothing while animating (not even the back button),
// the first listed of overlapping spots wins, the back button wins over a spot under it unless that
// spot is listed before it, a miss falls through to the last word, a stop ends the table, and a
// spot can change its shape.
TEST_F(RoomsRig, TouchTableActsInItsOrder) {
    resumeIn("TestRoomA");
    const std::string before = line();
    down(80, 400); // the plant
    EXPECT_EQ(line(), before);
    up(80, 400);
    EXPECT_EQ(line(), "A plant.");
    tap(450, 450);
    EXPECT_EQ(line(), "Nothing there.");

    tap(DOOR_X, DOOR_Y); // opens the door
    EXPECT_EQ(record("TestRoomA").get("Door"), SaveValue("Open"));
    tap(DOOR_X, DOOR_Y);
    run(1.6);
    auto* b = current<TestRoomB>();
    ASSERT_NE(b, nullptr);

    tap(130, 130); // inside both boxes: the small one is listed first
    EXPECT_EQ(line(), "A small box.");
    tap(700, 30); // the arrow's left part lies under the corner spot, listed before the back row
    EXPECT_EQ(b->cornerTaps, 1);
    EXPECT_EQ(play->Loaded.get(), b);

    tap(500, 320); // below the closed lid: the table stops before the inside
    EXPECT_EQ(line(), "A small box.") << "nothing new was said";
    tap(500, 250); // the closed lid opens and takes its open shape
    EXPECT_EQ(record("TestRoomB").get("Lid"), SaveValue("Open"));
    tap(500, 250);
    EXPECT_EQ(line(), "Something glints inside.");
    tap(500, 150);
    EXPECT_EQ(record("TestRoomB").get("Lid"), SaveValue("Closed"));

    b->Animating = true;
    tap(BACK_X, BACK_Y);
    run(2);
    EXPECT_EQ(play->Loaded.get(), b) << "the back button waits while the room animates";
    b->Animating = false;
    tap(780, 30); // the arrow's right part lies over the shelf, listed after the back row
    run(1.6);
    EXPECT_NE(current<TestRoomA>(), nullptr);
}

// Look-at lines come in threes on one counter for the whole room; a fixed line leaves it alone.
TEST_F(RoomsRig, LookAtLinesShareOneCounter) {
    resumeIn("TestRoomA");
    struct Step {
        double x, y;
        const char* expected;
    };
    const Step steps[] = {
        {80, 400, "A plant."},        {80, 400, "Still a plant."}, {80, 400, "The plant again."},
        {90, 200, "A lamp."},         {300, 300, "A plain wall."}, {90, 200, "The lamp hums."},
        {80, 400, "The plant again."}, {90, 200, "A lamp."},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.expected);
        tap(s.x, s.y);
        EXPECT_EQ(line(), s.expected);
    }
}

// A write takes the stored record first: a key another screen stored after the room was built stays.
TEST_F(RoomsRig, AWriteKeepsKeysStoredSinceTheBuild) {
    resumeIn("TestRoomA");
    SaveValue other = SaveValue::map();
    other.set("Other", "Kept");
    game->SavedGame->SaveRoomData("TestRoomA", other);
    tap(DOOR_X, DOOR_Y);
    EXPECT_EQ(record("TestRoomA").get("Door"), SaveValue("Open"));
    EXPECT_EQ(record("TestRoomA").get("Other"), SaveValue("Kept"));
}

// Nothing a room started runs after its exit (its late write, its tween, its clip, its effect loop);
// a music request it made through the root still starts. The menu button does nothing while a walk
// is under way, not even its click.
TEST_F(RoomsRig, NothingARoomStartedOutlivesIt) {
    store().set("TestRoomA", vantrel::testing::saveValueFromJson(R"({"Door": "Open"})"));
    resumeIn("TestRoomA");
    std::weak_ptr<MovieClip> spin = current<TestRoomA>()->spin;
    ASSERT_FALSE(spin.expired());
    tap(DOOR_X, DOOR_Y);
    run(0.7);
    tap(747, 460); // the menu button during the cross-fade
    EXPECT_FALSE(sfxPlaying("PowmThree")) << "a refused press makes no sound";
    run(1.2);
    ASSERT_NE(current<TestRoomB>(), nullptr);
    EXPECT_TRUE(spin.expired());
    EXPECT_FALSE(game->BlackOutRect->parent()) << "leaving play was refused";
    // The music A asked for 2 s after it was entered starts, A having gone at 1.5 s.
    for (int i = 0; i < 200 && !game->MusicObj->currentSong; ++i) step(16);
    ASSERT_TRUE(game->MusicObj->currentSong.has_value());
    EXPECT_EQ(*game->MusicObj->currentSong, "ErrieAlley");
    run(6);
    EXPECT_FALSE(record("TestRoomA").has("Late"));

    tap(100, 400); // B's radio: an effect loop of the room
    EXPECT_TRUE(sfxPlaying("MorseThree"));
    tap(BACK_X, BACK_Y);
    run(1.6);
    EXPECT_FALSE(sfxPlaying("MorseThree"));

    // A loop kept for the whole of play stops when play is left.
    game->SoundFXObj->PlaySFX_SpinLoop(999);
    play->ownLoop("SpinLoop");
    ASSERT_TRUE(sfxPlaying("SpinLoop"));
    tap(747, 460);
    EXPECT_TRUE(sfxPlaying("PowmThree"));
    run(1.5);
    EXPECT_FALSE(sfxPlaying("SpinLoop"));
    EXPECT_EQ(game->screenGamePlayHandler, nullptr);
}

// Elevator doors on room A (its four-frame clip, and frames that do not exist): a touch opens them
// with the room busy until frame 3, they close by themselves 4 s later, the next opening is dropped
// by leaving; an arrival shows them open and closes them 1.25 s later. Without frames every step
// acts at once. (Stepping in: RoomKitRobustnessTest.)
TEST_F(RoomsRig, ElevatorDoorsOpenCloseAndStepIn) {
    resumeIn("TestRoomA");
    Room& a = *current<TestRoomA>();
    ElevatorDoors doors(a, ElevatorDoorsSpec{"spin_", 300, 200, 3});
    doors.addOpeningClip();
    doors.addClosingClip();
    ASSERT_TRUE(doors.elevator_mc && doors.elevator_close_mc);
    EXPECT_EQ(a.getChildIndex(doors.elevator_close_mc), a.getChildIndex(doors.elevator_mc) + 1);
    EXPECT_EQ(doors.elevator_close_mc->alpha(), 0);

    doors.touched();
    EXPECT_TRUE(sfxPlaying("ElevatorOpen"));
    EXPECT_TRUE(a.Animating && doors.ElevatorOpen);
    run(0.3); // frame 3 at 12 frames a second: 0.25 s
    EXPECT_FALSE(a.Animating);
    EXPECT_EQ(doors.elevator_mc->alpha(), 0);
    run(4);
    EXPECT_TRUE(sfxPlaying("ElevatorClose"));
    EXPECT_FALSE(doors.ElevatorOpen);
    EXPECT_EQ(doors.elevator_close_mc->alpha(), 1);
    run(0.3);
    EXPECT_FALSE(a.Animating);
    EXPECT_EQ(doors.elevator_mc->alpha(), 1);
    EXPECT_EQ(doors.elevator_close_mc->alpha(), 0);

    doors.touched();
    run(0.3);
    doors.leave();
    run(4.5);
    EXPECT_TRUE(doors.ElevatorOpen) << "leaving dropped the close";

    doors.arrive();
    EXPECT_EQ(doors.elevator_mc->alpha(), 0);
    EXPECT_EQ(doors.elevator_close_mc->alpha(), 1);
    run(1.15);
    EXPECT_EQ(doors.elevator_close_mc->alpha(), 1);
    EXPECT_FALSE(a.Animating);
    run(0.2);
    EXPECT_TRUE(a.Animating) << "closing from 1.25 s";
    run(0.3);
    EXPECT_EQ(doors.elevator_mc->alpha(), 1);
    EXPECT_FALSE(a.Animating);

    ElevatorDoors bare(a, ElevatorDoorsSpec{"no_such_frames_", 0, 0, 1});
    bare.addOpeningClip();
    bare.addClosingClip();
    EXPECT_EQ(bare.elevator_mc, nullptr);
    bare.touched();
    EXPECT_TRUE(bare.ElevatorOpen);
    EXPECT_FALSE(a.Animating);
    run(4.1);
    EXPECT_FALSE(bare.ElevatorOpen);
    EXPECT_FALSE(a.Animating);
}

// A document opened over a room: the fade keeps the room busy, the document is kept open with its
// page, its note goes into the notebook, the back button closes it; a later visit shows it at once.
TEST_F(RoomsRig, OverlayOpensTurnsClosesAndIsRestored) {
    resumeIn("TestRoomB");
    auto* b = current<TestRoomB>();
    ASSERT_NE(b, nullptr);
    tap(360, 430);
    ASSERT_TRUE(b->book.isOpen());
    EXPECT_TRUE(sfxPlaying("PageTurn"));
    EXPECT_TRUE(b->Animating);
    run(0.55);
    EXPECT_FALSE(b->Animating);
    EXPECT_EQ(b->book.layer()->alpha(), 1);
    EXPECT_EQ(record("TestRoomB").get("Book"), SaveValue("open"));
    EXPECT_EQ(store().get("NoteBook").get("NotesArray").at(0), SaveValue("vantreldyne"));
    EXPECT_GT(b->getChildIndex(b->goback), b->getChildIndex(b->book.layer()));
    EXPECT_TRUE(shows(*b->book.pagePicture(), "book_page_00"));

    game->SoundFXObj->soundManager->stopSound("PageTurn");
    tap(600, 250); // the right page
    EXPECT_TRUE(sfxPlaying("PageTurn"));
    EXPECT_EQ(record("TestRoomB").get("BookPage"), SaveValue(1));
    EXPECT_TRUE(shows(*b->book.pagePicture(), "book_page_01"));
    tap(600, 250); // wraps round
    tap(200, 250); // and back
    EXPECT_EQ(record("TestRoomB").get("BookPage"), SaveValue(1));
    tap(70, 400); // the radio beside the open book does not answer
    EXPECT_FALSE(sfxPlaying("MorseThree"));

    // Leave and come back: the book is shown at once at its page.
    play->FadeOut();
    run(1.5);
    ASSERT_EQ(game->screenGamePlayHandler, nullptr);
    game->addGamePlay();
    play = game->screenGamePlayHandler;
    for (int i = 0; i < 1000 && !(current<TestRoomB>() && current<TestRoomB>()->isBuilt()); ++i) step(16);
    b = current<TestRoomB>();
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->book.isOpen());
    EXPECT_FALSE(b->Animating);
    EXPECT_EQ(b->book.layer()->alpha(), 1);
    EXPECT_EQ(b->book.page(), 1);
    EXPECT_TRUE(shows(*b->book.pagePicture(), "book_page_01"));
    EXPECT_FALSE(sfxPlaying("PageTurn")) << "a kept document comes back without its sound";
    run(1.1);

    tap(BACK_X, BACK_Y); // closes the book, not the close-up
    EXPECT_TRUE(b->Animating);
    run(0.45);
    EXPECT_EQ(b->bookGone, 0);
    run(0.1);
    EXPECT_EQ(b->bookGone, 1) << "the room hears of the closing once the book has gone";
    EXPECT_FALSE(b->book.isOpen());
    EXPECT_FALSE(b->Animating);
    EXPECT_EQ(record("TestRoomB").get("Book"), SaveValue("closed"));
    EXPECT_EQ(b->hotspots().shape("openBookNext"), nullptr);
    EXPECT_EQ(play->Loaded.get(), b);

    // An opener told when the document is shown: after the fade, with the room no longer busy.
    int shown = 0;
    b->book.open([&] {
        ++shown;
        EXPECT_FALSE(b->Animating);
    });
    run(0.45);
    EXPECT_EQ(shown, 0);
    run(0.1);
    EXPECT_EQ(shown, 1);
}

// Resume: nothing saved plays the opening; a saved room reopens under the HUD, fading in from black;
// a name that is no room, or names a cinematic, plays the opening too.
TEST_F(RoomsRig, ResumeReopensTheSavedRoomOrPlaysTheOpening) {
    struct Case {
        SaveValue saved;
        bool resumes;
    };
    const Case cases[] = {{SaveValue(), false}, {"TestRoomB", true}, {"Nowhere", false},
                          {"OuttroCredits", false}, {5, false}};
    eachRow(cases, [&](const Case& c) {
        SCOPED_TRACE(c.saved.isString() ? *c.saved.asString() : "not a name");
        if (c.saved.isNull()) store().remove("CurrentRoomClass");
        else store().set("CurrentRoomClass", c.saved);
        store().remove("DeclareSave");
        game->addGamePlay();
        play = game->screenGamePlayHandler;
        for (int i = 0; i < 1000 && !play->InventoryObj; ++i) step(16);
        ASSERT_NE(play->InventoryObj, nullptr);
        if (c.resumes) {
            ASSERT_NE(current<TestRoomB>(), nullptr);
            EXPECT_EQ(play->getChildIndex(play->Loaded), 0);
            EXPECT_GT(game->BlackOutRect->alpha(), 0.95);
            run(0.5);
            EXPECT_NEAR(game->BlackOutRect->alpha(), 0.5, 0.05);
        } else {
            // The test rooms have no opening: play starts in the street (here the stand-in room)
            // with a declared game.
            EXPECT_NE(dynamic_cast<RoomStandIn*>(play->Loaded.get()), nullptr);
            EXPECT_TRUE(store().get("DeclareSave").isTrue());
        }
        run(1.6);
        play->FadeOut();
        run(1.5);
        ASSERT_EQ(game->screenGamePlayHandler, nullptr);
    });
}

// The pieces of a timed scene: a clip with frames inserted after its first (each for its own time; a
// missing picture shows nothing and keeps its time), an emitter of the room's own that runs until the
// room goes, timeline steps at their times whatever the order they are listed in, and a black-out
// whose step runs when it is complete, but not once the room has gone.
TEST_F(RoomsRig, ATimedSceneRunsItsStepsAndTheyEndWithIt) {
    // Play resumed in D, its clock started within a millisecond of its build.
    const auto openD = [this]() -> TestRoomD* {
        store().set("CurrentRoomClass", "TestRoomD");
        store().remove("TestRoomD");
        game->addGamePlay();
        play = game->screenGamePlayHandler;
        return dynamic_cast<TestRoomD*>(builtRoom(TestRoomD::NAME));
    };
    auto* d = openD();
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->blink, nullptr);
    ASSERT_EQ(d->blink->numFrames(), 4);
    const double seconds[] = {0.1, 0.5, 0.25, 0.25};
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(d->blink->getFrameDuration(i), seconds[i]) << i;
    EXPECT_TRUE(vantrel::testing::sameTexture(d->blink->getFrameTexture(2).get(), game->assets->getTexture("blink_02").get()));
    EXPECT_LE(d->blink->getFrameTexture(3)->width(), 1) << "the missing picture";
    ASSERT_NE(d->spark, nullptr);
    EXPECT_EQ(d->spark->parent(), d);
    EXPECT_FALSE(d->spark->touchable());
    EXPECT_EQ(d->spark->x(), 400);

    run(0.95);
    EXPECT_FALSE(record("TestRoomD").has("Step"));
    EXPECT_EQ(d->spark->numParticles(), 0);
    run(0.1);
    EXPECT_EQ(record("TestRoomD").get("Step"), SaveValue(1));
    run(0.1);
    EXPECT_GT(d->spark->numParticles(), 0);
    run(0.9);
    EXPECT_EQ(record("TestRoomD").get("Step"), SaveValue(2));
    EXPECT_TRUE(blackedOut());
    EXPECT_FALSE(record("TestRoomD").has("Dark"));
    run(0.5);
    EXPECT_EQ(record("TestRoomD").get("Dark"), SaveValue("Yes"));

    // Again, and the room goes during its black-out: the black-out's step does not run, and the
    // emitter goes with the room.
    play->FadeOut();
    run(1.5);
    ASSERT_EQ(game->screenGamePlayHandler, nullptr);
    d = openD();
    ASSERT_NE(d, nullptr);
    std::weak_ptr<PexParticleSystem> spark = d->spark;
    run(2.2);
    ASSERT_TRUE(blackedOut());
    play->UnloadScene(true);
    run(0.5);
    EXPECT_FALSE(blackedOut());
    EXPECT_TRUE(spark.expired());
    EXPECT_EQ(record("TestRoomD").get("Step"), SaveValue(2));
    EXPECT_FALSE(record("TestRoomD").has("Dark"));
}

// Many walks leave nothing behind: every room goes, and the pictures and names are as at the start.
TEST_F(RoomsRig, ManyWalksLeaveNothingBehind) {
    store().set("TestRoomA", vantrel::testing::saveValueFromJson(R"({"Door": "Open"})"));
    resumeIn("TestRoomA");
    const size_t textures = game->assets->getTextureNames().size();
    std::vector<std::weak_ptr<DisplayObject>> rooms;
    for (int walk = 0; walk < 300; ++walk) {
        rooms.push_back(play->Loaded);
        if (current<TestRoomA>()) tap(DOOR_X, DOOR_Y);
        else tap(BACK_X, BACK_Y);
        for (int frame = 0; frame < 17; ++frame) step(100); // coarse frames: the walk takes 1.5 s
    }
    ASSERT_NE(current<TestRoomA>(), nullptr);
    for (const auto& room : rooms) EXPECT_TRUE(room.expired());
    EXPECT_EQ(game->assets->getTextureNames().size(), textures);
    for (const char* name : {"testRoomB_01", "testRoomB_02", "testRoomB_03"}) EXPECT_FALSE(tracked(name));
    for (const char* name : {"testRoomA_01", "testRoomA_02", "testRoomA_03"}) EXPECT_TRUE(tracked(name));
}

// Every room the building registers is built by its factory under its own name, one of the
// building's names.
TEST_F(RoomsRig, EveryRegisteredFactoryBuildsTheRoomOfItsName) {
    const RoomRegistry& building = RoomRegistry::building();
    ASSERT_FALSE(building.names().empty());
    eachRow(building.names(), [&](std::string_view name) {
        SCOPED_TRACE(std::string(name));
        EXPECT_TRUE(RoomRegistry::isKnown(name));
        const std::shared_ptr<Room> room = building.make(name, game->assets, *game);
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(room->roomName(), name);
        room->dispose();
    });
    EXPECT_EQ(building.make("Nowhere", game->assets, *game), nullptr);
}

// A clip played to a frame acts once when playback reaches it, also when one long step passes over
// it, and again on the next play; a clip too short acts at its last frame, one of a single frame at once.
TEST(PlayToFrame, ActsOnceWhenTheFrameIsReached) {
    platform::Platform host{std::make_unique<platform::ManualClock>(), 1024, 768};
    auto context = std::make_shared<platform::FakeContext3D>();
    RenderSupport::setContext(context.get());
    std::vector<std::shared_ptr<Texture>> frames;
    for (int i = 0; i < 6; ++i) frames.push_back(Texture::empty(8, 8, true, false));

    struct Case {
        int frames, target;
        std::vector<double> steps; // seconds, at 12 frames a second
        int actsAfterStep;         // index of the step after which it has acted (-1: at once)
    };
    const Case cases[] = {
        {6, 3, {0.2, 0.04, 0.02, 0.5}, 2}, // frame 3 starts at 0.25 s
        {6, 3, {1.0}, 0},                  // one step past the whole clip
        {3, 3, {0.1, 0.1}, 1},             // three frames: acts at frame 2 (0.167 s)
        {1, 3, {}, -1},                    // one frame: at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frames) + " frames");
        MovieClip clip({frames.begin(), frames.begin() + c.frames}, 12);
        clip.setLoop(false);
        int acts = 0;
        int actedAt = -2;
        for (int pass = 0; pass < 2; ++pass) {
            acts = 0;
            playToFrame(clip, c.target, [&] {
                ++acts;
                clip.stop();
            });
            if (acts) actedAt = -1;
            for (size_t i = 0; i < c.steps.size(); ++i) {
                const int before = acts;
                clip.advanceTime(c.steps[i]);
                if (acts > before) actedAt = static_cast<int>(i);
            }
            EXPECT_EQ(acts, 1) << "pass " << pass;
            EXPECT_EQ(actedAt, c.actsAfterStep) << "pass " << pass;
            EXPECT_EQ(clip.currentFrame(), 0);
        }
    }
    RenderSupport::setContext(nullptr);
}

namespace {

// A room with one item to take, on test room A's pictures.
class PickUpRoom final : public RoomOf<PickUpRoom> {
public:
    static constexpr std::string_view NAME = "PickUpRoom";
    static const Tap kTaps[];
    PickUpRoom(std::shared_ptr<AssetManager> assets, Services& services);
    std::shared_ptr<Image> item;

private:
    void build() override {
        background("testRoomA_bg");
        item = picture("door_closed", 600, 150);
    }
    void take() { takeItem(Item::Metal, *item, "Metal"); }
};

constexpr RoomFile kPickUpFiles[] = {
    {"testRoomA_01", "TestRoomA/testRoomA_bg.jpg"},
    {"testRoomA_02", "TestRoomA/TestRoomA_Sprite_01.png"},
    {"testRoomA_03", "TestRoomA/TestRoomA_Sprite_01.xml"},
};
constexpr RoomSpec kPickUpSpec{PickUpRoom::NAME, kPickUpFiles};
constexpr Point kItem[] = {{600, 150}, {720, 150}, {720, 390}, {600, 390}};
const PickUpRoom::Tap PickUpRoom::kTaps[] = {spot("item", kItem, &PickUpRoom::take)};
PickUpRoom::PickUpRoom(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kPickUpSpec, kTaps, std::move(assets), services) {}

struct PickUpRig : RoomsRig {
    RoomRegistry rooms = testRooms();
    void SetUp() override {
        RoomsRig::SetUp();
        if (HasFatalFailure()) return;
        rooms.add(PickUpRoom::NAME, RoomRegistry::factory<PickUpRoom>(), false);
        game->gamePlayFactory = [this](Game& g, const std::shared_ptr<AssetManager>& shared,
                                       const std::shared_ptr<Quad>& quad) {
            auto handler = std::make_shared<GamePlayHandler>(g, shared, quad);
            handler->setRegistry(rooms);
            return handler;
        };
    }
};

} // namespace

// Taking an item: into the inventory (armed, with the pick-up sound), its picture hidden, and the
// room's record saying so.
TEST_F(PickUpRig, TakingAnItemCarriesItHidesItAndRecordsIt) {
    resumeIn(std::string(PickUpRoom::NAME));
    auto* room = current<PickUpRoom>();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->item->alpha(), 1);
    tap(DOOR_X, DOOR_Y);
    EXPECT_NE(inventory().item(Item::Metal), nullptr);
    EXPECT_TRUE(inventory().isArmed(Item::Metal));
    EXPECT_TRUE(sfxPlaying("ItemPickUp"));
    EXPECT_EQ(room->item->alpha(), 0);
    EXPECT_EQ(record("PickUpRoom").get("Metal"), SaveValue("PickedUp"));
}
