#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/text/TextField.h"
#include "engine/utils/AssetManager.h"
#include "game/Game.h"
#include "platform/File.h"
#include "rooms/elevator/Elevator.h"
#include "rooms/elevator/ElevatorFuse.h"
#include "rooms/elevator/ElevatorPanel.h"
#include "rooms/elevator/ThirdFloorHall.h"
#include "rooms/kit/RoomNames.h"
#include "rooms/lobby/Lobby.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/hud/GoBackButton.h"
#include "screens/inventory/Inventory.h"
#include "services/PuzzleAnswers.h"
#include "services/Services.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"
#include "support/RoomPlayRig.h"
#include "support/SavedGameWriter.h"

using namespace vantrel;
using vantrel::testing::saveValueFromJson;

namespace {

// The car.
constexpr Point kCarDoor = {300, 300}, kFuseBox = {530, 350}, kCover = {640, 400};
// Inside the cover on the floor and outside the speaker layer's hotspots.
constexpr Point kCoverCorner = {650, 450};
constexpr Point kSpeaker = {660, 230}, kSpeakerLeft = {250, 250}, kHeadSet = {700, 200}, kCarPanel = {530, 240};
// The floor panel: buttons for floors 1 to 3, the top screen.
constexpr Point kButtons[] = {{200, 390}, {200, 240}, {200, 100}};
constexpr Point kTopScreen = {450, 90};
// The fuse box: the sockets, red, green, blue.
constexpr Point kSockets[] = {{130, 146}, {376, 42}, {623, 244}};
// The third-floor hall.
constexpr Point kHallElevator = {710, 250}, kLabDoor = {390, 230}, kGreenHouseDoor = {110, 250};
constexpr Point kCable = {430, 430}, kRamp = {390, 360}, kHallFloor = {200, 470}, kCeiling = {400, 40};
constexpr Point kBack = {740, 40};

struct ElevatorRig : vantrel::testing::RoomPlayRig {
    ElevatorRig() : RoomPlayRig({room::Lab, room::GreenHouse}) {}

    Elevator* car() const { return current<Elevator>(); }
    ElevatorFuse* box() const { return current<ElevatorFuse>(); }
    ElevatorPanel* panel() const { return current<ElevatorPanel>(); }
    ThirdFloorHall* hall() const { return current<ThirdFloorHall>(); }
    SoundManager& effects() const { return *game->SoundFXObj->soundManager; }
    void setRecord(const char* room, const char* json) { store().set(room, saveValueFromJson(json)); }
    bool musicIs(const char* track) const { return game->MusicObj->currentSong == track; }
    // Frames until the elapsed time has passed a step of the clock (from the last call).
    void until(double& clock, double at) {
        run(at - clock);
        clock = at;
    }
    bool onStage(const DisplayObject* object) const { return object && object->stage() != nullptr; }
};

std::string text(const ElevatorFuse& box, int circuit) { return box.circuits[size_t(circuit)].lg_text->text(); }

} // namespace

// ---- the fuse box ----------------------------------------------------------------------------------

// The result screen's text and the parser's value of each clue equation.
TEST(ElevatorFuseMath, EquationsComputeAndShow) {
    for (const auto& [circuit, equation] : answers::FuseEquations) {
        SCOPED_TRACE(std::string(circuit));
        EXPECT_EQ(ElevatorFuse::MathTest(equation), 100);
        EXPECT_EQ(ElevatorFuse::resultText(ElevatorFuse::MathTest(equation)), "100");
    }
    struct Shown {
        const char* equation;
        const char* text;
    };
    const Shown shown[] = {
        {"(4-10+5)+30", "29"},       {"(96+2)/32+36", "39.0625"},   {"(42+9)+(7+5)", "63"},
        {"(96*96)/2*96", ">9999"},   {"(4-30*30)*30", "<9999"},      {"(1-31)/900", "-0.03333333333333333"},
        {"(30-10+5)*4", "100"},      {"(96+32)/2+36", "100"},       {"(7*9)+(42-5)", "100"},
    };
    for (const Shown& s : shown) EXPECT_EQ(ElevatorFuse::resultText(ElevatorFuse::MathTest(s.equation)), s.text) << s.equation;
    EXPECT_TRUE(std::isnan(ElevatorFuse::MathTest("(4)*(")));
}

