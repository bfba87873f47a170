#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "game/Game.h"
#include "rooms/kit/ElevatorDoors.h"
#include "rooms/kit/RoomNames.h"
#include "rooms/kit/RoomOf.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"
#include "services/save/Save.h"
#include "services/sound/SoundFX.h"
#include "support/EachRow.h"
#include "support/LogCapture.h"
#include "support/RoomDouble.h"
#include "support/RoomPlayRig.h"
#include "support/SavedGameWriter.h"

using namespace vantrel;
using vantrel::testing::saveValueFromJson;

namespace {

// ---- a hall with elevator doors, in two places that walk to each other ---------------------------

constexpr RoomFile kHallAFiles[] = {
    {"testRoomA_01", "TestRoomA/testRoomA_bg.jpg"},
    {"testRoomA_02", "TestRoomA/TestRoomA_Sprite_01.png"},
    {"testRoomA_03", "TestRoomA/TestRoomA_Sprite_01.xml"},
};
constexpr RoomFile kHallBFiles[] = {
    {"testRoomB_01", "TestRoomB/testRoomB_bg.jpg"},
    {"testRoomB_02", "TestRoomB/TestRoomB_Sprite_01.png"},
    {"testRoomB_03", "TestRoomB/TestRoomB_Sprite_01.xml"},
};
constexpr std::string_view HALL_A = "HallA", HALL_B = "HallB";
constexpr Point kDoors[] = {{300, 200}, {364, 200}, {364, 264}, {300, 264}};
constexpr Point kAway[] = {{600, 100}, {760, 100}, {760, 300}, {600, 300}};
constexpr double DOORS_X = 330, DOORS_Y = 230, AWAY_X = 680, AWAY_Y = 200;

// A hall on the third floor: the doors (in A the four frames of A's sheet; B has none, so there they
// act at once) and a way to the other hall.
class Hall final : public RoomOf<Hall> {
public:
    static const Tap kTaps[];
    Hall(std::string_view name, std::span<const RoomFile> files, std::shared_ptr<AssetManager> assets, Services& services);

