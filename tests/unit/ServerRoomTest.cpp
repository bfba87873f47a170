#include <gtest/gtest.h>

#include <string>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/display/Quad.h"
#include "engine/text/TextField.h"
#include "game/Game.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/Inventory.h"
#include "rooms/kit/RoomNames.h"
#include "rooms/play/GamePlayHandler.h"
#include "rooms/serverroom/PassCodeEntry.h"
#include "rooms/serverroom/ServerRoom.h"
#include "rooms/serverroom/ServerRoomComputer.h"
#include "rooms/serverroom/ServerRoomPal.h"
#include "rooms/serverroom/ServerRoomTable.h"
#include "rooms/serverroom/TableArrangement.h"
#include "rooms/serverroom/VerezDiagnostic.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"
#include "support/EachRow.h"
#include "support/RoomPlayRig.h"
#include "support/SavedGameWriter.h"
#include "support/StandInMarks.h"

using namespace vantrel;
using vantrel::testing::saveValueFromJson;
using vantrel::testing::eachRow;

namespace {

// The hub, stage points.
constexpr Point kBigBoxLid = {198, 165}, kBigBoxLidOpen = {262, 170}, kBigBoxPanel = {198, 170};
constexpr Point kLilBoxLid = {730, 225}, kLilBoxLidOpen = {785, 220}, kLilBoxPanel = {720, 235};
constexpr Point kVent = {728, 120}, kCoverFallen = {720, 300}, kCoverAside = {655, 300};
constexpr Point kDoor = {70, 250}, kDoorOpen = {105, 250}, kOffice = {40, 250};
constexpr Point kSpider = {608, 378}, kLight = {470, 50}, kStacks = {330, 190}, kStool = {280, 420};
constexpr Point kCeiling = {700, 20}, kTable = {360, 300}, kComputer = {520, 180};

constexpr const char* kTooDark = "It's too dark over there; I can't see anything...";
constexpr const char* kLit = R"({"ElectricBoxSmall": {"Solved": "Yes"}, "ServerRoom": {"FirstTime": "Yes", "Lights": "On"}})";

struct ServerRoomRig : vantrel::testing::RoomPlayRig {
    ServerRoomRig()
        : RoomPlayRig({room::BathroomDuct, room::Office, room::ElectricBox, room::ElectricBoxSmall}) {}

    ServerRoom* hub() const { return current<ServerRoom>(); }
    SoundManager& effects() const { return *game->SoundFXObj->soundManager; }
    void setRecord(std::string_view room, const char* json) { store().set(std::string(room), saveValueFromJson(json)); }
    bool recordIs(std::string_view room, const char* json) const {
        return record(room).deepEquals(saveValueFromJson(json));
    }
    // Opens the hub on these records and starts the scene clock at its build.
    ServerRoom* openHub(const char* records) {
        openIn(room::ServerRoom, records);
        sceneTime = 0;
        return hub();
    }
};

} // namespace

// The pure rules: the table's arrangement from a record, the passcode's ring and touches, the
// diagnostic's messages.
TEST(ServerRoomRules, TableRingAndDiagnostic) {
    const TableArrangement fresh = TableArrangement::of(RoomRecord());
    EXPECT_EQ(fresh.eggplantAt(), 2);
    EXPECT_FALSE(fresh.shows(2));
    EXPECT_TRUE(fresh.shows(0));
    const TableArrangement stored = TableArrangement::of(RoomRecord(
        saveValueFromJson(R"({"0": "banana", "2": "cube", "5": "eggplant", "3": 7, "EggplantAttached": "Yes"})")));
    EXPECT_EQ(stored.objects[0], "sphere") << "a name of no object reads as the initial one";
    EXPECT_EQ(stored.objects[2], "cube");
    EXPECT_EQ(stored.objects[3], "cylinder");
    EXPECT_EQ(stored.eggplantAt(), 5);
    EXPECT_TRUE(stored.shows(5));

    struct Step {
        const char* from;
        bool up;
        const char* to;
    };
    for (const Step& s : {Step{"#", true, "Z"}, Step{"Z", false, "#"}, Step{"9", false, "8"}, Step{"0", false, "A"},
                          Step{"A", true, "0"}, Step{"9", true, "#"}, Step{"#", false, "9"}, Step{"x", true, "x"}})
        EXPECT_EQ(PassCodeEntry::step(s.from, s.up), s.to) << s.from << (s.up ? " up" : " down");
    std::string c = "K";
    for (int i = 0; i < 37; ++i) c = PassCodeEntry::step(c, false);
    EXPECT_EQ(c, "K") << "37 steps come round";
    EXPECT_EQ(PassCodeEntry::move(0, false), 2);
    EXPECT_EQ(PassCodeEntry::move(2, true), 0);
    EXPECT_EQ(PassCodeEntry::onPosition(1, 1), PassCodeEntry::Touch::Step);
    EXPECT_EQ(PassCodeEntry::onPosition(0, 2), PassCodeEntry::Touch::Select);
    EXPECT_TRUE(PassCodeEntry::matches({"S", "D", "O"}));
    EXPECT_FALSE(PassCodeEntry::matches({"S", "D", "#"}));

    using D = VerezDiagnostic;
    EXPECT_EQ(D::builtMessage(false, {true, true}), "popup_running");
    EXPECT_EQ(D::builtMessage(true, {false, true}), "popup_dia_close");
    EXPECT_EQ(D::builtMessage(true, {true, false}), "popup_dia_noadimm");
    EXPECT_EQ(D::builtMessage(true, {true, true}), "");
    EXPECT_EQ(D::builtState(true, {true, true}, true), D::State::Repaired);
    EXPECT_EQ(D::resultMessage({false, false}), "popup_dia_close") << "the lid is checked first";
    EXPECT_EQ(D::resultMessage({true, true}), "popup_dia_complete");
    EXPECT_EQ(D::repairFailure({true, false}), "popup_repair_noadimm");
    EXPECT_EQ(D::repairFailure({true, true}), "");
}