// Nothing armed, the sockets tell in turn; a wrong fuse is told which way; each right fuse goes in
// (saved at once), its circuit is revealed over 2.5 s with the computed value, touches waiting; then
// the tiles step to the clue equations and the box is solved once and leaves for the car at 2 s.
TEST_F(ElevatorRig, FuseBoxTakesTheFusesAndSolves) {
    carry({Item::FuseRed, Item::FuseGreen, Item::FuseBlue});
    resumeIn(room::ElevatorFuse);
    ASSERT_NE(box(), nullptr);
    EXPECT_TRUE(record(room::ElevatorFuse).isNull());
    const char* first = "Hmm... A slot exists where it looks like another fuse is supposed to go.";
    const char* second = "This must be the reason the elevator isn't working...";
    EXPECT_EQ(sayAt(kSockets[0].x, kSockets[0].y), first);
    EXPECT_EQ(sayAt(kSockets[1].x, kSockets[1].y), second);
    EXPECT_EQ(sayAt(kSockets[2].x, kSockets[2].y), first);
    EXPECT_EQ(sayAt(kSockets[0].x, kSockets[0].y), first);
    arm(Item::FuseGreen);
    EXPECT_EQ(sayAt(kSockets[2].x, kSockets[2].y), "I think this fuse goes in this slot....");
    EXPECT_EQ(sayAt(kSockets[0].x, kSockets[0].y), "Maybe I should try placing the a fuse in one the othe slots...");
    EXPECT_TRUE(inventory().isArmed(Item::FuseGreen));
    EXPECT_TRUE(record(room::ElevatorFuse).isNull());

    // The red fuse: saved at once, revealed with ThakOne at 1, 1.75 and 2.5 s, deaf meanwhile.
    arm(Item::FuseRed);
    hideLine();
    tap(kSockets[0]);
    ElevatorFuse& fuses = *box();
    EXPECT_TRUE(sfxPlaying("TVBlip"));
    EXPECT_TRUE(sfxPlaying("CosmicWaffle"));
    EXPECT_EQ(record(room::ElevatorFuse).get("RedAttached"), SaveValue("Yes"));
    EXPECT_FALSE(inventory().armed().has_value());
    EXPECT_FALSE(inventory().isArmed(Item::FuseRed));
    EXPECT_EQ(text(fuses, 0), "29") << "the reveal shows the computed value";
    EXPECT_TRUE(fuses.Animating);
    const double thaks[] = {1, 1.75, 2.5};
    double clock = 0;
    for (double at : thaks) {
        until(clock, at - 0.06);
        EXPECT_FALSE(sfxPlaying("ThakOne")) << at;
        tap(89, 40); // ignored while the circuit comes in
        clock += 0.032;
        until(clock, at + 0.06);
        EXPECT_TRUE(sfxPlaying("ThakOne")) << at;
    }
    EXPECT_FALSE(fuses.Animating);
    EXPECT_EQ(fuses.circuits[0].values[0], 4) << "no touch reached the tiles";
    EXPECT_EQ(fuses.circuits[0].lg_text->alpha(), 1);

    for (int c : {1, 2}) {
        arm(c == 1 ? Item::FuseGreen : Item::FuseBlue);
        hideLine();
        tap(kSockets[c]);
        run(2.6);
    }
    EXPECT_EQ(text(fuses, 0), "29");
    EXPECT_EQ(text(fuses, 1), "39.0625");
    EXPECT_EQ(text(fuses, 2), "63");

    // The clue equations.
    const Point steps[] = {{89, 40},   {89, 40},   {89, 40},   {88, 352},  {164, 299}, {164, 299},
                           {338, 143}, {338, 246}, {338, 246}, {338, 246}, {583, 38},  {583, 38},
                           {585, 244}, {585, 244}, {652, 90},  {652, 90}};
    for (const Point& at : steps) {
        hideLine();
        tap(at);
    }
    EXPECT_EQ(fuses.equation(ElevatorFuse::Red), "(30-10+5)*4");
    EXPECT_EQ(fuses.equation(ElevatorFuse::Green), "(96+32)/2+36");
    EXPECT_EQ(fuses.equation(ElevatorFuse::Blue), "(7*9)+(42+5)") << "one step to go";
    EXPECT_FALSE(record(room::ElevatorFuse).has("Solved"));
    const SaveValue tiles = record(room::ElevatorFuse);
    EXPECT_EQ(tiles.get("Red_00"), SaveValue(30));
    EXPECT_EQ(tiles.get("RedOp_02"), SaveValue("*"));
    EXPECT_EQ(tiles.get("lg_red_text"), SaveValue("100"));
    EXPECT_FALSE(tiles.has("Red_02"));
    hideLine();
    // Another screen's load under way goes on through the solve.
    game->assets->enqueue(AssetManager::RawAsset(
        platform::File::applicationDirectory().resolvePath("./media/graphics/InGame/ThirdFloorHall/thirdFloorHall_bg.jpg")));
    double loaded = 0;
    game->assets->loadQueue([&loaded](double ratio) { loaded = ratio; });
    tap(654, 295);
    EXPECT_EQ(fuses.equation(ElevatorFuse::Blue), "(7*9)+(42-5)");
    for (int c = 0; c < 3; ++c) EXPECT_EQ(text(fuses, c), "100");
    EXPECT_EQ(record(room::ElevatorFuse).get("Solved"), SaveValue("Yes"));
    EXPECT_TRUE(sfxPlaying("CosmicWaffle"));
    EXPECT_TRUE(fuses.Animating);
    // One solved sequence: no later touch or frame writes it again.
    store().get("ElevatorFuse").remove("Solved");
    tap(kBack);
    run(1.9);
    EXPECT_EQ(currentName(), room::ElevatorFuse);
    EXPECT_FALSE(record(room::ElevatorFuse).has("Solved"));
    EXPECT_EQ(loaded, 1);
    run(0.2);
    EXPECT_TRUE(sfxPlaying("EnergyPulse"));
    arrive();
    EXPECT_EQ(currentName(), room::Elevator);
}

