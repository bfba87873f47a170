#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/utils/MathUtil.h"
#include "game/Game.h"
#include "rooms/kit/RoomNames.h"
#include "rooms/lab/Lab.h"
#include "rooms/lab/LabAsteriod.h"
#include "rooms/lab/LabAsteriodPuzzle.h"
#include "rooms/lab/LabDesk.h"
#include "rooms/lab/LabDoor.h"
#include "rooms/lab/LabHexPuzzle.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/Inventory.h"
#include "services/PuzzleAnswers.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"
#include "support/EachRow.h"
#include "support/RoomPlayRig.h"
#include "support/SavedGameWriter.h"

using namespace vantrel;
using vantrel::testing::saveValueFromJson;
using vantrel::testing::eachRow;

namespace {

constexpr Point kBack = {740, 40};
// The lab.
constexpr Point kGenetics = {750, 250}, kPrintout = {150, 420}, kDesk = {450, 260}, kAsteroid = {250, 200};
constexpr Point kStorage = {600, 220}, kPrintoutPage = {400, 200};
// The desk.
constexpr Point kSyringe = {400, 420}, kSyringeOnly = {506, 338}, kHolder = {480, 200}, kScreen = {150, 250};
// The hex board: the piece buttons in the order of the kinds, the controls, a cell's centre.
constexpr Point kPieceButtons[] = {{40, 72}, {121, 72}, {40, 152}, {121, 152}, {40, 231}, {121, 231}};
constexpr Point kTurnCC = {40, 330}, kTurnCW = {121, 330}, kClearCell = {195, 50}, kClearAll = {420, 480};
constexpr Point kPush = {166, 444};
constexpr Point kCell09 = {352, 244}, kCell14 = {353, 318};
// The ring puzzle's sockets; its rings are turned about (404, 252).
constexpr Point kBall = {400, 250}, kSocket00 = {460, 100}, kSocket02 = {250, 300}, kSocket04 = {560, 250};
constexpr Point kSocket01 = {250, 120};
constexpr Point kRingCentre = {404, 252};
constexpr double kRingRadius[] = {40, 80, 140, 200};
// The storage door.
constexpr Point kBarLeft = {150, 300}, kDoorPanel = {400, 100}, kBarOnDoor = {300, 300};
// The asteroid.
constexpr Point kRock = {400, 250}, kPearl = {418, 220};

struct LabRig : vantrel::testing::RoomPlayRig {
    Lab* lab() const { return current<Lab>(); }
    SoundManager& effects() const { return *game->SoundFXObj->soundManager; }

    void setRecordValue(std::string_view room, SaveValue value) { store().set(std::string(room), std::move(value)); }
    void silence() {
        game->MusicObj->soundManager->stopAllSounds();
        game->MusicObj->Null_CurrentSong();
    }
    bool ambientPlaying(const char* id) const { return game->AmbientObj->soundManager->soundIsPlaying(id); }
    // Builds the room anew and waits until it is built.
    void enterBuilt(std::string_view name) {
        enter(name);
        untilBuilt();
    }
    // A tap that walks: the room it arrives in, and whether it went behind the black.
    std::pair<std::string, bool> walkFrom(Point at) {
        tap(at);
        run(0.3);
        const bool black = blackedOut();
        arrive();
        run(0.6);
        return {currentName(), black};
    }
    // The finger going round the rings' centre: down at `from` degrees (clockwise on screen, 0 to
    // the right) and `radius`, one moved event a degree `by` (negative: counter-clockwise), up.
    void dragRound(double radius, double from, int steps, double by) {
        const auto at = [&](double degrees) {
            return Point{kRingCentre.x + radius * std::cos(deg2rad(degrees)),
                         kRingCentre.y + radius * std::sin(deg2rad(degrees))};
        };
        Point p = at(from);
        down(p.x, p.y);
        for (int i = 1; i <= steps; ++i) {
            p = at(from + by * i);
            move(p.x, p.y);
        }
        up(p.x, p.y);
    }
    // The board of the answers header as the hex board stores it, with one cell changed when asked.
    static SaveValue targetBoard(int cell = -1, const char* piece = nullptr, int step = 0) {
        SaveValue pieces = SaveValue::map(), steps = SaveValue::map();
        for (int i = 0; i < LabHexPuzzle::CELLS; ++i) {
            const auto& target = answers::HexBoardTarget[size_t(i)];
            const bool changed = i == cell;
            pieces.set(LabHexPuzzle::cellId(i), changed ? SaveValue(piece) : SaveValue(std::string(target.piece)));
            steps.set(LabHexPuzzle::cellId(i), changed ? step : target.step);
        }
        SaveValue record = SaveValue::map();
        record.set("HexArray", pieces);
        record.set("HexRotArray", steps);
        return record;
    }
};

double degrees(const Image& image) { return rad2deg(image.rotation()); }

} // namespace