// The view from the records: dark (only door, open lids and the spider's eyes), lit with the cover
// in each of its three places, the table as its record stands (the eggplant's spot empty until it
// is placed), the computer's cube and lid, and powered without a sequence once both keys are "On".
TEST_F(ServerRoomRig, TheViewIsDrawnFromFiveRecords) {
    ServerRoom* room = openHub(R"({"ServerRoom": {"Door": "Open", "BigBox": "Open", "VentCover": "On"}})");
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(shows(*room->bg, "serverRoom_bg"));
    EXPECT_EQ(room->spider_eyes_mc->alpha(), 1);
    EXPECT_EQ(room->door->alpha(), 0);
    EXPECT_EQ(room->bigBox_lid->alpha(), 1);
    EXPECT_TRUE(shows(*room->bigBox_lid, "bigbox_lid_red_open"));
    EXPECT_EQ(room->lilBox_lid->alpha(), 0);
    for (auto& p : room->pos) EXPECT_EQ(p->alpha(), 0);
    EXPECT_EQ(room->vent_on->alpha(), 0) << "in the dark the cover does not show";
    EXPECT_FALSE(room->VentCoverOn);
    EXPECT_EQ(room->pal_lid_on->alpha(), 0);
    EXPECT_EQ(room->spider_eyes_mc->numFrames(), 13);
    EXPECT_TRUE(recordIs(room::ServerRoom, R"({"Door": "Open", "BigBox": "Open", "VentCover": "On", "FirstTime": "Yes"})"));

    struct Cover {
        const char* value;
        int on, aside, fallen;
    };
    eachRow({Cover{"\"On\"", 1, 0, 0}, Cover{"\"Off\"", 0, 1, 0}, Cover{"null", 0, 0, 1}}, [&](const Cover& cover) {
        SCOPED_TRACE(cover.value);
        setRecord(room::ServerRoom, (std::string(R"({"FirstTime": "Yes", "Lights": "On", "VentCover": )") + cover.value + "}").c_str());
        setRecord(room::ElectricBoxSmall, R"({"Solved": "Yes"})");
        setRecord(room::ServerRoomTable, R"({"2": "cube", "5": "eggplant"})");
        setRecord(room::ServerRoomComputer, R"({"CubeDamage": "Attached", "Lid": "Open"})");
        reenter();
        room = hub();
        ASSERT_NE(room, nullptr);
        EXPECT_FALSE(room->Animating);
        EXPECT_TRUE(shows(*room->bg, "serverRoom_bg_lit"));
        EXPECT_TRUE(shows(*room->door, "door_closed"));
        EXPECT_EQ(room->spider_eyes_mc->alpha(), 0);
        EXPECT_EQ(room->vent_on->alpha(), cover.on);
        EXPECT_EQ(room->vent_off->alpha(), cover.aside);
        EXPECT_EQ(room->vent_off_fall->alpha(), cover.fallen);
        EXPECT_TRUE(shows(*room->pos[2], "table_pos_2_cube"));
        EXPECT_EQ(room->pos[2]->alpha(), 1);
        EXPECT_EQ(room->pos[5]->alpha(), 0) << "the eggplant's spot, empty until it is placed";
        EXPECT_EQ(room->pal_cube->alpha(), 1);
        EXPECT_EQ(room->pal_lid_on->alpha(), 0);
        EXPECT_EQ(room->pal_lid_off->alpha(), 1);
        EXPECT_EQ(room->pal_core->alpha(), 1) << "the unpowered core";
        EXPECT_EQ(room->shine_light->alpha(), 0);
    });

    setRecord(room::ServerRoom, R"({"FirstTime": "Yes", "Lights": "On", "Pal": "On"})");
    setRecord(room::ElectricBox, R"({"Solved": "Yes"})");
    setRecord(room::ServerRoomTable, R"({"EggplantAttached": "Yes"})");
    reenter();
    room = hub();
    EXPECT_FALSE(room->Animating) << "both sequences have played";
    EXPECT_TRUE(room->ComputerOn);
    EXPECT_EQ(room->pal_core->alpha(), 0);
    for (auto* p : {&room->pal_eye, &room->green_light, &room->pal_screen, &room->shine_light}) EXPECT_EQ((*p)->alpha(), 1);
    for (auto& p : room->pos) EXPECT_EQ(p->alpha(), 1);
}

// The lights come on the first time the room is built after the small box is solved: "Lights" is
// saved at once, touches wait until the lit room has flickered in at 2.5 s (table position 2 empty,
// the cover where it fell), and the hum starts at 3.5 s. The computer's power-up likewise: beeps at
// 2 s, the screen at 3 s, the light cone at 5 s. The menu button during a sequence ends it.
TEST_F(ServerRoomRig, PowerComesOnOnceOnAManualClock) {
    ServerRoom* room = openHub(R"({"ElectricBoxSmall": {"Solved": "Yes"}, "ServerRoom": {"FirstTime": "Yes"}})");
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(recordIs(room::ServerRoom, R"({"FirstTime": "Yes", "Lights": "On"})"));
    EXPECT_TRUE(room->Animating);
    EXPECT_FALSE(room->LightsOn);
    EXPECT_EQ(room->spider_eyes_mc->alpha(), 0);
    runTo(1.5);
    EXPECT_GT(room->turnonSprite->alpha(), 0) << "the lit room flickers in";
    runTo(2.3);
    tapNow(kStool.x, kStool.y);
    EXPECT_FALSE(readOut().Toggle) << "touches wait";
    runTo(2.6);
    EXPECT_TRUE(room->LightsOn);
    EXPECT_FALSE(room->Animating);
    EXPECT_EQ(room->turnonSprite->alpha(), 0);
    EXPECT_TRUE(shows(*room->bg, "serverRoom_bg_lit"));
    for (int n = 0; n < 6; ++n) EXPECT_EQ(room->pos[size_t(n)]->alpha(), n == 2 ? 0 : 1) << n;
    EXPECT_EQ(room->vent_off_fall->alpha(), 1);
    EXPECT_EQ(room->pal_lid_on->alpha(), 1);
    EXPECT_FALSE(game->AmbientObj->soundManager->soundIsPlaying("ElectricHum"));
    runTo(4.0);
    EXPECT_TRUE(game->AmbientObj->soundManager->soundIsPlaying("ElectricHum"));
    EXPECT_EQ(sayAt(kStool.x, kStool.y), "A standard stool.");

    // The computer's power-up.
    setRecord(room::ElectricBox, R"({"Solved": "Yes"})");
    reenter();
    room = hub();
    sceneTime = 0.1;
    EXPECT_TRUE(room->Animating);
    EXPECT_EQ(record(room::ServerRoom).get("Pal"), SaveValue("On"));
    runTo(1.9);
    EXPECT_EQ(room->green_light->alpha(), 0);
    runTo(2.05);
    EXPECT_TRUE(sfxPlaying("ComputerBeepsTwo"));
    EXPECT_EQ(room->green_light->alpha(), 1);
    runTo(3.05);
    EXPECT_EQ(room->pal_eye->alpha(), 1);
    EXPECT_EQ(room->pal_screen->alpha(), 1);
    EXPECT_EQ(room->shine_light->alpha(), 0);
    EXPECT_TRUE(room->Animating);
    runTo(5.05);
    EXPECT_EQ(room->shine_light->alpha(), 1);
    EXPECT_FALSE(room->Animating);

    // Leaving play during the lights-on sequence: no step runs after.
    setRecord(room::ServerRoom, R"({"FirstTime": "Yes", "Pal": "On"})");
    effects().stopAllSounds();
    game->AmbientObj->soundManager->stopAllSounds();
    reenter();
    room = hub();
    ASSERT_TRUE(room && room->Animating);
    run(0.9);
    down(747, 460);
    up(747, 460);
    run(3);
    EXPECT_FALSE(sfxPlaying("LightFlicker"));
    EXPECT_FALSE(game->AmbientObj->soundManager->soundIsPlaying("ElectricHum"));
}

