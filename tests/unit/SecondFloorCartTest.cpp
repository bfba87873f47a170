#include <gtest/gtest.h>

#include <string>

#include "engine/display/Image.h"
#include "rooms/kit/RoomNames.h"
#include "rooms/secondfloor/SecondFloorCart.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/Inventory.h"
#include "support/RoomPlayRig.h"
#include "support/SavedGameWriter.h"

using namespace vantrel;

namespace {

// Points of the cart.
constexpr double TOWELS_X = 200, TOWELS_Y = 50;
constexpr double STICK_X = 410, STICK_Y = 180;
constexpr double GLASSES_X = 370, GLASSES_Y = 360;
constexpr double SPRAY_X = 530, SPRAY_Y = 150;
constexpr double SLIME_X = 520, SLIME_Y = 400;
constexpr double MOP_X = 580, MOP_Y = 300;
constexpr double SIGN_X = 700, SIGN_Y = 170;

struct CartRig : vantrel::testing::RoomPlayRig {
    SecondFloorCart& cart() const { return *current<SecondFloorCart>(); }
    bool sameRecord(const char* json) const {
        return record("SecondFloorCart").deepEquals(vantrel::testing::saveValueFromJson(json));
    }
};

} // namespace

// Each item is taken once (the first pickup makes the record, later ones add their key); the glasses
// stay in the slime until the kitchen's slime is cleaned; the slime, mop and sign lines share one
// counter and change once the slime has gone; the lobby's open office door hides its picture.
TEST_F(CartRig, TakeTheItemsOnceWhileTheSlimeDecides) {
    resumeIn(room::SecondFloorCart);
    ASSERT_NE(current<SecondFloorCart>(), nullptr);
    for (const auto& picture : {cart().lobby_door, cart().slime, cart().eyeglasses, cart().paperTowels, cart().stick,
                                cart().spraycan})
        EXPECT_EQ(picture->alpha(), 1);
    EXPECT_TRUE(shows(*cart().eyeglasses, "glasses"));

    tap(TOWELS_X, TOWELS_Y);
    EXPECT_TRUE(sameRecord(R"({"paperTowels": "PickedUp"})"));
    EXPECT_NE(inventory().item(Item::PaperTowels), nullptr);
    EXPECT_EQ(cart().paperTowels->alpha(), 0);
    putAway();
    const size_t carried = store().get("Inventory").size();
    tap(TOWELS_X, TOWELS_Y); // taken already: nothing
    EXPECT_EQ(store().get("Inventory").size(), carried);
    EXPECT_FALSE(readOut().Toggle);

    EXPECT_EQ(sayAt(GLASSES_X, GLASSES_Y), "I shouldn't risk exposing myself directly to whatever that green slime is...");
    EXPECT_EQ(cart().eyeglasses->alpha(), 1);
    EXPECT_EQ(inventory().item(Item::Eyeglasses), nullptr);

    readOut().HideReadOut();
    tap(STICK_X, STICK_Y);
    EXPECT_TRUE(sfxPlaying("Thump"));
    EXPECT_EQ(cart().stick->alpha(), 0);
    putAway();
    tap(SPRAY_X, SPRAY_Y);
    EXPECT_NE(inventory().item(Item::SprayCan), nullptr);
    putAway();
    EXPECT_TRUE(sameRecord(R"({"paperTowels": "PickedUp", "stick": "PickedUp", "spraycan": "PickedUp"})"));

    // One counter for the slime, the mop and the sign; the bucket over the cart; fixed lines leave it.
    EXPECT_EQ(sayAt(SIGN_X, SIGN_Y), "'Caution,' - wise words my inanimatete friend.");
    EXPECT_EQ(sayAt(MOP_X, MOP_Y), "The slime has saturated the mop head.");
    EXPECT_EQ(sayAt(164, 250), "A bucket (and squigee) filled with murky and soapy water.");
    EXPECT_EQ(sayAt(300, 160), "A janitorial cart.");

    EXPECT_EQ(sayAt(SLIME_X, SLIME_Y), "I'd better careful. I don't know what this green slime is....");

    seed(R"({"OfficeKitchen": {"SlimeCleaned": "Yes"}, "Lobby": {"OfficeDoor": "open"}})");
    reenter();
    EXPECT_EQ(cart().slime->alpha(), 0);
    EXPECT_EQ(cart().lobby_door->alpha(), 0);
    EXPECT_TRUE(shows(*cart().eyeglasses, "glasses_no_slime"));
    tap(GLASSES_X, GLASSES_Y);
    EXPECT_NE(inventory().item(Item::Eyeglasses), nullptr);
    EXPECT_EQ(record("SecondFloorCart").get("eyeglasses"), SaveValue("PickedUp"));
    putAway();
    EXPECT_EQ(sayAt(GLASSES_X, GLASSES_Y), "The green slime has disappeared.") << "the empty spot talks of the slime";
    const std::string signLine =
        "Although it appears the green slimey goo has gone elsewhere, I should still probably head the placard's warning";
    EXPECT_EQ(sayAt(SIGN_X, SIGN_Y), signLine);
    EXPECT_EQ(sayAt(SIGN_X, SIGN_Y), signLine);
    EXPECT_EQ(sayAt(MOP_X, MOP_Y), "The slime that permeated the mop before is entirely gone.");

    readOut().HideReadOut();
    run(0.3);
    tap(740, 40); // back
    EXPECT_TRUE(sfxPlaying("Powm"));
    EXPECT_EQ(currentName(), room::SecondFloorHall);
}