// The lab draws its doors, its desk and its asteroid from the close-ups' records (only the exact
// values count), starts "CharmsSoft" on its first arrival in silence, and asks for the drone only
// when it is not left within its first second.
TEST_F(LabRig, TheLabDrawsItsCloseUpsFromTheirRecords) {
    resumeIn(room::Lab);
    store().remove(std::string(room::Lab));
    silence();
    game->AmbientObj->soundManager->stopAllSounds();
    Room* first = buildNow(room::Lab);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(recordIs(room::Lab, R"({"FirstTime": "Yes"})"));
    runTo(0.45);
    EXPECT_FALSE(game->MusicObj->currentSong.has_value());
    runTo(0.55);
    EXPECT_EQ(game->MusicObj->currentSong, std::optional<std::string>("CharmsSoft"));
    EXPECT_TRUE(ambientPlaying("Dread"));
    // Left at 0.6 s: the drone never comes.
    runTo(0.6);
    tapNow(kDesk.x, kDesk.y);
    EXPECT_TRUE(first->isLeaving());
    arrive();
    run(2);
    EXPECT_FALSE(ambientPlaying("Drone"));
    EXPECT_EQ(currentName(), room::LabDesk);

    struct Look {
        const char *door, *desk, *asteroid, *puzzle;
        const char* storage; // the storage door's picture, null: hidden (open)
        bool screen, syringe;
        const char* tube; // null: hidden
        bool broken;
        std::array<int, 4> pieces; // 00, 02, 04, ball
        bool lit;
    };
    const Look looks[] = {
        {"{}", "{}", "{}", "{}", "storage_door_locked", false, true, nullptr, false, {0, 0, 0, 0}, false},
        {R"({"Melted": "Yes"})", R"({"Syringe": "PickedUp", "ComputerOn": "Yes", "TubeAttached": "Yes"})", "{}",
         R"({"Piece00Attached": "Yes", "PieceBallAttached": "Yes", "Piece02Attached": "yes"})",
         "storage_door_unlocked", true, false, "desk_tube", false, {1, 0, 0, 1}, false},
        {R"({"Melted": "Yes", "Door": "Open"})", R"({"TubeAttached": "Yes", "TubeFull": "Yes"})",
         R"({"AsteroidBroken": "No"})",
         R"({"Piece00Attached": "Yes", "Piece02Attached": "Yes", "Piece04Attached": "Yes", "RingsActive": "Yes"})",
         nullptr, false, true, "desk_blue", false, {0, 0, 0, 0}, true},
        {R"({"Door": "open"})", R"({"TubeAttached": "Yes", "TubeFull": "Yes", "TubePickedUp": "Yes"})",
         R"({"AsteroidBroken": "Yes"})", R"({"Solved": "Yes"})", "storage_door_locked", false, true, nullptr, true,
         {0, 0, 0, 0}, false},
        {"{}", R"({"TubeFull": "Yes", "TubePickedUp": "No"})", "{}", "{}", "storage_door_locked", false, true,
         nullptr, false, {0, 0, 0, 0}, false},
    };
    eachRow(looks, [&](const Look& look) {
        SCOPED_TRACE(std::string(look.door) + " " + look.desk + " " + look.asteroid + " " + look.puzzle);
        setRecord(room::LabDoor, look.door);
        setRecord(room::LabDesk, look.desk);
        setRecord(room::LabAsteriod, look.asteroid);
        setRecord(room::LabAsteriodPuzzle, look.puzzle);
        enterBuilt(room::Lab);
        const Lab* room = lab();
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(room->door_storage->alpha(), look.storage ? 1 : 0);
        EXPECT_EQ(room->door_storage_light->alpha(), look.storage ? 0 : 1);
        if (look.storage) {
            EXPECT_TRUE(shows(*room->door_storage, look.storage));
        }
        EXPECT_EQ(room->door_genetics->alpha(), 1);
        EXPECT_EQ(room->door_genetics_light->alpha(), 0);
        EXPECT_EQ(room->desk_screen->alpha(), look.screen ? 1 : 0);
        EXPECT_EQ(room->desk_syringe->alpha(), look.syringe ? 1 : 0);
        EXPECT_EQ(room->desk_tube->alpha(), look.tube ? 1 : 0);
        if (look.tube) {
            EXPECT_TRUE(shows(*room->desk_tube, look.tube));
        }
        ASSERT_EQ(room->broken_asteroid_sprite != nullptr, look.broken);
        ASSERT_EQ(room->asteroid_sprite != nullptr, !look.broken);
        if (look.broken) {
            EXPECT_EQ(room->broken_pearl->alpha(), 0) << "the pearl lies in the close-up";
            EXPECT_EQ(room->broken_02->alpha(), 1);
            return;
        }
        const Image* pieces[] = {room->asteroid_pos_00.get(), room->asteroid_pos_02.get(), room->asteroid_pos_04.get(),
                                 room->asteroid_pos_ball.get()};
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(pieces[i]->alpha(), look.pieces[i]) << i;
        EXPECT_EQ(room->asteroid_lit->alpha(), look.lit ? 1 : 0);
    });

    // The asteroid hovers three points about its place.
    double low = 1000, high = -1000;
    for (int i = 0; i < 60; ++i) {
        run(0.05);
        low = std::min(low, lab()->asteroid_sprite->y());
        high = std::max(high, lab()->asteroid_sprite->y());
    }
    EXPECT_LT(high - low, 6.01);
    EXPECT_GT(high - low, 4);
    EXPECT_NEAR((high + low) / 2, Lab::ASTEROID_Y, 1);

    // The walks: the genetics door opens at the first touch only.
    setRecord(room::LabDoor, "{}");
    effects().stopAllSounds();
    tap(kGenetics);
    EXPECT_TRUE(sfxPlaying("StoneDrag"));
    EXPECT_EQ(record(room::Lab).get("GeneticsOpen"), SaveValue("Yes"));
    EXPECT_EQ(lab()->door_genetics->alpha(), 0);
    EXPECT_EQ(lab()->door_genetics_light->alpha(), 1);
    EXPECT_EQ(currentName(), room::Lab);
    struct Way {
        const char* door;
        Point at;
        std::string_view room;
        bool black;
    };
    const Way ways[] = {
        {"{}", kGenetics, room::GeneticsRoom, true},   {"{}", kDesk, room::LabDesk, false},
        {"{}", kAsteroid, room::LabAsteriod, false},   {"{}", kStorage, room::LabDoor, false},
        {R"({"Door": "Open"})", kStorage, room::DeepLab, true}, {"{}", kBack, room::ThirdFloorHall, false},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(std::string(way.room));
        setRecord(room::LabDoor, way.door);
        enterBuilt(room::Lab);
        EXPECT_EQ(walkFrom(way.at), std::make_pair(std::string(way.room), way.black));
    }
}