// The dark room: the big box's lid opens on its panel, which leads into the small box; the little
// box's lid and the loose cover only say it is too dark (nothing saved); the spider's eyes cycle
// their lines; the vent leads up into the duct behind the black, which the room's exit lifts. A
// handler's write keeps a key the duct wrote after the room was built.
TEST_F(ServerRoomRig, TheDarkRoomAnswersInTheDark) {
    resumeIn(room::ServerRoom, R"({"ServerRoom": {"FirstTime": "Yes"}})");
    ServerRoom* room = hub();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(sayAt(kLilBoxLid.x, kLilBoxLid.y), kTooDark);
    EXPECT_EQ(sayAt(kCoverFallen.x, kCoverFallen.y), kTooDark);
    EXPECT_TRUE(recordIs(room::ServerRoom, R"({"FirstTime": "Yes"})"));
    for (const char* expected : {"Looks like the spider-bot is hiding...", "I guess the little robot took a hard fall...",
                                 "I think it's been traumatized..", "Looks like the spider-bot is hiding..."}) {
        EXPECT_EQ(sayAt(kSpider.x, kSpider.y), expected);
        EXPECT_TRUE(sfxPlaying("RobotRattle"));
    }
    room->RONum = 0;
    EXPECT_EQ(sayAt(kStacks.x, kStacks.y), "Racks of computers stare back through the shadows.");
    EXPECT_EQ(room->RONum, 0);
    EXPECT_EQ(sayAt(kLight.x, kLight.y), "There's something affixed to the ceiling");
    EXPECT_EQ(sayAt(kCeiling.x, kCeiling.y), "hmm... the lights are out...");
    EXPECT_EQ(sayAt(kTable.x, kTable.y), "The are some objects placed on a table in the middle the room.");
    EXPECT_EQ(sayAt(kComputer.x, kComputer.y), "A large stack of computer stands shadowed in the center of the room.");

    // The duct writes into the record after the build; the door's write keeps it.
    SaveValue stored = record(room::ServerRoom);
    stored.set("VentCover", "Off");
    tap(kDoor);
    EXPECT_TRUE(sfxPlaying("DoorThreeOpen"));
    EXPECT_TRUE(recordIs(room::ServerRoom, R"({"FirstTime": "Yes", "VentCover": "Off", "Door": "Open"})"));
    EXPECT_EQ(room->door->alpha(), 0);
    tap(kDoorOpen);
    EXPECT_EQ(record(room::ServerRoom).get("Door"), SaveValue("Closed"));
    tap(kOffice);
    run(0.1);
    EXPECT_FALSE(room->isLeaving()) << "the doorway answers only while the door is open";
    tap(kBigBoxPanel);
    EXPECT_TRUE(sfxPlaying("DoorMetalRustyOpen"));
    EXPECT_EQ(record(room::ServerRoom).get("BigBox"), SaveValue("Open"));
    EXPECT_EQ(room->bigBox_lid->alpha(), 1);
    tap(kBigBoxLidOpen);
    EXPECT_EQ(record(room::ServerRoom).get("BigBox"), SaveValue("Closed"));
    tap(kBigBoxLid);
    tap(kBigBoxPanel);
    arrive();
    EXPECT_EQ(currentName(), room::ElectricBoxSmall);

    // Back in the dark room: the vent leads into the duct behind the black.
    enter(room::ServerRoom);
    untilBuilt();
    tap(kVent);
    EXPECT_TRUE(sfxPlaying("DuctBangTwo"));
    run(0.3);
    EXPECT_TRUE(blackedOut()) << "a black fade";
    arrive();
    EXPECT_EQ(currentName(), room::BathroomDuct);
}