// A box resumed with fuses in: stored tiles as they were, shown whole and computed; what is not a
// tile's own value (off the cycle, another text as an operator, a fixed tile's key) reads as the
// start value; a fixed tile and the result screens only say so; the back button leaves.
TEST_F(ElevatorRig, FuseBoxRestoresOnlyTheTilesOwnValues) {
    resumeIn(room::ElevatorFuse, R"({"ElevatorFuse": {"RedAttached": "Yes", "GreenAttached": "Yes",
        "Red_00": 7, "RedOp_01": ")*(", "Red_02": 30, "RedOp_00": "*", "Red_03": 4, "RedOp_02": "/",
        "Green_01": 32, "Blue_00": 5}})");
    ElevatorFuse* fuses = box();
    ASSERT_NE(fuses, nullptr);
    EXPECT_EQ(fuses->equation(ElevatorFuse::Red), "(4-10+5)/4");
    EXPECT_EQ(text(*fuses, 0), "-0.25");
    EXPECT_TRUE(shows(*fuses->circuits[0].md_text[0], "num_004"));
    EXPECT_TRUE(shows(*fuses->circuits[0].sm_text[1], "op_add"));
    EXPECT_TRUE(shows(*fuses->circuits[0].sm_text[2], "op_divide"));
    EXPECT_EQ(fuses->equation(ElevatorFuse::Green), "(96+32)/32+36");
    EXPECT_EQ(fuses->circuits[1].sprite->alpha(), 1);
    EXPECT_EQ(fuses->circuits[1].lg_text->alpha(), 1);
    EXPECT_EQ(fuses->circuits[2].sprite->alpha(), 0);
    EXPECT_EQ(fuses->circuits[2].values[0], 42) << "an empty socket's tiles are not read";
    EXPECT_EQ(record(room::ElevatorFuse).get("lg_red_text"), SaveValue("-0.25"));

    // Fixed tiles say so and change nothing; the red screen's line, then green computes on.
    EXPECT_EQ(sayAt(88, 250), "Hmm... this voltage seems fixed.");
    EXPECT_EQ(sayAt(163, 95), "This one doesn't change.");
    EXPECT_EQ(sayAt(338, 40), "The value is fixed.");
    EXPECT_EQ(sayAt(414, 194), "The operator value is fixed...");
    EXPECT_EQ(sayAt(160, 420), "Maybe I need to try to calibrate all three of these circuits...");
    EXPECT_EQ(sayAt(380, 420), "This screen shows the out-put of the above equation.");
    EXPECT_EQ(fuses->equation(ElevatorFuse::Red), "(4-10+5)/4");
    // An operator steps round: "/" to "+".
    hideLine();
    tap(164, 299);
    EXPECT_TRUE(sfxPlaying("ThakOne"));
    EXPECT_EQ(record(room::ElevatorFuse).get("RedOp_02"), SaveValue("+"));
    EXPECT_TRUE(shows(*fuses->circuits[0].sm_text[2], "op_add"));
    // The blue socket still takes its fuse.
    EXPECT_EQ(sayAt(kSockets[2].x, kSockets[2].y), "Hmm... A slot exists where it looks like another fuse is supposed to go.");

    tap(kBack);
    EXPECT_TRUE(sfxPlaying("Powm"));
    arrive();
    EXPECT_EQ(currentName(), room::Elevator);
    EXPECT_FALSE(game->CheckAsset("elevatorFuse_02"));
}

// The areas the box's touches reach, as a player meets them: each empty socket, each live circuit's
// tiles and screen (fixed tiles too: they answer with a line), every one a hotspot of the box.
TEST_F(ElevatorRig, FuseBoxNamesTheAreasItsTouchesReach) {
    resumeIn(room::ElevatorFuse, R"({"ElevatorFuse": {"GreenAttached": "Yes"}})");
    ElevatorFuse* fuses = box();
    ASSERT_NE(fuses, nullptr);
    const std::vector<std::string> reached = static_cast<const Room&>(*fuses).touchAreasNow();
    const std::vector<std::string> expected = {"red_socket", "green_00",    "green_01",    "green_02",
                                               "green_03",   "green_op_00", "green_op_01", "green_op_02",
                                               "green_score", "blue_socket"};
    EXPECT_EQ(reached, expected);
    for (const std::string& area : reached) EXPECT_TRUE(fuses->hotspots().isEnabled(area)) << area;
}

// ---- the car ---------------------------------------------------------------------------------------