// The printout: opened from the floor with the notebook's "dna" page, kept open, read, closed by
// the back button; while it is open nothing else in the room answers. A visit that finds it open
// shows it at once without the note. Staying past the first second brings the drone.
TEST_F(LabRig, ThePrintoutIsReadInPlaceAndKeptOpen) {
    // Kept open: shown at once, without the note; the back button closes it.
    resumeIn(room::Lab, R"({"Lab": {"FirstTime": "Yes", "Letter": "open"}})");
    Lab* room = lab();
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(room->printout.isOpen());
    EXPECT_EQ(room->printout.layer()->alpha(), 1);
    EXPECT_FALSE(room->Animating);
    EXPECT_EQ(notebookHolds("dna"), 0);
    EXPECT_EQ(sayAt(kPrintoutPage.x, kPrintoutPage.y), "The print out is long string of the letters g, a, c, and t.");
    effects().stopAllSounds();
    tap(kBack);
    EXPECT_TRUE(sfxPlaying("PageTurn"));
    EXPECT_FALSE(readOut().Toggle);
    EXPECT_EQ(record(room::Lab).get("Letter"), SaveValue("closed"));
    EXPECT_TRUE(room->Animating);
    run(0.6);
    EXPECT_FALSE(room->printout.isOpen());
    EXPECT_EQ(currentName(), room::Lab);
    EXPECT_TRUE(ambientPlaying("Drone"));

    // Opened by the player: the note, kept open, a fade; only the page answers.
    effects().stopAllSounds();
    tap(kPrintout);
    EXPECT_TRUE(sfxPlaying("PageTurn"));
    EXPECT_TRUE(room->Animating);
    EXPECT_EQ(record(room::Lab).get("Letter"), SaveValue("open"));
    EXPECT_EQ(notebookHolds("dna"), 1);
    run(0.6);
    ASSERT_TRUE(room->printout.isOpen());
    EXPECT_EQ(room->printout.layer()->alpha(), 1);
    EXPECT_TRUE(shows(*room->printout.pagePicture(), "printout"));
    EXPECT_EQ(sayAt(kPrintoutPage.x, kPrintoutPage.y), "The print out is long string of the letters g, a, c, and t.");
    tap(kGenetics);
    tap(kStorage);
    run(0.3);
    EXPECT_FALSE(record(room::Lab).has("GeneticsOpen"));
    EXPECT_EQ(currentName(), room::Lab);
    EXPECT_FALSE(room->isLeaving());
    tap(kBack);
    run(0.6);
    EXPECT_FALSE(room->printout.isOpen());
    tap(kPrintout);
    run(0.6);
    EXPECT_EQ(notebookHolds("dna"), 1) << "the notebook keeps one copy";
    EXPECT_TRUE(room->printout.isOpen());
}