// The lit room: the little box's lid opens on the large box's panel while the computer has no power
// (and answers with a line once it has); the loose cover is fitted from where it fell, its spot
// moves to where a cover is set aside, the vent opening then sets it aside and the spot fits it
// again; the vent leads into the duct only while no cover is fitted. Lit look-ats; the table and
// the computer are reached.
TEST_F(ServerRoomRig, TheLitRoomOpensLidsMovesTheCoverAndLeadsOn) {
    resumeIn(room::ServerRoom, kLit);
    ServerRoom* room = hub();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(sayAt(kSpider.x, kSpider.y), "hmm... I wonder where the spider-bot ran off too....");
    EXPECT_EQ(sayAt(kLight.x, kLight.y), "There is a projector attached to the ceiling.");
    EXPECT_EQ(sayAt(kStacks.x, kStacks.y), "Tall racks of computers");
    EXPECT_EQ(sayAt(kStacks.x, kStacks.y), "The machines emits quiet intermittent beeps and buzzes.");
    tap(kBigBoxLid);
    EXPECT_EQ(record(room::ServerRoom).get("BigBox"), SaveValue("Open"));
    EXPECT_EQ(sayAt(kBigBoxPanel.x, kBigBoxPanel.y), "The electrical panel is now functioning properly.");

    tap(kCoverFallen);
    EXPECT_TRUE(sfxPlaying("MetalBoxOpen"));
    EXPECT_EQ(record(room::ServerRoom).get("VentCover"), SaveValue("On"));
    EXPECT_EQ(room->vent_on->alpha(), 1);
    EXPECT_EQ(room->vent_off_fall->alpha(), 0);
    tap(kCoverFallen);
    EXPECT_TRUE(room->VentCoverOn) << "the fallen spot no longer reaches the cover";
    tap(kVent);
    EXPECT_TRUE(sfxPlaying("MetalBoxClose"));
    EXPECT_FALSE(room->isLeaving()) << "a fitted cover is taken off, not climbed through";
    EXPECT_EQ(record(room::ServerRoom).get("VentCover"), SaveValue("Off"));
    EXPECT_EQ(room->vent_off->alpha(), 1);
    tap(kCoverAside);
    EXPECT_EQ(record(room::ServerRoom).get("VentCover"), SaveValue("On"));
    tap(kVent);

    tap(kLilBoxLid);
    EXPECT_EQ(record(room::ServerRoom).get("LilBox"), SaveValue("Open"));
    EXPECT_EQ(room->lilBox_lid->alpha(), 1);
    tap(kLilBoxLidOpen);
    EXPECT_EQ(record(room::ServerRoom).get("LilBox"), SaveValue("Closed"));
    tap(kLilBoxLid);
    tap(kLilBoxPanel);
    arrive();
    EXPECT_EQ(currentName(), room::ElectricBox);

    // With the computer powered the panel answers with a line.
    setRecord(room::ElectricBox, R"({"Solved": "Yes"})");
    SaveValue stored = record(room::ServerRoom);
    stored.set("Pal", "On");
    enter(room::ServerRoom);
    untilBuilt();
    EXPECT_EQ(sayAt(kLilBoxPanel.x, kLilBoxPanel.y), "The electric panel is now working.");
    EXPECT_EQ(sayAt(kLight.x, kLight.y), "The projector shines a light down onto the table");
    tap(kTable);
    arrive();
    EXPECT_EQ(currentName(), room::ServerRoomTable);
}