// On the manual clock: a ride shows its arrow and stores the floor reached at once, the doors open
// on the floor 3 s later and close 3 s after that; a call from a hall closes the doors at 1.25 s; the
// first visit with the box solved switches on at 2 s and starts the music 0.5 s later, only without
// a song.
TEST_F(ElevatorRig, CarRidesArrivesAndSwitchesOn) {
    openIn(room::Elevator, R"({"Elevator": {"ComingFrom": "No"}, "ElevatorPanel": {"Floor": 3, "PrevFloor": 1},
                              "ThirdFloorHall": {"GreenHouseDoorOpen": "Yes"}})");
    Elevator* lift = car();
    ASSERT_NE(lift, nullptr);
    EXPECT_TRUE(shows(*lift->screen, "screen_up"));
    EXPECT_TRUE(shows(*lift->exterior_bg, "bg_3rd_floor"));
    EXPECT_EQ(record(room::ElevatorPanel).get("PrevFloor"), SaveValue(3));
    EXPECT_EQ(record(room::ElevatorPanel).get("Floor"), SaveValue(3));
    EXPECT_TRUE(lift->Animating);
    EXPECT_EQ(lift->top_light->alpha(), 0);
    run(2.9);
    EXPECT_FALSE(lift->DoorOpen);
    run(0.15);
    EXPECT_TRUE(lift->DoorOpen);
    EXPECT_TRUE(sfxPlaying("ElevatorOpen"));
    EXPECT_TRUE(shows(*lift->screen, "screen_3rd"));
    run(0.3); // frame 3 at 12 fps
    EXPECT_FALSE(lift->Animating);
    EXPECT_EQ(lift->doorsClose_mc->alpha(), 1);
    EXPECT_EQ(lift->doorsOpen_mc->alpha(), 0);
    // The doors standing open show as open: the closing clip waits on its first frame, the open one.
    EXPECT_TRUE(shows(*lift->doorsClose_mc, "e_door_frame_03"));
    run(2.9);
    EXPECT_FALSE(sfxPlaying("ElevatorClose"));
    run(0.15);
    EXPECT_TRUE(sfxPlaying("ElevatorClose"));
    EXPECT_TRUE(lift->Animating);
    run(0.3);
    EXPECT_FALSE(lift->Animating);
    EXPECT_EQ(lift->doorsOpen_mc->alpha(), 1);
    EXPECT_EQ(lift->top_light->alpha(), 0);

    // The rides' arrows.
    struct Ride {
        int floor, prev;
        const char* arrow;
    };
    const Ride rides[] = {{1, 2, "screen_down"}, {3, 2, "screen_up"}, {1, 3, "screen_down"}, {2, 1, "screen_up"},
                          {2, 7, "screen_2nd"}};
    for (const Ride& ride : rides) {
        store().set("ElevatorPanel", saveValueFromJson("{\"Floor\": " + std::to_string(ride.floor) +
                                                       ", \"PrevFloor\": " + std::to_string(ride.prev) + "}"));
        reenter();
        EXPECT_TRUE(shows(*car()->screen, ride.arrow)) << ride.floor << " from " << ride.prev;
    }

    // Called from a hall: the doors stand open and close at 1.25 s with the opening's sound.
    setRecord("Elevator", R"({"ComingFrom": "Yes"})");
    setRecord("ElevatorPanel", R"({"Floor": 2, "PrevFloor": 2})");
    effects().stopSound("ElevatorOpen");
    enter(room::Elevator);
    lift = car();
    EXPECT_EQ(record(room::Elevator).get("ComingFrom"), SaveValue("No"));
    EXPECT_EQ(lift->doorsClose_mc->alpha(), 1);
    EXPECT_TRUE(shows(*lift->doorsClose_mc, "e_door_frame_03"));
    EXPECT_EQ(lift->top_light->alpha(), 1);
    EXPECT_TRUE(shows(*lift->exterior_bg, "bg_2nd_floor"));
    tap(kCarDoor); // ignored
    run(1); // `enter` returns 0.1 s after the build
    EXPECT_FALSE(sfxPlaying("ElevatorOpen"));
    run(0.3);
    EXPECT_TRUE(sfxPlaying("ElevatorOpen"));
    run(0.3);
    EXPECT_FALSE(lift->Animating);
    EXPECT_FALSE(lift->DoorOpen);

    // Solved: switched on at once in the record, lit at 2 s; the music at 2.5 s, once.
    setRecord("ElevatorFuse", R"({"Solved": "Yes", "RedAttached": "Yes"})");
    game->MusicObj->soundManager->stopAllSounds();
    game->MusicObj->Null_CurrentSong();
    enter(room::Elevator);
    lift = car();
    EXPECT_EQ(record(room::Elevator).get("SwitchedOn"), SaveValue("Yes"));
    EXPECT_EQ(lift->button_01->alpha(), 0);
    EXPECT_EQ(lift->panel_fuse_red->alpha(), 1);
    EXPECT_EQ(lift->fuse_lights_red->alpha(), 1);
    EXPECT_EQ(lift->panel_fuse_green->alpha(), 0);
    run(1.8);
    EXPECT_EQ(lift->screen->alpha(), 0);
    for (int i = 0; i < 20 && lift->screen->alpha() == 0; ++i) step(16);
    EXPECT_TRUE(sfxPlaying("SuccessLow"));
    EXPECT_TRUE(sfxPlaying("ThakOne"));
    EXPECT_EQ(lift->screen->alpha(), 1);
    EXPECT_FALSE(lift->Animating);
    EXPECT_EQ(record(room::Elevator).get("WorkFirstTime"), SaveValue("Yes"));
    EXPECT_FALSE(musicIs("JamLoop"));
    for (int i = 0; i < 300 && !musicIs("JamLoop"); ++i) step(16);
    EXPECT_TRUE(musicIs("JamLoop"));

    // With a song current, the rule writes nothing and tries again at the next visit.
    setRecord("Elevator", R"({"SwitchedOn": "Yes"})");
    enter(room::Elevator);
    EXPECT_EQ(car()->button_02->alpha(), 1);
    EXPECT_FALSE(car()->Animating);
    EXPECT_FALSE(record(room::Elevator).has("WorkFirstTime"));
}