    ElevatorDoors doors;

private:
    void build() override {
        background(roomName() == HALL_A ? "testRoomA_bg" : "testRoomB_bg");
        doors.addOpeningClip();
        doors.addClosingClip();
    }
    void onLeave() override { doors.leave(); }
    void touchDoors() { doors.touched(); }
    void away() { walk(roomName() == HALL_A ? HALL_B : HALL_A, Walk::Cross); }
};
const Hall::Tap Hall::kTaps[] = {spot("doors", kDoors, &Hall::touchDoors), spot("away", kAway, &Hall::away)};
Hall::Hall(std::string_view name, std::span<const RoomFile> files, std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(RoomSpec{name, files}, kTaps, std::move(assets), services),
      doors(*this, {name == HALL_A ? "spin_" : "no_doors_", 300, 200, 3}) {}

// ---- a room and its close-up whose backgrounds never load ----------------------------------------

constexpr RoomFile kBareFiles[] = {
    {"testRoomA_02", "TestRoomA/TestRoomA_Sprite_01.png"},
    {"testRoomA_03", "TestRoomA/TestRoomA_Sprite_01.xml"},
};
constexpr RoomFile kBareCloseUpFiles[] = {
    {"testRoomB_02", "TestRoomB/TestRoomB_Sprite_01.png"},
    {"testRoomB_03", "TestRoomB/TestRoomB_Sprite_01.xml"},
};
constexpr std::string_view BARE = "BareRoom", BARE_CLOSE_UP = "BareCloseUp";
constexpr Point kWayIn[] = {{100, 100}, {300, 100}, {300, 400}, {100, 400}};
constexpr Point kItem[] = {{600, 150}, {720, 150}, {720, 390}, {600, 390}};
constexpr double WAY_IN_X = 200, WAY_IN_Y = 250, ITEM_X = 660, ITEM_Y = 270, BACK_X = 740, BACK_Y = 40;

// No back button: its only way out is a hotspot.
class BareRoom final : public RoomOf<BareRoom> {
public:
    static const Tap kTaps[];
    BareRoom(std::shared_ptr<AssetManager> assets, Services& services);

private:
    void build() override { background(); }
    void wayIn() { walk(BARE_CLOSE_UP, Walk::Cross); }
};
const BareRoom::Tap BareRoom::kTaps[] = {spot("wayIn", kWayIn, &BareRoom::wayIn)};
BareRoom::BareRoom(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(RoomSpec{BARE, kBareFiles}, kTaps, std::move(assets), services) {}

class BareCloseUp final : public RoomOf<BareCloseUp> {
public:
    static const Tap kTaps[];
    BareCloseUp(std::shared_ptr<AssetManager> assets, Services& services);
    std::shared_ptr<Image> item;

private:
    void build() override {
        background();
        item = picture("door_closed", 600, 150);
    }
    void onBack() { walk(BARE, Walk::Cross); }
    void take() { takeItem(Item::Metal, *item, "Metal"); }
};
const BareCloseUp::Tap BareCloseUp::kTaps[] = {back(&BareCloseUp::onBack), spot("item", kItem, &BareCloseUp::take)};
BareCloseUp::BareCloseUp(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(RoomSpec{BARE_CLOSE_UP, kBareCloseUpFiles}, kTaps, std::move(assets), services) {}

// ---- two rooms that walk on when told ---------------------------------------------------------------

constexpr std::string_view WALKER_A = "WalkerA", WALKER_B = "WalkerB", ELSEWHERE = "Elsewhere";

// What belongs to its walk (a sound, a record key, the busy flag) comes only with an accepted walk;
// `onward` is how the away spot leaves for the other walker.
class Walker final : public RoomOf<Walker> {
public:
    static const Tap kTaps[];
    Walker(std::string_view name, std::span<const RoomFile> files, std::shared_ptr<AssetManager> assets,
           Services& services);

    bool leaveFor(std::string_view target, Walk how, void (SoundFX::*sound)(), const std::string& key) {
        return walk(target, how, [this, sound, key] {
            (sfx().*sound)();
            write(key, "Yes");
            Animating = true;
            ++accepted;
        });
    }

    Walk onward = Walk::Cross;
    int accepted = 0, leaves = 0;

private:
    void build() override { background(roomName() == WALKER_A ? "testRoomA_bg" : "testRoomB_bg"); }
    void onLeave() override { ++leaves; }
    void away() { leaveFor(roomName() == WALKER_A ? WALKER_B : WALKER_A, onward, &SoundFX::PlaySFX_Click, "Went"); }
};
const Walker::Tap Walker::kTaps[] = {spot("away", kAway, &Walker::away)};
Walker::Walker(std::string_view name, std::span<const RoomFile> files, std::shared_ptr<AssetManager> assets,
               Services& services)
    : RoomOf(RoomSpec{name, files}, kTaps, std::move(assets), services) {}

// Registers a room of type R under two names, the first on test room A's files, the second on B's.
template <class R>
void addPair(RoomRegistry& rooms, std::string_view first, std::string_view second, bool liftsBlack) {
    for (std::string_view name : {first, second})
        rooms.add(
            name,
            [name, first](std::shared_ptr<AssetManager> assets, Services& services) -> std::shared_ptr<Room> {
                return std::make_shared<R>(name, name == first ? std::span<const RoomFile>(kHallAFiles)
                                                               : std::span<const RoomFile>(kHallBFiles),
                                           std::move(assets), services);
            },
            liftsBlack);
}

// Play on the building's rooms plus the halls, the walkers and the bare rooms.
struct KitRig : vantrel::testing::RoomPlayRig {
    KitRig() {
        addPair<Hall>(rooms, HALL_A, HALL_B, false);
        addPair<Walker>(rooms, WALKER_A, WALKER_B, true);
        rooms.add(ELSEWHERE, vantrel::testing::RoomDouble::factory(ELSEWHERE), true);
        rooms.add(BARE, RoomRegistry::factory<BareRoom>(), false);
        rooms.add(BARE_CLOSE_UP, RoomRegistry::factory<BareCloseUp>(), false);
    }

    // The car's records as a test seeds them.
    static constexpr const char* CAR_RECORDS = R"({"ElevatorPanel": {"Floor": 2, "Lit": "Yes"}, "Elevator": {"Ride": 1}})";
    void expectCarRecordsAsSeeded() {
        EXPECT_TRUE(record(room::ElevatorPanel).deepEquals(saveValueFromJson(R"({"Floor": 2, "Lit": "Yes"})")));
        EXPECT_TRUE(record(room::Elevator).deepEquals(saveValueFromJson(R"({"Ride": 1})")));
    }
    // Walker A goes to B `how`; B, built while that switch still runs, asks to go elsewhere: held
    // (accepted at once, taken when the switch ends); a second walk meanwhile changes nothing, and
    // play is not left meanwhile.
    void walkDuringTheSwitchIn(Walk how) {
        resumeIn(WALKER_A);
        const size_t menusBefore = menus.size();
        current<Walker>()->onward = how;
        std::weak_ptr<DisplayObject> a = play->Loaded;
        tap(AWAY_X, AWAY_Y);
        untilBuilt();
        auto* b = current<Walker>();
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(b->roomName(), WALKER_B);
        ASSERT_TRUE(play->switchRunningOrWalkHeld()) << "A is still being left";
        ASSERT_FALSE(a.expired());

        EXPECT_TRUE(b->leaveFor(ELSEWHERE, how, &SoundFX::PlaySFX_Powm, "First"));
        EXPECT_EQ(b->accepted, 1);
        EXPECT_EQ(b->leaves, 1);
        EXPECT_TRUE(b->isLeaving());
        EXPECT_FALSE(b->touchable());
        EXPECT_EQ(record(WALKER_B).get("First"), SaveValue("Yes"));
        EXPECT_TRUE(sfxPlaying("Powm"));
        EXPECT_EQ(current(), b) << "held while A is being left";

        EXPECT_FALSE(b->leaveFor(WALKER_A, Walk::Black, &SoundFX::PlaySFX_PowmTwo, "Second"));
        EXPECT_FALSE(play->FadeOut()) << "play is not left with a walk held";
        EXPECT_EQ(b->accepted, 1);
        EXPECT_EQ(b->leaves, 1);
        EXPECT_FALSE(record(WALKER_B).has("Second"));
        EXPECT_FALSE(sfxPlaying("PowmTwo"));
        EXPECT_EQ(menus.size(), menusBefore);

        // Taken in the frame A goes, not before; behind a black-out the black stays up meanwhile.
        for (int i = 0; i < 200 && current() == b; ++i) {
            ASSERT_FALSE(a.expired());
            step(16);
        }
        EXPECT_TRUE(a.expired()) << "A has gone";
        ASSERT_EQ(currentName(), ELSEWHERE);
        if (how == Walk::Black) {
            EXPECT_TRUE(blackedOut());
            EXPECT_EQ(play->BlackOutRect->alpha(), 1);
        }
        std::weak_ptr<DisplayObject> left = play->PrevLoaded;
        arrive();
        EXPECT_EQ(currentName(), ELSEWHERE);
        EXPECT_TRUE(left.expired());
        EXPECT_EQ(menus.size(), menusBefore);
    }

    // The doors close by themselves within `seconds` from now, not before the last 0.2 s of them.
    void expectDoorsCloseWithin(Hall& hall, double seconds) {
        run(seconds - 0.2);
        EXPECT_TRUE(hall.doors.ElevatorOpen);
        EXPECT_FALSE(sfxPlaying("ElevatorClose"));
        run(0.2);
        EXPECT_TRUE(sfxPlaying("ElevatorClose"));
        EXPECT_FALSE(hall.doors.ElevatorOpen);
        run(0.3);
        EXPECT_FALSE(hall.Animating);
    }
};

} // namespace

// A step into a car that is not built (taken out of the registry): the walk is refused (logged), the
// hall stays with its doors open, the car's records stay as they were, and the doors still close 4 s
// after they opened.
TEST_F(KitRig, AStepIntoACarNotBuiltChangesNothingAndTheDoorsCloseOnTime) {
    rooms.add(room::Elevator, nullptr);
    ASSERT_FALSE(rooms.canLoad(room::Elevator));
    resumeIn(HALL_A, CAR_RECORDS);
    auto* hall = current<Hall>();
    ASSERT_NE(hall, nullptr);
    tap(DOORS_X, DOORS_Y); // open at once; standing open from frame 3 (0.25 s)
    run(0.3);
    ASSERT_TRUE(hall->doors.ElevatorOpen);
    ASSERT_FALSE(hall->Animating);
    vantrel::testing::LogCapture log;
    tap(DOORS_X, DOORS_Y);
    EXPECT_TRUE(log.mentions("HallA: no room 'Elevator' to walk to"));
    EXPECT_EQ(current(), hall);
    EXPECT_FALSE(hall->isLeaving());
    EXPECT_FALSE(play->switchRunningOrWalkHeld());
    expectCarRecordsAsSeeded();
    expectDoorsCloseWithin(*hall, 4);
}

// The hall entered by a cross-fade: a step in while the old hall still fades out is accepted at
// once (the closing dropped, the car told the floor, its other keys kept) and taken when the fade
// ends.
TEST_F(KitRig, AStepInDuringACrossFadeIsTakenWhenTheFadeEnds) {
    rooms.add(room::Elevator, vantrel::testing::RoomDouble::factory(room::Elevator));
    resumeIn(HALL_A, CAR_RECORDS);
    tap(AWAY_X, AWAY_Y);
    untilBuilt();
    auto* hall = current<Hall>();
    ASSERT_NE(hall, nullptr);
    ASSERT_EQ(hall->roomName(), HALL_B);
    ASSERT_TRUE(play->switchRunningOrWalkHeld());
    tap(DOORS_X, DOORS_Y); // no frames: open at once
    ASSERT_TRUE(hall->doors.ElevatorOpen);
    tap(DOORS_X, DOORS_Y);
    EXPECT_TRUE(hall->isLeaving());
    EXPECT_EQ(current(), hall);
    EXPECT_TRUE(record(room::ElevatorPanel).deepEquals(saveValueFromJson(R"({"Floor": 3, "PrevFloor": 3, "Lit": "Yes"})")));
    EXPECT_TRUE(record(room::Elevator).deepEquals(saveValueFromJson(R"({"Ride": 1, "ComingFrom": "Yes"})")));
    EXPECT_EQ(hall->doors.delayedCall, nullptr) << "the closing was dropped";
    arrive();
    EXPECT_EQ(currentName(), room::Elevator);
}

// A walk asked while the room is still being brought in, by a cross-fade or behind a black-out,
// is held and taken as that switch ends; a second walk meanwhile is refused and leaves nothing.
TEST_F(KitRig, AWalkDuringTheCrossFadeInIsHeldAndTakenWhenItEnds) { walkDuringTheSwitchIn(Walk::Cross); }
TEST_F(KitRig, AWalkDuringTheBlackOutInIsHeldAndTakenWhenItEnds) { walkDuringTheSwitchIn(Walk::Black); }

// A room whose background never loaded still takes every touch: the way in of a room without a
// back button walks, the close-up's hotspot takes its item and its back button leads out again.
TEST_F(KitRig, RoomsWithoutTheirBackgroundStillTakeTouches) {
    resumeIn(BARE);
    ASSERT_NE(current(), nullptr);
    ASSERT_LE(current()->bg->width(), 1) << "the background is missing";
    EXPECT_EQ(current()->touchSurface->width(), 800);
    EXPECT_EQ(current()->touchSurface->height(), 512);
    tap(WAY_IN_X, WAY_IN_Y);
    arrive();
    ASSERT_EQ(currentName(), BARE_CLOSE_UP);
    tap(ITEM_X, ITEM_Y);
    EXPECT_NE(inventory().item(Item::Metal), nullptr);
    EXPECT_EQ(record(BARE_CLOSE_UP).get("Metal"), SaveValue("PickedUp"));
    putAway();
    tap(BACK_X, BACK_Y);
    arrive();
    EXPECT_EQ(currentName(), BARE);
}

// With every slot taken the inventory refuses the item, and the room keeps it: still shown, not
// recorded as picked up; with a slot free it is taken.
TEST_F(KitRig, AnItemTheInventoryRefusesStaysInTheRoom) {
    SaveValue full = SaveValue::list();
    for (int slot = 0; slot < Inventory::POSITIONS; ++slot) {
        const ItemInfo& row = itemTable()[size_t(slot)];
        full.push(SaveValue::list({std::string(row.name), std::string(row.smallTexture), double(slot), slot / 6 + 1}));
    }
    game->SavedGame->SaveInventoryData(full);
    resumeIn(BARE_CLOSE_UP);
    auto* closeUp = current<BareCloseUp>();
    ASSERT_NE(closeUp, nullptr);
    tap(ITEM_X, ITEM_Y);
    EXPECT_EQ(inventory().item(Item::Metal), nullptr);
    EXPECT_EQ(closeUp->item->alpha(), 1);
    EXPECT_FALSE(record(BARE_CLOSE_UP).has("Metal"));

    inventory().removeItemFromInventory(itemTable()[0].item);
    tap(ITEM_X, ITEM_Y);
    EXPECT_NE(inventory().item(Item::Metal), nullptr);
    EXPECT_EQ(closeUp->item->alpha(), 0);
}

// A list or a map a room keeps in its record, stored as another kind, would read as the start
// state and be written over: the room reports it as damage once, through the saved game (which
// keeps a copy of the file first), and shows its start state.
TEST_F(KitRig, AListOrMapOfAnotherKindInARecordIsReportedAsDamageOnce) {
    struct Row {
        std::string_view room;
        const char* records;
        const char* line;
    };
    const Row rows[] = {
        {room::LabHexPuzzle, R"({"LabHexPuzzle": {"HexArray": 5, "HexRotArray": {"09": 1}}})",
         R"("HexArray" in record "LabHexPuzzle" of store "VantrelLabs_Save" is 5, not a map)"},
        {room::LabHexPuzzle, R"({"LabHexPuzzle": {"HexArray": {"09": "two"}, "HexRotArray": [1]}})",
         R"("HexRotArray" in record "LabHexPuzzle" of store "VantrelLabs_Save" is a list of 1, not a map)"},
        {room::ContainmentUlam, R"({"ContainmentUlam": {"posArray": {"map": 1}}})",
         R"("posArray" in record "ContainmentUlam" of store "VantrelLabs_Save" is a map of 1, not a list)"},
    };
    resumeIn(BARE);
    vantrel::testing::eachRow(rows, [&](const Row& row) {
        SCOPED_TRACE(row.line);
        vantrel::testing::LogCapture log;
        seed(row.records);
        enter(row.room);
        ASSERT_EQ(currentName(), row.room);
        reenter(); // read again: still one line
        EXPECT_EQ(log.count(row.line), 1) << ::testing::PrintToString(log.lines);
        EXPECT_EQ(log.count("[Save]"), 1) << ::testing::PrintToString(log.lines);
    });
}