// An open breaker box as its stand-in draws it, dark and lit: the open lid's picture names the panel
// beside the lid ("breaker panel") where the panel answers (dark, into the breaker box's tiles; lit,
// a line) and the swung lid ("open lid") where the lid answers, which a tap shuts again. Where the
// picture lies over the background's "breaker box", those words are wholly under one of its named
// boxes, never cut by it.
TEST_F(ServerRoomRig, AnOpenBreakerBoxNamesThePanelBesideItsLid) {
    using vantrel::testing::StandInMark;
    const struct Row {
        const char* name;
        bool lit;
        const char* key;
        const char* texture;
        const char* panelLine;  // the panel's answer, or "" when it walks
        std::string_view walksTo;
    } rows[] = {
        {"big box, dark", false, "BigBox", "bigbox_lid_red_open", "", room::ElectricBoxSmall},
        {"big box, lit", true, "BigBox", "bigbox_lid_open", "The electrical panel is now functioning properly.", ""},
        {"little box, lit", true, "LilBox", "bilbox_lid_open", "", room::ElectricBox},
    };
    resumeIn(room::ServerRoom, R"({"ServerRoom": {"FirstTime": "Yes"}})");
    eachRow(rows, [&](const Row& row) {
        SCOPED_TRACE(row.name);
        if (row.lit) setRecord(room::ElectricBoxSmall, R"({"Solved": "Yes"})");
        setRecord(room::ServerRoom, (std::string(R"({"FirstTime": "Yes", ")") + row.key + R"(": "Open")" +
                                     (row.lit ? R"(, "Lights": "On"})" : "}"))
                                        .c_str());
        enter(room::ServerRoom);
        untilBuilt();
        ASSERT_NE(hub(), nullptr);
        ASSERT_EQ(hub()->LightsOn, row.lit);
        const bool big = std::string_view(row.key) == "BigBox";
        const Image& lid = big ? *hub()->bigBox_lid : *hub()->lilBox_lid;
        ASSERT_EQ(lid.alpha(), 1);
        ASSERT_TRUE(shows(lid, row.texture));
        const Rectangle panel =
            vantrel::testing::onStage(lid, vantrel::testing::standInArea("ServerRoom_Sprite_02", row.texture, "breaker panel"));
        const Rectangle swung =
            vantrel::testing::onStage(lid, vantrel::testing::standInArea("ServerRoom_Sprite_02", row.texture, "open lid"));
        const Rectangle drawn = vantrel::testing::drawnOnStage(lid);
        for (const StandInMark& words :
             vantrel::testing::standInMarks("ServerRoom_Sprite_01", row.lit ? "serverRoom_bg_lit" : "serverRoom_bg")) {
            if (words.kind != StandInMark::Kind::Words || !words.box.intersects(drawn)) continue;
            EXPECT_TRUE(panel.containsRect(words.box) || swung.containsRect(words.box))
                << "\"" << words.text << "\" shows partly under the open lid";
        }

        tap(Point{swung.x + swung.width / 2, swung.y + swung.height / 2});
        EXPECT_EQ(record(room::ServerRoom).get(row.key), SaveValue("Closed")) << "a tap on the open lid shuts it";
        EXPECT_EQ(lid.alpha(), 0);
        tap(big ? kBigBoxLid : kLilBoxLid);
        ASSERT_EQ(record(room::ServerRoom).get(row.key), SaveValue("Open"));

        const Point panelMiddle{panel.x + panel.width / 2, panel.y + panel.height / 2};
        if (*row.panelLine) {
            EXPECT_EQ(sayAt(panelMiddle.x, panelMiddle.y), row.panelLine);
            return;
        }
        tap(panelMiddle);
        arrive();
        EXPECT_EQ(currentName(), row.walksTo) << "the panel is the way in";
    });
}

namespace {
// The table close-up, stage points of positions 0 to 5.
constexpr Point kPositions[] = {{360, 60}, {240, 180}, {470, 190}, {140, 340}, {370, 350}, {610, 350}};
constexpr Point kBack = {740, 40};
} // namespace

// The table: a tap arms a position silently, the next swaps (both keys in one write); the same
// position twice changes nothing; the armed eggplant fills the empty spot from any position (item
// gone) and an armed position stays armed; a stored name of no object reads as the position's
// initial object.
TEST_F(ServerRoomRig, TheTableSwapsObjectsAndTakesTheEggplant) {
    carry({Item::Eggplant});
    resumeIn(room::ServerRoomTable, R"({"ServerRoomTable": {"0": "banana"}})");
    auto* table = current<ServerRoomTable>();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(shows(*table->pos[0], "0_sphere"));
    EXPECT_EQ(table->pos[2]->alpha(), 0);

    tap(kPositions[5]);
    EXPECT_FALSE(sfxPlaying("ThakThree"));
    tap(kPositions[2]);
    EXPECT_TRUE(sfxPlaying("ThakThree"));
    EXPECT_TRUE(recordIs(room::ServerRoomTable, R"({"0": "banana", "5": "eggplant", "2": "cube"})"));
    EXPECT_TRUE(shows(*table->pos[2], "2_cube"));
    EXPECT_EQ(table->pos[2]->alpha(), 1);
    EXPECT_EQ(table->pos[5]->alpha(), 0) << "the empty spot follows the eggplant";
    effects().stopAllSounds();
    tap(kPositions[1]);
    tap(kPositions[1]);
    EXPECT_TRUE(sfxPlaying("ThakThree"));
    EXPECT_TRUE(shows(*table->pos[1], "1_apple"));
    EXPECT_EQ(table->ArmedPos, ServerRoomTable::NONE);

    tap(kPositions[3]);
    arm(Item::Eggplant);
    tap(kPositions[0]);
    EXPECT_TRUE(sfxPlaying("ItemPlace"));
    EXPECT_EQ(table->pos[5]->alpha(), 1);
    EXPECT_EQ(record(room::ServerRoomTable).get("5"), SaveValue("eggplant"));
    EXPECT_EQ(record(room::ServerRoomTable).get("EggplantAttached"), SaveValue("Yes"));
    EXPECT_EQ(inventory().item(Item::Eggplant), nullptr);
    EXPECT_EQ(table->ArmedPos, 3) << "the armed position stays armed";
    tap(kPositions[4]);
    EXPECT_EQ(record(room::ServerRoomTable).get("3"), SaveValue("orange"));
    EXPECT_EQ(record(room::ServerRoomTable).get("4"), SaveValue("cylinder"));

    reenter();
    table = current<ServerRoomTable>();
    for (auto& p : table->pos) EXPECT_EQ(p->alpha(), 1);
    tap(kBack);
    EXPECT_TRUE(sfxPlaying("Powm"));
    arrive();
    EXPECT_EQ(currentName(), room::ServerRoom);
}

namespace {
// The computer close-up.
constexpr Point kLidClosedAt = {140, 170}, kCore = {140, 170}, kLidOpenAt = {120, 330}, kPostIt = {410, 140};
constexpr Point kScreenAt = {620, 160}, kEyeAt = {370, 350}, kTowerAt = {300, 60}, kPostItPage = {400, 250};
} // namespace

// The computer close-up: without power the screen only talks; the lid opens and closes; the open
// core takes the damaged cube (ItemPlace, Thump, "Attached") and gives it back, any other item only
// brings its line; the post-it adds its notebook page once and is kept open across visits, where
// it shows at once without a sound. With power the screen leads to the computer's own screen.
TEST_F(ServerRoomRig, TheComputerTakesTheCubeAndShowsThePostIt) {
    carry({Item::CubeDamage, Item::Eggplant});
    resumeIn(room::ServerRoomComputer, R"({"ServerRoomComputer": {"FirstTime": "Yes"}})");
    auto* computer = current<ServerRoomComputer>();
    ASSERT_NE(computer, nullptr);
    EXPECT_EQ(computer->screen->alpha(), 0);
    EXPECT_EQ(sayAt(kScreenAt.x, kScreenAt.y), "The screen is currently blank.");
    EXPECT_EQ(sayAt(kTowerAt.x, kTowerAt.y), "The computer towers are silent... the machine doesn't appear to be on.");
    tap(kLidClosedAt);
    EXPECT_TRUE(sfxPlaying("DrawSlideOpen"));
    EXPECT_EQ(record(room::ServerRoomComputer).get("Lid"), SaveValue("Open"));
    EXPECT_EQ(computer->lid_off->alpha(), 1);
    arm(Item::Eggplant);
    EXPECT_EQ(sayAt(kCore.x, kCore.y), "There is a recessed chamber with all types of machinary and compoents inside.");
    EXPECT_TRUE(inventory().isArmed(Item::Eggplant));
    arm(Item::CubeDamage);
    effects().stopAllSounds();
    tap(kCore);
    EXPECT_TRUE(sfxPlaying("ItemPlace"));
    EXPECT_TRUE(sfxPlaying("Thump"));
    EXPECT_EQ(record(room::ServerRoomComputer).get("CubeDamage"), SaveValue("Attached"));
    EXPECT_EQ(computer->cube->alpha(), 1);
    EXPECT_EQ(inventory().item(Item::CubeDamage), nullptr);
    tap(kCore);
    EXPECT_EQ(record(room::ServerRoomComputer).get("CubeDamage"), SaveValue("PickedUp"));
    EXPECT_EQ(computer->cube->alpha(), 0);
    EXPECT_NE(inventory().item(Item::CubeDamage), nullptr);
    putAway();
    arm(Item::CubeDamage);
    tap(kCore);
    tap(kLidOpenAt);
    EXPECT_EQ(record(room::ServerRoomComputer).get("Lid"), SaveValue("Closed"));
    tap(kCore);
    EXPECT_EQ(record(room::ServerRoomComputer).get("Lid"), SaveValue("Open")) << "with the lid closed the core is the lid";
    tap(kLidOpenAt);

    tap(kPostIt);
    EXPECT_TRUE(sfxPlaying("PageTurn"));
    EXPECT_TRUE(computer->Animating);
    EXPECT_EQ(notebookHolds("onetime_caesar"), 1);
    EXPECT_EQ(record(room::ServerRoomComputer).get("Letter"), SaveValue("open"));
    run(0.6);
    EXPECT_EQ(sayAt(kPostItPage.x, kPostItPage.y), "'...at One-Time Caesar too was an Enigma...'");
    tap(kBack);
    EXPECT_EQ(record(room::ServerRoomComputer).get("Letter"), SaveValue("closed"));
    run(0.6);
    EXPECT_FALSE(computer->letter.isOpen());
    EXPECT_EQ(currentName(), room::ServerRoomComputer) << "the back button only put the post-it away";
    tap(kPostIt);
    run(0.6);
    EXPECT_EQ(notebookHolds("onetime_caesar"), 1);

    // Kept open: shown at once, silently, without another page.
    effects().stopAllSounds();
    setRecord(room::ElectricBox, R"({"Solved": "Yes"})");
    reenter();
    computer = current<ServerRoomComputer>();
    ASSERT_TRUE(computer->letter.isOpen());
    EXPECT_EQ(computer->letter.layer()->alpha(), 1);
    EXPECT_FALSE(sfxPlaying("PageTurn"));
    EXPECT_FALSE(computer->Animating);
    EXPECT_EQ(computer->screen->alpha(), 1);
    tap(kBack);
    run(0.6);
    EXPECT_EQ(sayAt(kEyeAt.x, kEyeAt.y), "I think this is an advanced type of camera....");
    effects().stopAllSounds();
    tap(kScreenAt);
    EXPECT_FALSE(sfxPlaying("Powm"));
    arrive();
    EXPECT_EQ(currentName(), room::ServerRoomPal);
}

// The first entry after the screen's repair: the clean cube recorded at once ("Gone", "Attached",
// "Yes"), touches kept out while the closed lid glows and cools, the lid open at 8 s on the clean
// cube, which the core then gives.
TEST_F(ServerRoomRig, TheComputerCompletesTheRepairOnce) {
    openIn(room::ServerRoomComputer, R"({"ElectricBox": {"Solved": "Yes"}, "ServerRoomPal": {"VerezRepaired": "Yes"},
                                       "ServerRoomComputer": {"FirstTime": "Yes", "CubeDamage": "Attached", "Lid": "Closed"}})");
    sceneTime = 0;
    auto* computer = current<ServerRoomComputer>();
    ASSERT_NE(computer, nullptr);
    EXPECT_TRUE(recordIs(room::ServerRoomComputer, R"({"FirstTime": "Yes", "CubeDamage": "Gone", "Lid": "Closed",
                                                      "VerezRepaired": "Yes", "Cube": "Attached"})"));
    EXPECT_TRUE(shows(*computer->cube, "cube_clean"));
    EXPECT_TRUE(computer->Animating);
    runTo(3.5);
    EXPECT_GT(computer->lid_hot->alpha(), 0);
    runTo(7.5);
    tapNow(kCore.x, kCore.y);
    EXPECT_FALSE(computer->LidOpen) << "touches wait";
    runTo(8.1);
    EXPECT_TRUE(sfxPlaying("OvenDing"));
    EXPECT_TRUE(computer->LidOpen);
    EXPECT_FALSE(computer->Animating);
    EXPECT_EQ(computer->lid_hot->alpha(), 0);
    tap(kCore);
    EXPECT_NE(inventory().item(Item::Cube), nullptr);
    EXPECT_EQ(record(room::ServerRoomComputer).get("Cube"), SaveValue("PickedUp"));
    reenter();
    EXPECT_FALSE(current<ServerRoomComputer>()->Animating) << "once only";
}