// From the lobby into the car and back: the lobby calls the car at floor 1; the car's doors close
// behind the player, open with a touch, and the player walks out, the lobby told of the arrival.
TEST_F(ElevatorRig, LobbyIntoTheCarAndOut) {
    resumeIn(room::Lobby, R"({"LobbyComputer": {"elevator": "Yes"}, "Lobby": {"FirstTime": "Yes"}})");
    tap(550, 280);
    run(0.4);
    tap(550, 280);
    EXPECT_TRUE(saveValueFromJson(R"({"Floor": 1, "PrevFloor": 1})").deepEquals(record(room::ElevatorPanel)));
    EXPECT_EQ(record(room::Elevator).get("ComingFrom"), SaveValue("Yes"));
    arrive();
    Elevator* lift = car();
    ASSERT_NE(lift, nullptr);
    EXPECT_EQ(record(room::Elevator).get("ComingFrom"), SaveValue("No"));
    EXPECT_TRUE(shows(*lift->exterior_bg, "bg_1st_floor"));
    EXPECT_TRUE(shows(*lift->screen, "screen_1st"));
    EXPECT_FALSE(onStage(lift->goback.get())) << "the back button shows only with the speaker";
    run(1.7);
    tap(kCarDoor);
    run(0.4);
    ASSERT_TRUE(lift->DoorOpen);
    tap(kCarDoor);
    EXPECT_EQ(record(room::Lobby).get("ComingFromElevator"), SaveValue("Yes"));
    arrive();
    ASSERT_NE(current<Lobby>(), nullptr);
    EXPECT_EQ(record(room::Lobby).get("ComingFromElevator"), SaveValue("No"));
}

// The wrench takes the bolts out (one write of both keys, the wrench gone, 3 s deaf, the cover then
// on the floor); the cover goes back and comes off again unsaved. The panel leads to the fuse box,
// or only says it is done once solved.
TEST_F(ElevatorRig, WrenchOpensTheFusePanel) {
    carry({Item::AllenWrench});
    resumeIn(room::Elevator, R"({"Elevator": {"ComingFrom": "No"}})");
    Elevator* lift = car();
    ASSERT_NE(lift, nullptr);
    const std::string quiet = line();
    EXPECT_EQ(sayAt(kCover.x, kCover.y), quiet) << "no cover on the floor: nothing";
    EXPECT_EQ(sayAt(kFuseBox.x, kFuseBox.y), "The panel is attached by four bolts with six-sided hollows in the head.");
    arm(Item::AllenWrench);
    tap(kFuseBox);
    EXPECT_TRUE(sfxPlaying("RemoveNail3x"));
    EXPECT_TRUE(sfxPlaying("ScrewDropX4"));
    EXPECT_TRUE(saveValueFromJson(R"({"ComingFrom": "No", "FusePanelUnlocked": "Yes", "FusePanel": "open"})")
                    .deepEquals(record(room::Elevator)));
    EXPECT_EQ(inventory().item(Item::AllenWrench), nullptr);
    EXPECT_EQ(lift->fuse_panel->alpha(), 1);
    run(1);
    tap(kSpeaker); // deaf
    run(1.9);
    EXPECT_FALSE(lift->EmergencyIsOpen());
    EXPECT_EQ(lift->fuse_panel->alpha(), 1);
    run(0.15);
    EXPECT_TRUE(sfxPlaying("SuccessLow"));
    EXPECT_TRUE(sfxPlaying("MetalBoxTwo_Open"));
    EXPECT_EQ(lift->fuse_panel->alpha(), 0);
    EXPECT_EQ(lift->floor_panel->alpha(), 1);
    tap(kCover);
    EXPECT_TRUE(sfxPlaying("MetalBoxTwo_Close"));
    EXPECT_EQ(lift->fuse_panel->alpha(), 1);
    tap(kFuseBox);
    EXPECT_EQ(lift->floor_panel->alpha(), 1);
    tap(kCover);
    reenter();
    EXPECT_EQ(car()->floor_panel->alpha(), 1) << "the cover lies on the floor at every visit";

    setRecord("ElevatorFuse", R"({"Solved": "Yes"})");
    reenter();
    run(2.2);
    EXPECT_EQ(sayAt(kFuseBox.x, kFuseBox.y), "I'm think I'm done with the elevator's fuses.");
    store().get("ElevatorFuse").remove("Solved");
    reenter();
    tap(kFuseBox);
    arrive();
    EXPECT_EQ(currentName(), room::ElevatorFuse);
}