// The desk: the syringe (its place then answering with the cable or the table only), the empty tube
// into the holder, the laptop's 2 s boot and the board; solved with the tube, the board saves at once,
// shows "in parameters" at 1.25 s and returns at 2.5 s; the desk then fills the tube ("TubeFull" at
// once, the ding at 4 s, "Harper" at 2.25 s in silence only) and hands out the blue tube.
TEST_F(LabRig, TheDeskGivesTheSyringeAndFillsTheTubeOnceTheBoardIsSolved) {
    carry({Item::TubeEmpty});
    resumeIn(room::LabDesk);
    LabDesk* desk = current<LabDesk>();
    ASSERT_NE(desk, nullptr);
    EXPECT_TRUE(record(room::LabDesk).isNull());
    tap(kSyringe);
    EXPECT_NE(inventory().item(Item::Syringe), nullptr);
    EXPECT_TRUE(recordIs(room::LabDesk, R"({"Syringe": "PickedUp"})"));
    EXPECT_EQ(desk->syringe->alpha(), 0);
    putAway();
    EXPECT_EQ(sayAt(kSyringe.x, kSyringe.y), "The marble surface of the lab table is cold and smooth.");
    EXPECT_EQ(sayAt(470, 340), "A cable connects the machine to the laptop computer.");
    hideLine();
    tap(kSyringeOnly);
    EXPECT_FALSE(readOut().Toggle);
    EXPECT_EQ(sayAt(600, 100), "Intricate pipes, valves and switches cover almost the entire surface of the device.");

    EXPECT_EQ(sayAt(kHolder.x, kHolder.y),
              "The machine has a circular grove on base, below what looks like a small pressurized spout...");
    arm(Item::TubeEmpty);
    effects().stopAllSounds();
    tap(kHolder);
    EXPECT_TRUE(sfxPlaying("ItemPlace"));
    EXPECT_EQ(record(room::LabDesk).get("TubeAttached"), SaveValue("Yes"));
    EXPECT_EQ(inventory().item(Item::TubeEmpty), nullptr);
    EXPECT_EQ(desk->tube->alpha(), 1);
    EXPECT_EQ(sayAt(kHolder.x, kHolder.y), "The glass tube fits snuggly into the machine.");

    hideLine();
    tap(kScreen);
    EXPECT_TRUE(sfxPlaying("BootUp"));
    EXPECT_EQ(record(room::LabDesk).get("ComputerOn"), SaveValue("Yes"));
    EXPECT_TRUE(desk->Animating);
    run(1.9);
    tap(kScreen);
    EXPECT_EQ(currentName(), room::LabDesk);
    EXPECT_FALSE(desk->isLeaving()) << "still booting";
    run(0.2);
    EXPECT_FALSE(desk->Animating);
    EXPECT_TRUE(shows(*desk->screen, "screen_puzzle"));
    EXPECT_EQ(desk->screen->alpha(), 1);

    // The board, laid out as the target: solved at once.
    setRecordValue(room::LabHexPuzzle, LabRig::targetBoard());
    tap(kScreen);
    arrive();
    LabHexPuzzle* board = current<LabHexPuzzle>();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->TubeAttached);
    silence();
    tapNow(kPush.x, kPush.y);
    sceneTime = 0;
    EXPECT_EQ(record(room::LabHexPuzzle).get("Solved"), SaveValue("Yes"));
    EXPECT_TRUE(board->Animating);
    EXPECT_EQ(board->popupSprite->alpha(), 1);
    EXPECT_TRUE(shows(*board->popup_text, "popup_text_commencing"));
    runTo(1.2);
    EXPECT_TRUE(shows(*board->popup_text, "popup_text_commencing"));
    runTo(1.3);
    EXPECT_TRUE(shows(*board->popup_text, "popup_text_inparams"));
    runTo(2.45);
    EXPECT_FALSE(board->isLeaving());
    desk = static_cast<LabDesk*>(builtRoom(room::LabDesk));
    ASSERT_NE(desk, nullptr);
    EXPECT_TRUE(board->isLeaving());

    // The filling, from the desk's build.
    EXPECT_EQ(record(room::LabDesk).get("TubeFull"), SaveValue("Yes"));
    EXPECT_TRUE(desk->Animating);
    EXPECT_TRUE(sfxPlaying("Machine"));
    EXPECT_EQ(desk->tube->alpha(), 1);
    EXPECT_EQ(desk->tube_full->alpha(), 0);
    runTo(2.05);
    EXPECT_TRUE(sfxPlaying("WaterBoil"));
    runTo(2.2);
    EXPECT_FALSE(game->MusicObj->currentSong.has_value());
    runTo(2.35);
    EXPECT_EQ(game->MusicObj->currentSong, std::optional<std::string>("Harper"));
    runTo(3.9);
    EXPECT_TRUE(desk->Animating);
    EXPECT_FALSE(sfxPlaying("OvenDing"));
    runTo(4.05);
    EXPECT_TRUE(sfxPlaying("OvenDing"));
    EXPECT_FALSE(desk->Animating);
    EXPECT_EQ(desk->tube->alpha(), 0);
    EXPECT_EQ(desk->tube_full->alpha(), 1);
    EXPECT_EQ(sayAt(kScreen.x, kScreen.y), "I think I'm done with is computer program...");
    tap(kHolder);
    EXPECT_NE(inventory().item(Item::TubeBlue), nullptr);
    EXPECT_EQ(record(room::LabDesk).get("TubePickedUp"), SaveValue("Yes"));
    EXPECT_EQ(desk->tube_full->alpha(), 0);
    putAway();
    EXPECT_EQ(sayAt(kHolder.x, kHolder.y), "I think I'm done with this machine.");

    // With a track playing the filling asks for no music.
    setRecord(room::LabDesk, R"({"TubeAttached": "Yes"})");
    game->MusicObj->LoadCharmsSoft(true, 2);
    run(0.2);
    ASSERT_EQ(game->MusicObj->currentSong, std::optional<std::string>("CharmsSoft"));
    ASSERT_NE(buildNow(room::LabDesk), nullptr);
    runTo(2.5);
    EXPECT_EQ(game->MusicObj->currentSong, std::optional<std::string>("CharmsSoft"));
}

