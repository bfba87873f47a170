#include <gtest/gtest.h>

#include <string>

#include "engine/display/Image.h"
#include "game/Game.h"
#include "rooms/exterior/ExteriorFireEscape.h"
#include "rooms/exterior/ExteriorFireEscapeUpper.h"
#include "rooms/kit/RoomNames.h"
#include "screens/inventory/Inventory.h"
#include "services/sound/Ambient.h"
#include "services/sound/SoundManager.h"
#include "support/ExteriorRig.h"
#include "support/SavedGameWriter.h"

using namespace vantrel;

namespace {

using EscapeRig = vantrel::testing::ExteriorRig;

// Points of the lower landing.
constexpr double RAISED_LADDER_X = 620, RAISED_LADDER_Y = 250;
constexpr double LOWERED_LADDER_X = 640, LOWERED_LADDER_Y = 380;
constexpr double UP_X = 420, UP_Y = 200;
// Points of the upper landing.
constexpr double METAL_X = 140, METAL_Y = 330;  // under the open door's leaf too
constexpr double FLOOR_METAL_X = 200, FLOOR_METAL_Y = 420; // the metal's place off the door
constexpr double DOORWAY_X = 340, DOORWAY_Y = 200;
constexpr double DOWN_X = 600, DOWN_Y = 350;

bool ambientPlaying(const Game& game, const char* id) { return game.AmbientObj->soundManager->soundIsPlaying(id); }

} // namespace

// The lower landing: the wind and the groaning come in stages; the view's lines repeat; the first
// touch on the raised ladder lowers it for good (the player stays), and a raised ladder is drawn
// whenever the record does not say it is down. The upper landing gives the metal once; its shut
// door cycles its lines and its doorway leads nowhere until the genetics room has opened it; then
// the door's leaf answers over the metal's place, the rest of that place gives nothing, and the
// doorway walks in.
TEST_F(EscapeRig, TheLadderGoesDownAndTheUpperLandingGivesTheMetal) {
    openIn(room::ExteriorFireEscape);
    auto* landing = current<ExteriorFireEscape>();
    ASSERT_NE(landing, nullptr);
    EXPECT_EQ(landing->ladder->alpha(), 1);
    EXPECT_EQ(landing->door_open->alpha(), 1);
    run(0.3);
    EXPECT_FALSE(ambientPlaying(*game, "WindHowl"));
    for (int i = 0; i < 100 && !ambientPlaying(*game, "ShipGroansOne"); ++i) step(16);
    EXPECT_TRUE(ambientPlaying(*game, "CityHum"));
    EXPECT_TRUE(ambientPlaying(*game, "WindHowl"));
    EXPECT_TRUE(ambientPlaying(*game, "ShipGroansOne"));
    untilFadedIn();

    const char* careful = "I must be careful; a fall from this height could really hurt me.";
    const char* views[] = {careful, "A brisk wind whips past building and into the night...", careful, careful};
    for (const char* expected : views) {
        tap(700, 200);
        EXPECT_EQ(line(), expected);
    }
    tap(60, 300);
    EXPECT_EQ(line(), "Probably should leave the door open. Don't want to get locked out...");

    tap(RAISED_LADDER_X, RAISED_LADDER_Y);
    EXPECT_TRUE(sfxPlaying("DuctBangThree"));
    EXPECT_EQ(record(room::ExteriorFireEscape).get("LadderDown"), SaveValue("Yes"));
    EXPECT_EQ(landing->ladder->alpha(), 0);
    EXPECT_FALSE(play->switchRunningOrWalkHeld()) << "the player stays up here";
    tap(RAISED_LADDER_X, RAISED_LADDER_Y); // the raised ladder's place is the view now
    EXPECT_EQ(line(), "A brisk wind whips past building and into the night...");

    struct Ladder {
        const char* record;
        double alpha;
    };
    const Ladder ladders[] = {{R"({"LadderDown": "Yes"})", 0}, {R"({"LadderDown": "No"})", 1}, {"{}", 1}};
    for (const Ladder& ladder : ladders) {
        SCOPED_TRACE(ladder.record);
        store().set("ExteriorFireEscape", vantrel::testing::saveValueFromJson(ladder.record));
        auto aside = buildAside<ExteriorFireEscape>(room::ExteriorFireEscape);
        EXPECT_EQ(aside->ladder->alpha(), ladder.alpha);
        dropAside(aside);
    }
    store().set("ExteriorFireEscape", vantrel::testing::saveValueFromJson(R"({"LadderDown": "Yes"})"));

    tap(UP_X, UP_Y);
    EXPECT_TRUE(sfxPlaying("MetalSteps"));
    ASSERT_EQ(arrive(), "ExteriorFireEscapeUpper");
    auto* upper = current<ExteriorFireEscapeUpper>();
    EXPECT_EQ(upper->door_closed->alpha(), 1);
    EXPECT_EQ(upper->metal->alpha(), 1);
    tap(METAL_X, METAL_Y);
    EXPECT_TRUE(sfxPlaying("PipeRingOne"));
    EXPECT_EQ(record(room::ExteriorFireEscapeUpper).get("Metal"), SaveValue("PickedUp"));
    EXPECT_NE(inventory().item(Item::Metal), nullptr);
    EXPECT_EQ(upper->metal->alpha(), 0);
    closeItemCloseUp();
    inventory().removeItemFromInventory(Item::Metal);
    tap(METAL_X, METAL_Y);
    EXPECT_EQ(inventory().item(Item::Metal), nullptr) << "only once";
    const char* shut[] = {"The door is locked from the inside; there's no way I can open it from here.",
                          "The escape door is shut tight and there is no handle", "I can't open the door."};
    for (const char* expected : shut) {
        tap(DOORWAY_X, DOORWAY_Y);
        EXPECT_EQ(line(), expected);
        EXPECT_TRUE(sfxPlaying("LockedDoorTwo"));
    }
    EXPECT_EQ(play->Loaded.get(), upper);

    // Down, and up again once the genetics room has opened its door.
    tap(DOWN_X, DOWN_Y);
    ASSERT_EQ(arrive(), "ExteriorFireEscape");
    store().set("GeneticsRoom", vantrel::testing::saveValueFromJson(R"({"Door": "Open"})"));
    run(0.3);
    tap(UP_X, UP_Y);
    ASSERT_EQ(arrive(), "ExteriorFireEscapeUpper");
    upper = current<ExteriorFireEscapeUpper>();
    EXPECT_EQ(upper->door_open->alpha(), 1);
    tap(METAL_X, METAL_Y);
    EXPECT_EQ(line(), "Probably should leave the door open. I don't want to get locked out...");
    const std::string before = line();
    run(3.6); // the line goes
    tap(FLOOR_METAL_X, FLOOR_METAL_Y);
    EXPECT_EQ(line(), before) << "nothing, not even the floor";
    tap(DOORWAY_X, DOORWAY_Y);
    EXPECT_EQ(arrive(), room::GeneticsRoom);
    EXPECT_TRUE(inStandIn()) << "the genetics room";
}