// The speaker's layer: the note once over two openings, 1.5 s deaf, the tone from 0.5 s until the
// layer closes (or play is left); the back button only with it; a resumed open layer has its tone
// and adds no note.
TEST_F(ElevatorRig, SpeakerLayerAndItsTone) {
    resumeIn(room::Elevator, R"({"Elevator": {"ComingFrom": "No"}})");
    Elevator* lift = car();
    ASSERT_NE(lift, nullptr);
    tap(kSpeaker);
    EXPECT_TRUE(lift->EmergencyIsOpen());
    EXPECT_EQ(record(room::Elevator).get("Emergency"), SaveValue("open"));
    EXPECT_EQ(notebookHolds("morse_two"), 1);
    EXPECT_TRUE(onStage(lift->goback.get()));
    run(0.45);
    EXPECT_FALSE(sfxPlaying("MorseTwo"));
    run(0.1);
    EXPECT_TRUE(sfxPlaying("MorseTwo"));
    tap(kHeadSet); // deaf until 1.5 s
    run(0.9);
    EXPECT_TRUE(lift->Animating);
    run(0.1);
    EXPECT_FALSE(lift->Animating);
    EXPECT_EQ(sayAt(kSpeakerLeft.x, kSpeakerLeft.y), "Repeating tones are coming from the speaker...");
    tap(kCoverCorner); // nothing of the car answers
    EXPECT_TRUE(lift->EmergencyIsOpen());
    EXPECT_FALSE(lift->Animating);
    tap(kHeadSet);
    EXPECT_FALSE(sfxPlaying("MorseTwo"));
    EXPECT_EQ(record(room::Elevator).get("Emergency"), SaveValue("closed"));
    run(0.6);
    EXPECT_FALSE(lift->EmergencyIsOpen());
    EXPECT_FALSE(onStage(lift->goback.get()));
    EXPECT_EQ(lift->goback->parent(), nullptr);

    // Again, closed by the back button; then the menu button stops the tone.
    tap(kSpeaker);
    run(1.6);
    EXPECT_EQ(notebookHolds("morse_two"), 1);
    tap(kBack);
    run(0.6);
    EXPECT_FALSE(lift->EmergencyIsOpen());
    EXPECT_EQ(currentName(), room::Elevator);
    tap(kSpeaker);
    run(1.6);
    EXPECT_TRUE(sfxPlaying("MorseTwo"));
    tap(747, 460); // the menu button
    run(1.5);
    ASSERT_EQ(game->screenGamePlayHandler, nullptr);
    EXPECT_FALSE(sfxPlaying("MorseTwo"));
}

TEST_F(ElevatorRig, ResumedSpeakerLayerHasItsToneAndNoNote) {
    resumeIn(room::Elevator, R"({"Elevator": {"ComingFrom": "No", "Emergency": "open"}})");
    Elevator* lift = car();
    ASSERT_NE(lift, nullptr);
    EXPECT_TRUE(lift->EmergencyIsOpen());
    EXPECT_TRUE(sfxPlaying("MorseTwo"));
    EXPECT_EQ(lift->openEmergency.wavePicture()->alpha(), 1);
    EXPECT_TRUE(onStage(lift->goback.get()));
    EXPECT_EQ(notebookHolds("morse_two"), 0);
    EXPECT_FALSE(lift->Animating);
}

// ---- the floor panel -------------------------------------------------------------------------------

// Dead: the lines in turn, each with a click, restarting with a visit. Working at the lobby: the
// lobby's button says so, the top one stores the ride and goes back to the car after the ride
// sound; a second visit loads only the background.
TEST_F(ElevatorRig, FloorPanelDeadAndWorking) {
    resumeIn(room::ElevatorPanel);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->lit_button->alpha(), 0);
    EXPECT_EQ(sayAt(kButtons[0].x, kButtons[0].y), "hmmm... seems like the elevator is switched off.");
    EXPECT_TRUE(sfxPlaying("Click"));
    EXPECT_EQ(sayAt(kTopScreen.x, kTopScreen.y), "There is a blank display behind a thick piece of plexiglass.");
    EXPECT_EQ(sayAt(kButtons[2].x, kButtons[2].y), "Nothing happens when I press any of the buttons.");
    EXPECT_EQ(sayAt(kTopScreen.x, kTopScreen.y), "The screen is off.");
    hideLine();
    EXPECT_TRUE(record(room::ElevatorPanel).isNull());

    setRecord("ElevatorFuse", R"({"Solved": "Yes"})");
    setRecord("ElevatorPanel", R"({"Floor": 1, "PrevFloor": 1})");
    reenter();
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->label_1->alpha(), 1);
    effects().stopSound("Click");
    EXPECT_EQ(sayAt(kButtons[0].x, kButtons[0].y), "I'm currently on the lobby level.");
    EXPECT_FALSE(sfxPlaying("Click"));
    EXPECT_EQ(sayAt(kTopScreen.x, kTopScreen.y), "'Exogenentic Studies'");
    hideLine();
    tap(kButtons[2]);
    EXPECT_TRUE(sfxPlaying("Click"));
    EXPECT_TRUE(saveValueFromJson(R"({"Floor": 3, "PrevFloor": 1})").deepEquals(record(room::ElevatorPanel)));
    tap(kButtons[1]); // waiting for the ride
    run(0.9);
    EXPECT_FALSE(sfxPlaying("ElevatorMove"));
    run(0.15);
    EXPECT_TRUE(sfxPlaying("ElevatorMove"));
    arrive();
    ASSERT_NE(car(), nullptr);
    EXPECT_TRUE(saveValueFromJson(R"({"Floor": 3, "PrevFloor": 3})").deepEquals(record(room::ElevatorPanel)));
    EXPECT_TRUE(game->CheckAsset("elevatorPanel_02"));
    EXPECT_TRUE(game->CheckAsset("elevatorPanel_03"));
    EXPECT_FALSE(game->CheckAsset("elevatorPanel_01"));
    EXPECT_NE(game->assets->getTexture("buttons_on"), nullptr);

    // A press without a stored floor leaves from the floor the panel stands at.
    store().remove("ElevatorPanel");
    enter(room::ElevatorPanel);
    untilBuilt();
    hideLine();
    tap(kButtons[1]);
    EXPECT_TRUE(saveValueFromJson(R"({"Floor": 2, "PrevFloor": 1})").deepEquals(record(room::ElevatorPanel)));
}