// The board: pieces laid on the selected cell keep its step, the two turns and a touch on the
// selected cell step it round (the selection written only when it changes), clearing; a run fails
// with "unstable" for one wrong cell and with "receptacle" without the tube, the next touch closing
// the message; the stored board comes back turned, and values no board holds read as the defaults.
TEST_F(LabRig, TheHexBoardPlacesTurnsClearsAndRuns) {
    resumeIn(room::LabHexPuzzle);
    LabHexPuzzle* board = current<LabHexPuzzle>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->SelectedHex, 9);
    EXPECT_EQ(board->highlight->x(), 352);
    EXPECT_EQ(board->highlight->alpha(), 0.5);
    for (const auto& cell : board->pos) EXPECT_EQ(cell->alpha(), 0);
    EXPECT_TRUE(record(room::LabHexPuzzle).isNull());

    tap(kPieceButtons[1]); // two
    EXPECT_TRUE(sfxPlaying("ClickSciFi"));
    EXPECT_EQ(board->pos[9]->alpha(), 1);
    EXPECT_TRUE(shows(*board->pos[9], "two"));
    EXPECT_EQ(record(room::LabHexPuzzle).get("HexArray").get("09"), SaveValue("two"));
    EXPECT_EQ(record(room::LabHexPuzzle).get("HexArray").get("08"), SaveValue(nullptr));
    EXPECT_EQ(record(room::LabHexPuzzle).get("HexRotArray").get("09"), SaveValue(0));
    tap(kTurnCW);
    EXPECT_EQ(board->hexRotArray[9], 1);
    EXPECT_NEAR(degrees(*board->pos[9]), 60, 1e-9);
    tap(kCell09); // the selected cell: a counter-clockwise turn
    EXPECT_EQ(board->hexRotArray[9], 0);
    EXPECT_FALSE(record(room::LabHexPuzzle).has("SelectedHex"));
    tap(kTurnCC);
    EXPECT_EQ(board->hexRotArray[9], 5);
    EXPECT_NEAR(degrees(*board->pos[9]), -60, 1e-9);
    tap(kPieceButtons[5]); // four_x replaces two, turned the same
    EXPECT_TRUE(shows(*board->pos[9], "four_x"));
    EXPECT_EQ(record(room::LabHexPuzzle).get("HexRotArray").get("09"), SaveValue(5));
    effects().stopAllSounds();
    tap(kCell14);
    EXPECT_TRUE(sfxPlaying("Click"));
    EXPECT_EQ(record(room::LabHexPuzzle).get("SelectedHex"), SaveValue("14"));
    EXPECT_EQ(board->highlight->y(), 318);
    const SaveValue before = record(room::LabHexPuzzle).get("HexArray");
    tap(kTurnCW); // an empty cell
    EXPECT_TRUE(sfxPlaying("Error"));
    EXPECT_EQ(board->hexRotArray[14], 0);
    tap(kPieceButtons[0]);
    tap(kTurnCW);
    tap(kClearCell);
    EXPECT_EQ(board->pos[14]->alpha(), 0);
    EXPECT_EQ(board->hexRotArray[14], 0);
    EXPECT_TRUE(record(room::LabHexPuzzle).get("HexArray").deepEquals(before));
    tap(kClearAll);
    EXPECT_EQ(board->pos[9]->alpha(), 0);
    EXPECT_EQ(record(room::LabHexPuzzle).get("HexArray").get("09"), SaveValue(nullptr));
    EXPECT_EQ(board->SelectedHex, 14);

    // Runs: one cell off, then right without the tube.
    struct Run {
        int cell;
        const char* piece;
        int step;
        const char* message;
    };
    const Run runs[] = {
        {29, "one", 4, "popup_text_unstable"},
        {22, "four_x", 4, "popup_text_receptacle"}, // the other accepted step
        {0, "two", 2, "popup_text_unstable"},
    };
    eachRow(runs, [&](const Run& attempt) {
        SCOPED_TRACE(attempt.message);
        setRecordValue(room::LabHexPuzzle, LabRig::targetBoard(attempt.cell, attempt.piece, attempt.step));
        ASSERT_NE(buildNow(room::LabHexPuzzle), nullptr);
        board = current<LabHexPuzzle>();
        EXPECT_NEAR(degrees(*board->pos[1]), -120, 1e-9) << "step 4";
        EXPECT_NEAR(degrees(*board->pos[0]), attempt.cell == 0 ? 120 : -60, 1e-9);
        tapNow(kPush.x, kPush.y);
        EXPECT_TRUE(shows(*board->popup_text, "popup_text_commencing"));
        EXPECT_EQ(board->popupSprite->alpha(), 1);
        runTo(1.9);
        tapNow(kBack.x, kBack.y);
        EXPECT_FALSE(board->isLeaving());
        runTo(2.1);
        EXPECT_TRUE(shows(*board->popup_text, attempt.message));
        EXPECT_TRUE(sfxPlaying("Error"));
        EXPECT_FALSE(board->Animating);
        tapNow(kCell14.x, kCell14.y); // closes the message only
        EXPECT_EQ(board->popupSprite->alpha(), 0);
        EXPECT_EQ(board->SelectedHex, 9);
        EXPECT_FALSE(record(room::LabHexPuzzle).has("Solved"));
    });

    // Stored values no board holds.
    struct Stored {
        const char* json;
        int selected;
        std::array<int, 3> pieces; // cells 0, 1, 2: a kind's index or none
        std::array<int, 3> steps;
    };
    constexpr int N = LabHexPuzzle::NO_PIECE;
    const Stored stored[] = {
        {R"({"SelectedHex": "45", "HexArray": {"00": "five", "01": "two", "02": 7},
             "HexRotArray": {"00": 2, "01": 9, "02": -1}})", 9, {N, 1, N}, {2, 0, 0}},
        {R"({"SelectedHex": 3, "HexArray": "board", "HexRotArray": {"00": 2}})", 9, {N, N, N}, {0, 0, 0}},
        {R"({"SelectedHex": "02", "HexArray": {"00": "one", "01": "four_foot"}, "HexRotArray": "steps"})", 2, {0, 4, N},
         {0, 0, 0}},
        {R"({"SelectedHex": "9", "HexArray": {"02": "three_left"}, "HexRotArray": {"02": 3.5}})", 9, {N, N, 2},
         {0, 0, 0}},
    };
    eachRow(stored, [&](const Stored& row) {
        SCOPED_TRACE(row.json);
        setRecord(room::LabHexPuzzle, row.json);
        enterBuilt(room::LabHexPuzzle);
        board = current<LabHexPuzzle>();
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->SelectedHex, row.selected);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(board->hexArray[i], row.pieces[i]) << i;
            EXPECT_EQ(board->hexRotArray[i], row.steps[i]) << i;
            EXPECT_EQ(board->pos[i]->alpha(), row.pieces[i] == N ? 0 : 1) << i;
        }
    });
}