namespace {
// The computer's screen, stage points.
constexpr Point kVideoTab = {140, 125}, kLogsTab = {140, 200}, kThirdTab = {100, 280};
constexpr Point kLogsLeft = {330, 130}, kLogsRight = {720, 135};
constexpr Point kPcLeft = {330, 250}, kPcRight = {720, 255}, kEnter = {387, 412};
constexpr Point kUp[] = {{415, 190}, {526, 190}, {633, 200}};
constexpr Point kDown[] = {{415, 310}, {526, 320}, {633, 320}};
constexpr Point kDiscs[] = {{545, 312}, {443, 244}, {548, 214}, {461, 337}};
constexpr Point kYes = {535, 323}, kNo = {615, 324};
} // namespace

// The tabs and logs: a first visit opens on logs page 0 and writes nothing; the logs turn round
// both ways and are kept; the video shows the table as its record stands; a tab already shown does
// nothing; a stored tab or page of no picture reads as the logs' first page.
TEST_F(ServerRoomRig, TheScreenOpensOnTheLogsAndTurnsThem) {
    resumeIn(room::ServerRoomPal, R"({"ServerRoomTable": {"2": "cube", "5": "eggplant"}})");
    auto* pal = current<ServerRoomPal>();
    ASSERT_NE(pal, nullptr);
    EXPECT_EQ(pal->CurrentScreen(), "logs");
    EXPECT_EQ(pal->logsSprite->alpha(), 1);
    EXPECT_EQ(pal->videoSprite->alpha(), 0);
    EXPECT_TRUE(shows(*pal->logs_text, "logs_page_00"));
    EXPECT_TRUE(shows(*pal->pages.picture, "bread_log"));
    EXPECT_TRUE(record(room::ServerRoomPal).isNull()) << "entering writes nothing";
    tap(kLogsTab);
    EXPECT_FALSE(sfxPlaying("Click"));
    EXPECT_TRUE(record(room::ServerRoomPal).isNull());
    tap(kLogsLeft);
    EXPECT_TRUE(shows(*pal->logs_text, "logs_page_03"));
    EXPECT_TRUE(shows(*pal->logs_number, "logs_num_03"));
    EXPECT_EQ(record(room::ServerRoomPal).get("LogsCurrentPage"), SaveValue(3));
    tap(kLogsRight);
    EXPECT_EQ(record(room::ServerRoomPal).get("LogsCurrentPage"), SaveValue(0));
    tap(kLogsLeft);
    tap(kVideoTab);
    EXPECT_TRUE(sfxPlaying("Click"));
    EXPECT_EQ(record(room::ServerRoomPal).get("CurrentScreen"), SaveValue("video"));
    EXPECT_EQ(pal->videoSprite->alpha(), 1);
    EXPECT_EQ(pal->logsSprite->alpha(), 0);
    tap(kLogsLeft);
    EXPECT_EQ(record(room::ServerRoomPal).get("LogsCurrentPage"), SaveValue(3)) << "no turn on the video tab";
    reenter();
    pal = current<ServerRoomPal>();
    EXPECT_EQ(pal->CurrentScreen(), "video");
    EXPECT_EQ(pal->LogsCurrentPage, 3);
    EXPECT_TRUE(shows(*pal->pages.picture, "bread_video"));

    setRecord(room::ServerRoomPal, R"({"CurrentScreen": "games", "LogsCurrentPage": 9})");
    reenter();
    pal = current<ServerRoomPal>();
    EXPECT_EQ(pal->CurrentScreen(), "logs");
    EXPECT_TRUE(shows(*pal->logs_text, "logs_page_00"));
}