// An impatient player: the panel pressed 0.3 s after it appears, its fade-in not over, still rides.
// The ride is stored at once, a second press changes nothing, the walk back is asked with the ride
// sound while the fade-in still runs and is taken when it ends: the car rides to the third floor.
TEST_F(ElevatorRig, PanelPressedDuringItsFadeInRides) {
    resumeIn(room::Elevator, R"({"ElevatorFuse": {"Solved": "Yes"},
        "Elevator": {"ComingFrom": "No", "SwitchedOn": "Yes", "WorkFirstTime": "Yes"},
        "ElevatorPanel": {"Floor": 1, "PrevFloor": 1}})");
    ASSERT_NE(car(), nullptr);
    ASSERT_FALSE(car()->Animating);
    tap(kCarPanel);
    ElevatorPanel* pressed = dynamic_cast<ElevatorPanel*>(builtRoom(room::ElevatorPanel));
    ASSERT_NE(pressed, nullptr);
    std::weak_ptr<Room> panelLeft = std::dynamic_pointer_cast<Room>(play->Loaded);
    runTo(0.3);
    tapNow(kButtons[2].x, kButtons[2].y);
    EXPECT_TRUE(recordIs(room::ElevatorPanel, R"({"Floor": 3, "PrevFloor": 1})"));
    runTo(0.6);
    tapNow(kButtons[1].x, kButtons[1].y); // pressed again, as players do
    EXPECT_TRUE(recordIs(room::ElevatorPanel, R"({"Floor": 3, "PrevFloor": 1})"));
    runTo(0.3 + ElevatorPanel::kRideSoundSeconds + 0.05);
    EXPECT_TRUE(sfxPlaying("ElevatorMove"));
    EXPECT_TRUE(pressed->isLeaving());
    ASSERT_TRUE(play->switchRunningOrWalkHeld()) << "asked while the panel still fades in";
    EXPECT_EQ(current(), pressed);
    arrive();
    ASSERT_NE(car(), nullptr);
    EXPECT_TRUE(panelLeft.expired() || panelLeft.lock()->isDisposed()) << "the panel has gone";
    EXPECT_TRUE(recordIs(room::ElevatorPanel, R"({"Floor": 3, "PrevFloor": 3})"));
    EXPECT_TRUE(shows(*car()->screen, "screen_up"));
    EXPECT_TRUE(car()->Animating) << "riding";
    run(Elevator::kRideSeconds + 0.1);
    EXPECT_TRUE(car()->DoorOpen);
    EXPECT_TRUE(shows(*car()->screen, "screen_3rd"));
    EXPECT_TRUE(shows(*car()->exterior_bg, "bg_3rd_floor_doorClosed"));
}

// ---- the third-floor hall ---------------------------------------------------------------------------

// Sealed: the lab door's lines, shared with the gas's; the gas (4 s deaf); the look-at lines; the
// cable; the mask walks into the greenhouse behind the black.
TEST_F(ElevatorRig, HallGasCableAndMask) {
    carry({Item::GasMask});
    resumeIn(room::ThirdFloorHall);
    ThirdFloorHall* third = hall();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(record(room::ThirdFloorHall).get("FirstTime"), SaveValue("Yes"));
    const std::string quiet = line();
    EXPECT_EQ(sayAt(kHallFloor.x, kHallFloor.y), quiet) << "the floor says nothing before the gas";
    EXPECT_EQ(sayAt(kRamp.x, kRamp.y), "A small ramp leads up to door.");
    EXPECT_EQ(sayAt(kCeiling.x, kCeiling.y), "fluorescent tubes and pipes cover the ceiling");
    EXPECT_EQ(sayAt(230, 200), "Wires and machineray line sides of the high-tech doorway/");
    EXPECT_EQ(sayAt(kLabDoor.x, kLabDoor.y), "The door is sealed... I can't see anyway to open the ");
    EXPECT_TRUE(sfxPlaying("DoorBeepsAccessDenied"));
    hideLine();
    tap(kGreenHouseDoor);
    EXPECT_TRUE(sfxPlaying("DoorMetalRustyOpenTwo"));
    EXPECT_EQ(record(room::ThirdFloorHall).get("GreenHouseDoorOpen"), SaveValue("Yes"));
    EXPECT_EQ(third->greenhouse_door->alpha(), 0);
    run(3.9);
    tap(kCable); // deaf
    EXPECT_EQ(third->ethernet->alpha(), 1);
    run(0.15);
    EXPECT_FALSE(third->Animating);
    EXPECT_EQ(third->smoke_03->alpha(), 1);
    EXPECT_EQ(third->smoke_01->alpha(), 0);
    EXPECT_EQ(sayAt(kGreenHouseDoor.x, kGreenHouseDoor.y),
              "A noxious green gas fills the room beyond; I can't enter without some type of protection.");
    EXPECT_EQ(sayAt(kHallFloor.x, kHallFloor.y), "The green gas drifts and diffuses across the cold floor.");

    tap(kCable);
    EXPECT_EQ(record(room::ThirdFloorHall).get("Ethernet"), SaveValue("PickedUp"));
    EXPECT_EQ(third->ethernet->alpha(), 0);
    EXPECT_TRUE(inventory().isArmed(Item::Ethernet));
    putAway();
    reenter();
    third = hall();
    EXPECT_EQ(third->ethernet->alpha(), 0);
    EXPECT_EQ(third->greenhouse_door->alpha(), 0);
    EXPECT_EQ(third->smoke_03->alpha(), 1);

    arm(Item::GasMask);
    hideLine();
    tap(kGreenHouseDoor);
    EXPECT_EQ(record(room::ThirdFloorHall).get("GasMaskAttached"), SaveValue("Yes"));
    EXPECT_FALSE(inventory().armed().has_value());
    arrive();
    EXPECT_EQ(currentName(), room::GreenHouse);
}