// The ring puzzle: the stones and the orb go in in any order (wrong stones and empty hands read
// their lines); the fourth fitting saves "RingsActive" and fades the rings in over 3 s. A ring is
// chosen where the finger goes down and turns one step per moved event the way the finger went, also
// across the line left of the centre; its angle is saved at the end of the touch and restored (an
// angle no ring can hold reads 0). All four strictly inside their windows solve the puzzle, and the
// asteroid's close-up follows 2 s later.
TEST_F(LabRig, TheRingsTurnWithTheFingerAndSolveInsideTheirWindows) {
    carry({Item::StoneOne, Item::StoneTwo, Item::StoneThree, Item::Orb});
    resumeIn(room::LabAsteriodPuzzle);
    auto* puzzle = current<LabAsteriodPuzzle>();
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(puzzle->pieces01->alpha(), 1);
    EXPECT_EQ(puzzle->pieces03->alpha(), 1);
    EXPECT_EQ(puzzle->pieces00->alpha(), 0);
    EXPECT_EQ(puzzle->ring[0]->alpha(), 0);
    EXPECT_TRUE(record(room::LabAsteriodPuzzle).isNull());
    EXPECT_EQ(sayAt(kSocket01.x, kSocket01.y),
              "This section of the meteor differs significantly in mineral make-up and content.");
    EXPECT_EQ(sayAt(kSocket00.x, kSocket00.y), "A section of the meteor seems to have be cut, or knocked out.");
    EXPECT_EQ(sayAt(kBall.x, kBall.y), "There is round hole in the center of the radial pattern...");

    arm(Item::Orb);
    hideLine();
    down(kBall.x, kBall.y); // acts as the finger goes down
    EXPECT_EQ(record(room::LabAsteriodPuzzle).get("PieceBallAttached"), SaveValue("Yes"));
    up(kBall.x, kBall.y);
    EXPECT_EQ(inventory().item(Item::Orb), nullptr);
    EXPECT_EQ(puzzle->piecesBall->alpha(), 1);
    putAway();
    EXPECT_EQ(sayAt(kBall.x, kBall.y), "There is round hole in the center of the radial pattern...");
    arm(Item::StoneThree);
    EXPECT_EQ(sayAt(kSocket00.x, kSocket00.y), "The pieces doesn't seem to fix there, better try another spot.");
    tap(kSocket04);
    putAway();
    arm(Item::StoneOne);
    EXPECT_EQ(sayAt(kSocket00.x, kSocket00.y), "The pieces doesn't fit into that area... maybe try another.");
    tap(kSocket02);
    putAway();
    EXPECT_EQ(sayAt(kSocket02.x, kSocket02.y), "The stone fits neatly into the meteor.");
    EXPECT_FALSE(record(room::LabAsteriodPuzzle).has("RingsActive"));
    arm(Item::StoneTwo);
    effects().stopAllSounds();
    tap(kSocket00);
    EXPECT_TRUE(recordIs(room::LabAsteriodPuzzle, R"({"PieceBallAttached": "Yes", "Piece04Attached": "Yes",
        "Piece02Attached": "Yes", "RingsActive": "Yes", "Piece00Attached": "Yes"})"));
    EXPECT_TRUE(sfxPlaying("Ohm"));
    EXPECT_TRUE(puzzle->Animating);
    EXPECT_EQ(inventory().item(Item::StoneTwo), nullptr);
    run(0.8);
    EXPECT_EQ(puzzle->ring[0]->alpha(), 1);
    EXPECT_LT(puzzle->ring[1]->alpha(), 1);
    run(2.0);
    EXPECT_TRUE(puzzle->Animating);
    run(0.3);
    EXPECT_FALSE(puzzle->Animating);
    EXPECT_EQ(puzzle->ring[3]->alpha(), 1);
    EXPECT_EQ(puzzle->swatch[0]->alpha(), 1);
    EXPECT_EQ(puzzle->pieces01->alpha(), 0);
    putAway();

    // 144 moved events of 1 degree counter-clockwise: ring_01 to -144 degrees, saved at the end.
    effects().stopAllSounds();
    dragRound(kRingRadius[0], 0, 144, -1);
    EXPECT_NEAR(degrees(*puzzle->ring[0]), -144, 1e-6);
    EXPECT_NEAR(rad2deg(record(room::LabAsteriodPuzzle).get("ring_01_pos").asNumber().value_or(0)), -144, 1e-6);
    EXPECT_FALSE(sfxPlaying("WindUp")) << "stopped as the finger came up";
    EXPECT_EQ(degrees(*puzzle->ring[1]), 0);
    // Across the line left of the centre, clockwise: twenty steps of ring_04 with the finger.
    dragRound(kRingRadius[3], 170, 20, 1);
    EXPECT_NEAR(degrees(*puzzle->ring[3]), 5, 1e-6);
    // Moved events under the threshold turn nothing; a drag beginning between rings turns nothing.
    dragRound(kRingRadius[1], 90, 10, 0.25);
    EXPECT_EQ(degrees(*puzzle->ring[1]), 0);
    EXPECT_EQ(record(room::LabAsteriodPuzzle).get("ring_02_pos"), SaveValue(0.0));
    dragRound(250, 90, 10, 5);
    for (size_t i = 1; i < 3; ++i) EXPECT_EQ(degrees(*puzzle->ring[i]), 0);
    EXPECT_FALSE(record(room::LabAsteriodPuzzle).has("ring_03_pos"));

    // Built again: the angles come back; the windows are open at their bounds.
    const auto mid = [](size_t i) { return (answers::AsteroidWindows[i].low + answers::AsteroidWindows[i].high) / 2; };
    SaveValue rings = record(room::LabAsteriodPuzzle);
    rings.set("ring_02_pos", deg2rad(answers::AsteroidWindows[1].low));
    rings.set("ring_03_pos", deg2rad(mid(2)));
    rings.set("ring_04_pos", deg2rad(mid(3)));
    setRecordValue(room::LabAsteriodPuzzle, rings);
    enterBuilt(currentName());
    puzzle = current<LabAsteriodPuzzle>();
    ASSERT_NE(puzzle, nullptr);
    EXPECT_NEAR(degrees(*puzzle->ring[0]), -144, 1e-6);
    EXPECT_NEAR(degrees(*puzzle->ring[1]), answers::AsteroidWindows[1].low, 1e-9);
    tap(770, 150); // off every ring: the end of the touch tries the windows
    EXPECT_FALSE(record(room::LabAsteriodPuzzle).has("Solved"));
    EXPECT_FALSE(puzzle->Animating);
    // ring_02 one step into its window: solved at the end of that drag, the close-up 2 s later.
    effects().stopAllSounds();
    dragRound(kRingRadius[1], 90, 1, 1);
    EXPECT_EQ(record(room::LabAsteriodPuzzle).get("Solved"), SaveValue("Yes"));
    EXPECT_TRUE(sfxPlaying("SuccessLow"));
    EXPECT_TRUE(puzzle->Animating);
    run(1.9);
    EXPECT_FALSE(puzzle->isLeaving());
    run(0.2);
    EXPECT_TRUE(puzzle->isLeaving());
    arrive();
    EXPECT_EQ(currentName(), room::LabAsteriod);

    // Angles no ring can hold read 0.
    eachRow({R"("1.5")", "4", "-3.5", R"("ring")", "null"}, [&](const char* bad) {
        SCOPED_TRACE(bad);
        setRecord(room::LabAsteriodPuzzle,
                  (std::string(R"({"RingsActive": "Yes", "ring_01_pos": )") + bad + R"(, "ring_02_pos": 0.5})").c_str());
        enterBuilt(room::LabAsteriodPuzzle);
        puzzle = current<LabAsteriodPuzzle>();
        ASSERT_NE(puzzle, nullptr);
        EXPECT_EQ(puzzle->ring[0]->rotation(), std::string(bad) == R"("1.5")" ? 1.5 : 0);
        EXPECT_EQ(puzzle->ring[1]->rotation(), 0.5);
    });
}