// The passcode: the third tab opens it; "Up" and "Down" step the selected position round the ring
// and save it, a touch on another position only selects it; a wrong entry sounds an error and shows
// "invalid"; the right one is saved as solved and, 1.5 s later, opens the diagnostic, which with the
// lid closed and a cube in the core closes its popup at 5.5 s, shows the question 0.5 s after the
// fourth disc, and on "yes" saves the repair at 2 s and walks back to the computer at 4 s.
TEST_F(ServerRoomRig, ThePasscodeOpensTheDiagnosticWhichRepairsTheCube) {
    resumeIn(room::ServerRoomPal, R"({"ServerRoomPal": {"pc_txt_01": "0"},
                                   "ServerRoomComputer": {"CubeDamage": "Attached", "Lid": "Closed"}})");
    auto* pal = current<ServerRoomPal>();
    ASSERT_NE(pal, nullptr);
    tap(kThirdTab);
    EXPECT_TRUE(sfxPlaying("Click"));
    EXPECT_EQ(pal->CurrentScreen(), "passcode");
    EXPECT_TRUE(shows(*pal->pages.picture, "bread_auth"));
    tap(kUp[0]);
    EXPECT_EQ(pal->pc_txt[0]->text(), "Z");
    EXPECT_EQ(record(room::ServerRoomPal).get("pc_txt_00"), SaveValue("Z"));
    effects().stopAllSounds();
    tap(kDown[1]);
    EXPECT_TRUE(sfxPlaying("ClickTiny"));
    EXPECT_EQ(pal->pc_txt[1]->text(), "0") << "an unselected position is only selected";
    EXPECT_EQ(pal->pc_pos, 1);
    tap(kDown[1]);
    EXPECT_EQ(pal->pc_txt[1]->text(), "A");
    tap(kPcLeft);
    tap(kPcLeft);
    EXPECT_EQ(pal->pc_pos, 2);
    tap(kPcRight);
    EXPECT_EQ(pal->pc_pos, 0);
    tap(kEnter);
    EXPECT_TRUE(sfxPlaying("Error"));
    EXPECT_EQ(pal->pc_status->alpha(), 1);
    EXPECT_TRUE(shows(*pal->pc_status, "invalid"));
    EXPECT_FALSE(record(room::ServerRoomPal).has("PassCodeSolved"));

    // Each position selected, then stepped up round the ring to its character.
    auto stepTo = [&](int position, const std::string& target) {
        if (pal->pc_pos != position) tap(kUp[position]);
        for (int i = 0; i < 40 && pal->pc_txt[size_t(position)]->text() != target; ++i) tap(kUp[position]);
    };
    stepTo(0, "S");
    stepTo(1, "D");
    stepTo(2, "O");
    ASSERT_EQ(pal->pc_txt[0]->text() + pal->pc_txt[1]->text() + pal->pc_txt[2]->text(), "SDO");
    tap(kEnter);
    sceneTime = 0;
    EXPECT_TRUE(sfxPlaying("ClickSciFi"));
    EXPECT_EQ(record(room::ServerRoomPal).get("PassCodeSolved"), SaveValue("Yes"));
    EXPECT_EQ(record(room::ServerRoomPal).get("pc_txt_00"), SaveValue("S"));
    EXPECT_EQ(pal->pc_txt[0]->text(), "#");
    EXPECT_TRUE(shows(*pal->pc_status, "success"));
    EXPECT_TRUE(pal->Animating);
    runTo(1.45);
    EXPECT_EQ(pal->CurrentScreen(), "passcode");
    runTo(1.55);
    EXPECT_EQ(pal->CurrentScreen(), "verez");
    EXPECT_EQ(record(room::ServerRoomPal).get("DiaStep01"), SaveValue("Yes"));
    EXPECT_EQ(record(room::ServerRoomPal).get("DiaStep02"), SaveValue("Yes"));
    runTo(5.4);
    EXPECT_TRUE(pal->Animating);
    EXPECT_EQ(pal->verez_popup->alpha(), 1);
    runTo(5.6);
    EXPECT_FALSE(pal->Animating);
    EXPECT_EQ(pal->verez_popup->alpha(), 0);
    const double turned = pal->verez_disc[0]->rotation();
    run(0.1);
    EXPECT_LT(pal->verez_disc[0]->rotation(), turned) << "the discs turn";
    // The second run's result closes its popup once more at 7 s.
    runTo(7.1);

    for (int n = 0; n < 4; ++n) {
        tap(kDiscs[n]);
        EXPECT_EQ(record(room::ServerRoomPal).get("error_0" + std::to_string(n)), SaveValue("Yes"));
        EXPECT_EQ(pal->verez_error[size_t(n)]->alpha(), 1);
    }
    EXPECT_TRUE(pal->Animating);
    run(0.45);
    EXPECT_FALSE(pal->VerezPopUpChoice);
    run(0.1);
    EXPECT_TRUE(pal->VerezPopUpChoice);
    EXPECT_TRUE(shows(*pal->verez_popup_text, "popup_damage_id"));
    tap(kNo);
    EXPECT_EQ(pal->verez_popup->alpha(), 0);
    tap(kDiscs[2]);
    run(0.6);
    EXPECT_TRUE(pal->VerezPopUpChoice) << "the question again";
    tap(kYes);
    sceneTime = 0;
    EXPECT_TRUE(shows(*pal->verez_popup_text, "popup_repair_starting"));
    runTo(1.9);
    EXPECT_FALSE(record(room::ServerRoomPal).has("VerezRepaired"));
    runTo(2.1);
    EXPECT_EQ(record(room::ServerRoomPal).get("VerezRepaired"), SaveValue("Yes"));
    runTo(3.9);
    EXPECT_FALSE(pal->isLeaving());
    runTo(4.1);
    EXPECT_TRUE(pal->isLeaving());
    arrive();
    EXPECT_EQ(currentName(), room::ServerRoomComputer);
    EXPECT_EQ(record(room::ServerRoomComputer).get("CubeDamage"), SaveValue("Gone"));
}