// A full inventory refuses the cable: it stays on the floor, unrecorded, and once a slot is free the
// next touch of the same visit takes it.
TEST_F(ElevatorRig, HallCableRefusedByAFullInventoryIsTakenLater) {
    const Item last = carryFull({}, {Item::Ethernet});
    resumeIn(room::ThirdFloorHall);
    ThirdFloorHall* third = hall();
    ASSERT_NE(third, nullptr);
    tap(kCable);
    EXPECT_EQ(inventory().item(Item::Ethernet), nullptr);
    EXPECT_EQ(third->ethernet->alpha(), 1);
    EXPECT_FALSE(record(room::ThirdFloorHall).has("Ethernet"));

    inventory().removeItemFromInventory(last);
    tap(kCable);
    EXPECT_NE(inventory().item(Item::Ethernet), nullptr);
    EXPECT_EQ(third->ethernet->alpha(), 0);
    EXPECT_EQ(record(room::ThirdFloorHall).get("Ethernet"), SaveValue("PickedUp"));
}

// Unlocked by the android: the lab door opens from the touch (saved at once) and is free at about
// 6.3 s, then leads into the lab; the elevator calls the car at floor 3.
TEST_F(ElevatorRig, HallLabDoorAndTheCall) {
    resumeIn(room::ThirdFloorHall, R"({"RoboticsBody": {"VerezFried": "Yes"},
                                       "ThirdFloorHall": {"FirstTime": "Yes", "ComingFromElevator": "Yes"}})");
    ThirdFloorHall* third = hall();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(record(room::ThirdFloorHall).get("ComingFromElevator"), SaveValue("No"));
    run(1.6); // the arrival's close
    tap(kLabDoor);
    EXPECT_TRUE(sfxPlaying("DoorBeepsAccessGranted"));
    EXPECT_EQ(record(room::ThirdFloorHall).get("LabDoorOpen"), SaveValue("Yes"));
    EXPECT_TRUE(third->LabDoorOpen);
    run(0.2);
    EXPECT_TRUE(sfxPlaying("RotaryClicks"));
    const std::string quiet = line();
    tap(kRamp); // deaf
    EXPECT_EQ(line(), quiet);
    run(3); // 3.23 s
    EXPECT_FALSE(sfxPlaying("RotaryClicks"));
    EXPECT_EQ(third->red_disc->alpha(), 0);
    run(1.2);
    EXPECT_EQ(third->latch_open->alpha(), 1);
    run(1.75); // 6.18 s
    EXPECT_TRUE(third->Animating);
    run(0.2);
    EXPECT_FALSE(third->Animating);
    EXPECT_TRUE(sfxPlaying("OhmTwo"));
    EXPECT_EQ(sayAt(kRamp.x, kRamp.y), "A small ramp leads into the room.");
    hideLine();

    tap(kHallElevator);
    run(0.4);
    tap(kHallElevator);
    EXPECT_TRUE(saveValueFromJson(R"({"Floor": 3, "PrevFloor": 3})").deepEquals(record(room::ElevatorPanel)));
    EXPECT_EQ(record(room::Elevator).get("ComingFrom"), SaveValue("Yes"));
    arrive();
    ASSERT_NE(car(), nullptr);
    EXPECT_TRUE(shows(*car()->exterior_bg, "bg_3rd_floor_doorClosed"));
    enter(room::ThirdFloorHall);
    untilBuilt();
    third = hall();
    EXPECT_EQ(third->latch_open->alpha(), 1);
    EXPECT_EQ(third->heavy_door_locked->alpha(), 0);
    tap(kLabDoor);
    arrive();
    EXPECT_EQ(currentName(), room::Lab);
}