// The storage door: the bar's three lines in turn, the door's thud; the full pot burns through the bar
// ("Melted" at once, the pot gone, 6.5 s without touches); then the door opens at a touch and leads
// into the deep lab, behind the black from the bar's outline, by a cross-fade elsewhere.
TEST_F(LabRig, TheWasteBurnsThroughTheBarAndTheDoorOpens) {
    carry({Item::CoffeePotFull});
    resumeIn(room::LabDoor);
    auto* door = current<LabDoor>();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(sayAt(kBarLeft.x, kBarLeft.y), "A thick bar locks the door in place.");
    EXPECT_EQ(sayAt(kBarOnDoor.x, kBarOnDoor.y), "The bar is several inches thick, there's no way I can force it open.");
    EXPECT_EQ(sayAt(kBarLeft.x, kBarLeft.y), "If I could remove or cut the bar, then door would open.");
    EXPECT_EQ(sayAt(kBarLeft.x, kBarLeft.y), "A thick bar locks the door in place.");
    effects().stopAllSounds();
    EXPECT_EQ(sayAt(kDoorPanel.x, kDoorPanel.y), "The door won't budge...");
    EXPECT_TRUE(sfxPlaying("LockedDoor"));
    EXPECT_TRUE(record(room::LabDoor).isNull());

    arm(Item::CoffeePotFull);
    ASSERT_NE(buildNow(room::LabDoor), nullptr);
    door = current<LabDoor>();
    effects().stopAllSounds();
    tapNow(kBarLeft.x, kBarLeft.y);
    EXPECT_TRUE(recordIs(room::LabDoor, R"({"Melted": "Yes"})"));
    EXPECT_EQ(inventory().item(Item::CoffeePotFull), nullptr);
    EXPECT_TRUE(sfxPlaying("Sizzle"));
    EXPECT_EQ(door->goo->alpha(), 1);
    runTo(2.5);
    EXPECT_GT(door->smoke->alpha(), 0.9);
    runTo(5.1);
    EXPECT_EQ(door->goo->alpha(), 0);
    EXPECT_GT(door->melted->alpha(), 0.99);
    runTo(6.4);
    tapNow(kBack.x, kBack.y);
    tapNow(kDoorPanel.x, kDoorPanel.y);
    EXPECT_TRUE(door->Animating);
    EXPECT_FALSE(door->isLeaving());
    EXPECT_FALSE(record(room::LabDoor).has("Door"));
    runTo(6.6);
    EXPECT_FALSE(door->Animating);
    EXPECT_EQ(door->smoke->alpha(), 0);
    EXPECT_EQ(door->melted->alpha(), 1);
    EXPECT_EQ(sayAt(kBarLeft.x, kBarLeft.y), "The waste 'ate' through the metal...");

    effects().stopAllSounds();
    tap(kDoorPanel);
    EXPECT_TRUE(sfxPlaying("StoneDrag"));
    EXPECT_TRUE(sfxPlaying("SuccessLow"));
    EXPECT_EQ(record(room::LabDoor).get("Door"), SaveValue("Open"));
    EXPECT_EQ(door->door_closed->alpha(), 0);
    EXPECT_EQ(door->melted->alpha(), 0);
    EXPECT_EQ(walkFrom(kDoorPanel), std::make_pair(std::string(room::DeepLab), false));

    // Melted and closed: the bar over the door opens it, then walks behind the black.
    setRecord(room::LabDoor, R"({"Melted": "Yes"})");
    enterBuilt(room::LabDoor);
    door = current<LabDoor>();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->melted->alpha(), 1);
    EXPECT_EQ(door->goo->alpha(), 0);
    effects().stopAllSounds();
    tap(kBarOnDoor);
    EXPECT_TRUE(sfxPlaying("HeavyStoneDrag"));
    EXPECT_EQ(record(room::LabDoor).get("Door"), SaveValue("Open"));
    EXPECT_EQ(walkFrom(kBarOnDoor), std::make_pair(std::string(room::DeepLab), true));
}