// The passcode's frame as the stand-in draws it: each way of choosing a column (the first tap on its
// upper or lower half, the left and right buttons) shows that column chosen at once, the frame on
// its button (its middle within 5 points of the middle of the column's two touch halves), round the
// column's character, and changes no character.
TEST_F(ServerRoomRig, ThePasscodeFrameSitsOnTheChosenColumn) {
    resumeIn(room::ServerRoomPal, R"({"ServerRoomPal": {"CurrentScreen": "passcode"}})");
    auto* pal = current<ServerRoomPal>();
    ASSERT_NE(pal, nullptr);
    ASSERT_EQ(pal->CurrentScreen(), "passcode");
    // A column's button: the stage points its two touch halves answer, across the stage at the height
    // of each half's tap.
    const auto column = [&](int c) {
        const std::string n = "pc_pos_0" + std::to_string(c);
        double left = 800, right = 0;
        for (const auto& [half, y] : {std::pair{n + "_up", kUp[c].y}, std::pair{n + "_down", kDown[c].y}})
            for (double x = 0; x < 800; x += 0.5)
                if (pal->hotspots().hit(half, x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return Rectangle(left, kUp[c].y, right - left, kDown[c].y - kUp[c].y);
    };
    const Rectangle columns[] = {column(0), column(1), column(2)};
    const struct Row {
        const char* name;
        std::vector<Point> taps;
        int chosen;
    } rows[] = {
        {"first", {}, 0},
        {"the second's upper half", {kUp[1]}, 1},
        {"the third's lower half", {kDown[2]}, 2},
        {"the first's upper half", {kUp[0]}, 0},
        {"the second's lower half", {kDown[1]}, 1},
        {"right", {kPcRight}, 2},
        {"right, round", {kPcRight}, 0},
        {"left, round", {kPcLeft}, 2},
        {"left", {kPcLeft}, 1},
    };
    eachRow(rows, [&](const Row& row) {
        SCOPED_TRACE(row.name);
        for (Point at : row.taps) tap(at);
        EXPECT_EQ(pal->pc_pos, row.chosen);
        for (const auto& character : pal->pc_txt) EXPECT_EQ(character->text(), "#") << "choosing steps no character";
        const Rectangle frame = vantrel::testing::drawnOnStage(*pal->pc_highlight);
        const Rectangle button = columns[row.chosen];
        EXPECT_NEAR(frame.x + frame.width / 2, button.x + button.width / 2, 5) << "the frame on its column";
        const Rectangle glyph = pal->pc_txt[size_t(row.chosen)]->getBounds(nullptr);
        EXPECT_LE(frame.x, glyph.x + 10) << "round the character";
        EXPECT_GE(frame.right(), glyph.x + 50);
        for (int other = 0; other < PassCodeEntry::POSITIONS; ++other)
            if (other != row.chosen) {
                EXPECT_FALSE(frame.intersects(columns[other])) << "clear of column " << other;
            }
    });
}

// With the lid open the diagnostic runs to "popup_dia_close" and releases the touches at 3.5 s; the
// popup stays up and the discs stay inert for the visit. A screen built repaired shows the clean
// cube and no discs.
TEST_F(ServerRoomRig, TheDiagnosticWaitsForTheLid) {
    resumeIn(room::ServerRoomPal, R"({"ServerRoomPal": {"CurrentScreen": "passcode", "pc_txt_00": "S", "pc_txt_01": "D",
                                   "pc_txt_02": "O"}, "ServerRoomComputer": {"CubeDamage": "Attached", "Lid": "Open"}})");
    auto* pal = current<ServerRoomPal>();
    ASSERT_NE(pal, nullptr);
    EXPECT_EQ(pal->CurrentScreen(), "passcode");
    tap(kEnter);
    sceneTime = 0;
    runTo(3.4);
    EXPECT_TRUE(pal->Animating);
    runTo(3.6);
    EXPECT_FALSE(pal->Animating);
    EXPECT_TRUE(sfxPlaying("Error"));
    EXPECT_TRUE(shows(*pal->verez_popup_text, "popup_dia_close"));
    EXPECT_EQ(record(room::ServerRoomPal).get("DiaStep01"), SaveValue("No"));
    EXPECT_FALSE(record(room::ServerRoomPal).has("DiaStep02")) << "no second step with the lid open";
    tap(kDiscs[0]);
    EXPECT_FALSE(record(room::ServerRoomPal).has("error_00"));

    // Both steps stored as passed, the lid opened since: no check runs, the popup says so, and the
    // discs behind it still find errors.
    setRecord(room::ServerRoomPal, R"({"CurrentScreen": "verez", "PassCodeSolved": "Yes", "DiaStep01": "Yes",
                                      "DiaStep02": "Yes"})");
    reenter();
    pal = current<ServerRoomPal>();
    EXPECT_TRUE(shows(*pal->verez_popup_text, "popup_dia_close"));
    EXPECT_EQ(pal->verez_popup->alpha(), 1);
    tap(kDiscs[3]);
    EXPECT_EQ(record(room::ServerRoomPal).get("error_03"), SaveValue("Yes"));

    setRecord(room::ServerRoomComputer, R"({"Cube": "Attached", "Lid": "Closed"})");
    setRecord(room::ServerRoomPal, R"({"CurrentScreen": "verez", "PassCodeSolved": "Yes", "DiaStep01": "Yes",
                                      "DiaStep02": "Yes", "VerezRepaired": "Yes", "error_00": "Yes"})");
    reenter();
    pal = current<ServerRoomPal>();
    EXPECT_TRUE(shows(*pal->verez_cube, "screen_cube"));
    for (auto& disc : pal->verez_disc) EXPECT_EQ(disc->alpha(), 0);
    EXPECT_EQ(pal->verez_error[0]->alpha(), 0);
    tap(kDiscs[1]);
    EXPECT_FALSE(record(room::ServerRoomPal).has("error_01"));
}