// The asteroid: before the solve it floats and leads to the ring puzzle; the first visit after it
// breaks ("AsteroidBroken" at once, shaking, touches back at 4.2 s, the ping and "StarryNight" in
// silence at 7.7 s) and the pearl is taken; left at 5 s, nothing of the break runs after the exit.
TEST_F(LabRig, TheSolvedAsteroidBreaksAndGivesThePearl) {
    resumeIn(room::LabAsteriod, R"({"LabAsteriodPuzzle": {"Piece02Attached": "Yes"}})");
    auto* asteroid = current<LabAsteriod>();
    ASSERT_NE(asteroid, nullptr);
    EXPECT_EQ(asteroid->brokenAsteriodSprite, nullptr);
    EXPECT_EQ(asteroid->asteriod_p02->alpha(), 1);
    EXPECT_EQ(asteroid->asteriod_p00->alpha(), 0);
    EXPECT_EQ(asteroid->asteriod_p01->alpha(), 1);
    EXPECT_EQ(asteroid->asteriod_cracks->alpha(), 0);
    EXPECT_EQ(walkFrom(kRock), std::make_pair(std::string(room::LabAsteriodPuzzle), false));

    setRecord(room::LabAsteriodPuzzle, R"({"RingsActive": "Yes", "Solved": "Yes"})");
    silence();
    effects().stopAllSounds();
    asteroid = static_cast<LabAsteriod*>(buildNow(room::LabAsteriod));
    ASSERT_NE(asteroid, nullptr);
    EXPECT_TRUE(recordIs(room::LabAsteriod, R"({"AsteroidBroken": "Yes"})"));
    EXPECT_TRUE(sfxPlaying("AstroidBoom"));
    EXPECT_TRUE(asteroid->Animating);
    EXPECT_EQ(asteroid->asteriod_lit->alpha(), 1);
    EXPECT_EQ(asteroid->asteriod_cracks->alpha(), 1);
    EXPECT_EQ(asteroid->brokenAsteriodSprite->alpha(), 0);
    runTo(1);
    EXPECT_NE(asteroid->asteriodSprite->x(), 248) << "shaking";
    runTo(4.1);
    tapNow(kPearl.x, kPearl.y);
    tapNow(kBack.x, kBack.y);
    EXPECT_FALSE(asteroid->isLeaving());
    EXPECT_EQ(inventory().item(Item::PearlBlue), nullptr);
    runTo(4.3);
    EXPECT_FALSE(asteroid->Animating);
    EXPECT_EQ(asteroid->asteriodSprite->alpha(), 0);
    EXPECT_EQ(asteroid->brokenAsteriodSprite->alpha(), 1);
    tapNow(kPearl.x, kPearl.y);
    EXPECT_NE(inventory().item(Item::PearlBlue), nullptr);
    EXPECT_TRUE(sfxPlaying("CrystalWaveTwo"));
    EXPECT_EQ(asteroid->brokenPearl->alpha(), 0);
    EXPECT_TRUE(recordIs(room::LabAsteriod, R"({"AsteroidBroken": "Yes", "Pearl": "PickedUp"})"));
    runTo(7.6);
    EXPECT_FALSE(sfxPlaying("Ping"));
    EXPECT_FALSE(game->MusicObj->currentSong.has_value());
    runTo(7.8);
    EXPECT_TRUE(sfxPlaying("Ping"));
    EXPECT_EQ(game->MusicObj->currentSong, std::optional<std::string>("StarryNight"));
    EXPECT_EQ(asteroid->light_blow->scaleX(), 0);

    // Built again: broken and floating at once, the pearl gone, no break.
    effects().stopAllSounds();
    enterBuilt(currentName());
    asteroid = current<LabAsteriod>();
    ASSERT_NE(asteroid, nullptr);
    EXPECT_FALSE(asteroid->Animating);
    EXPECT_EQ(asteroid->asteriodSprite, nullptr);
    EXPECT_EQ(asteroid->brokenPearl->alpha(), 0);
    EXPECT_FALSE(sfxPlaying("AstroidBoom"));

    // Left at 5 s: the break's later steps end with the room.
    putAway();
    hideLine();
    store().remove(std::string(room::LabAsteriod));
    silence();
    asteroid = static_cast<LabAsteriod*>(buildNow(room::LabAsteriod));
    ASSERT_NE(asteroid, nullptr);
    runTo(5);
    tapNow(kBack.x, kBack.y);
    EXPECT_TRUE(asteroid->isLeaving());
    runTo(7.75);
    EXPECT_EQ(currentName(), room::Lab);
    EXPECT_FALSE(sfxPlaying("Ping"));
    EXPECT_NE(game->MusicObj->currentSong, std::optional<std::string>("StarryNight"));
}
