#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

#include "GeneticsRig.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/utils/MathUtil.h"
#include "rooms/genetics/GeneticsRoomBox.h"
#include "screens/inventory/Inventory.h"

using namespace vantrel;

namespace {

constexpr Point kButton{735, 200}, kClosedDoor{380, 300}, kOpenDoor{30, 250}, kHousing{385, 160};
constexpr Point kTray{380, 400}, kHand{380, 330};

constexpr const char* kTrayPictures[] = {"spot_nails", "spot_iodine", "spot_iodine_goo", "spot_nails_iodine",
                                         "spot_nails_iodine_goo"};

using TrayState = std::tuple<bool, bool, bool>; // nails, iodine, goo

struct GeneticsBoxRig : vantrel::testing::GeneticsRig {
    GeneticsRoomBox* box() const { return current<GeneticsRoomBox>(); }
    // The tray picture shown ("" while hidden).
    std::string tray() const {
        if (box()->tray->alpha() == 0) return "";
        for (const char* name : kTrayPictures)
            if (shows(*box()->tray, name)) return name;
        return "?";
    }
    double degrees(const std::shared_ptr<Sprite>& head) const { return rad2deg(head->rotation()); }
    void expectHeads(double left, double right) const {
        EXPECT_NEAR(degrees(box()->lead_left_sprite), left, 1);
        EXPECT_NEAR(degrees(box()->lead_right_sprite), right, 1);
    }
    // Arms the item and lays it on the tray; the state the tray is in afterwards.
    void place(Item item) {
        arm(item);
        tap(kTray);
    }
    TrayState state() const { return {box()->NailsAttached, box()->IodineAttached, box()->GooAttached}; }
};

} // namespace

// The door opens and shuts by touch and covers all but the button, which does nothing before the
// lens puzzle is solved. On the tray: the clippings are used up, the iodine stays, the full tube turns
// half and the half tube gives the rest (refused once the tray has the solution). Every state the
// placing reaches shows the picture that an arrival on that record shows, and the look at the tray
// says what lies on it.
TEST_F(GeneticsBoxRig, TrayTakesTheClippingsTheIodineAndTheSolution) {
    carry({Item::Iodine, Item::TestTube, Item::SampleNails});
    resumeIn(room::GeneticsRoomBox);
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->door->alpha(), 1);
    EXPECT_EQ(tray(), "");
    tap(kHousing);
    EXPECT_TRUE(sfxPlaying("MetalBoxOpen"));
    EXPECT_TRUE(sfxPlaying("ThumpTwo"));
    EXPECT_EQ(box()->door->alpha(), 0);
    EXPECT_EQ(record(room::GeneticsRoomBox).get("Door"), SaveValue("Open"));
    tap(kOpenDoor);
    EXPECT_TRUE(sfxPlaying("MetalBoxClose"));
    EXPECT_EQ(record(room::GeneticsRoomBox).get("Door"), SaveValue("Closed"));
    tap(kClosedDoor);
    EXPECT_EQ(record(room::GeneticsRoomBox).get("Door"), SaveValue("Open"));
    tap(kButton);
    EXPECT_FALSE(box()->Animating) << "the lens puzzle is not solved";
    EXPECT_FALSE(sfxPlaying("MachineFour"));

    std::map<TrayState, std::string> placed;
    const auto placeAndNote = [&](Item item) {
        place(item);
        placed[state()] = tray();
    };
    const auto emptyTray = [&] {
        setRecord(room::GeneticsRoomBox, R"({"Door": "Open"})");
        reenter();
        EXPECT_EQ(tray(), "");
    };
    placeAndNote(Item::Iodine);
    EXPECT_NE(inventory().item(Item::Iodine), nullptr) << "the iodine stays";
    placeAndNote(Item::TestTube);
    EXPECT_EQ(inventory().item(Item::TestTube), nullptr);
    EXPECT_NE(inventory().item(Item::TestTubeHalf), nullptr) << "half the solution is left";
    putAway();
    EXPECT_EQ(sayAt(kTray.x, kTray.y), "Probably should save some of the recombinant DNA solution...");
    EXPECT_NE(inventory().item(Item::TestTubeHalf), nullptr);
    placeAndNote(Item::SampleNails);
    EXPECT_TRUE(sfxPlaying("ItemPlace"));
    EXPECT_EQ(inventory().item(Item::SampleNails), nullptr) << "the clippings are used up";
    EXPECT_TRUE(recordIs(room::GeneticsRoomBox, R"({"Door": "Open", "IodineAttached": "Yes", "GooAttached": "Yes",
                                                    "Nails": "Attached"})"));

    emptyTray();
    placeAndNote(Item::TestTubeHalf);
    EXPECT_EQ(inventory().item(Item::TestTubeHalf), nullptr) << "the rest poured";
    inventory().AddItemToInventory(Item::SampleNails);
    putAway();
    placeAndNote(Item::SampleNails);

    emptyTray();
    inventory().AddItemToInventory(Item::SampleNails);
    putAway();
    placeAndNote(Item::SampleNails);
    placeAndNote(Item::Iodine);
    ASSERT_EQ(placed.size(), 7u);

    const std::map<TrayState, const char*> looks = {
        {{false, false, false}, "A shallow tray sits in the machine. It is filled with a orange-pink semi-transparent jelly."},
        {{false, false, true}, "A shallow tray sits in the machine. It is filled with a orange-pink semi-transparent jelly."},
        {{false, true, false}, "They jelly has absorbed the few drops of iodine. It is slowly diffusing through the solution."},
        {{false, true, true}, "They jelly has absorbed the few drops of iodine. It is slowly diffusing through the solution."},
        {{true, false, false}, "The nail clippings sit on the sticky surface of the nutrient rich agar jelly."},
        {{true, false, true}, "The nail clippings sit on the sticky surface of the nutrient rich agar jelly."},
        {{true, true, false}, "The nail clippings sit in a few drops of iodine upon the surface of the nutrient jelly."},
        {{true, true, true}, "I've placed the nail-clippings, several drops of iodine, and recombinant DNA onto the agar solution."},
    };
    disarm();
    for (const auto& [state, line] : looks) {
        const auto [nails, iodine, goo] = state;
        SaveValue box = vantrel::testing::saveValueFromJson(R"({"Door": "Open"})");
        if (nails) box.set("Nails", "Attached");
        if (iodine) box.set("IodineAttached", "Yes");
        if (goo) box.set("GooAttached", "Yes");
        store().set("GeneticsRoomBox", box);
        reenter();
        SCOPED_TRACE(std::to_string(nails) + std::to_string(iodine) + std::to_string(goo));
        EXPECT_EQ(tray(), placed.contains(state) ? placed[state] : "");
        EXPECT_EQ(tray(), GeneticsRoomBox::trayTexture(nails, iodine, goo));
        EXPECT_EQ(sayAt(kTray.x, kTray.y), line);
    }

    tap(kHousing);
    EXPECT_EQ(walkEnds(), room::GeneticsRoomLensPuzzle);
}

// After the solve, the button fires: the heads swing to -60/-20/-60/-40 degrees (mirrored on the
// right) by 2, 4, 6 and 7 s; with the clippings and the solution the hand grows at 4 s, SoYoung is
// asked for a second later in silence, and the hand stands at (345, 173) at 7.5 s. A firing started
// at 7.2 s keeps every touch out past the hand's arrival; then the hand is taken, once.
TEST_F(GeneticsBoxRig, ButtonFiresTheLasersAndTheHandGrows) {
    resumeIn(room::GeneticsRoomBox, R"({"GeneticsRoomBox": {"Door": "Open", "Nails": "Attached", "GooAttached": "Yes",
                                                             "FirstFire": "Yes"},
                                         "GeneticsRoomLensPuzzle": {"Solved": "Yes"}})");
    ASSERT_NE(box(), nullptr);
    EXPECT_FALSE(box()->Animating) << "fired once already";
    EXPECT_EQ(tray(), "spot_nails_iodine");
    tapNow(kButton.x, kButton.y);
    const double t0 = sceneTime;
    EXPECT_TRUE(sfxPlaying("MachineFour"));
    EXPECT_TRUE(box()->Animating);
    EXPECT_EQ(box()->red_glow->alpha(), 1);
    EXPECT_EQ(box()->center_lazer->alpha(), 1);
    EXPECT_TRUE(shows(*box()->lead_left, "lead_left_lazer"));
    EXPECT_TRUE(shows(*box()->lead_right, "lead_right_lazer"));
    tapNow(kBack.x, kBack.y);
    EXPECT_EQ(currentName(), room::GeneticsRoomBox) << "no touch counts while it fires";

    runTo(t0 + 2.02);
    expectHeads(-60, 60);
    EXPECT_EQ(tray(), "") << "faded out";
    runTo(t0 + 3.95);
    EXPECT_FALSE(record(room::GeneticsRoomBox).has("HandGrown"));
    runTo(t0 + 4.02);
    expectHeads(-20, 20);
    EXPECT_EQ(record(room::GeneticsRoomBox).get("HandGrown"), SaveValue("Yes"));
    EXPECT_TRUE(sfxPlaying("Ohm"));
    EXPECT_EQ(box()->hand->alpha(), 1);
    runTo(t0 + 4.95);
    EXPECT_FALSE(song());
    EXPECT_EQ(songWithin(0.8), "SoYoung");
    runTo(t0 + 6.02);
    expectHeads(-60, 60);
    runTo(t0 + 7.02);
    expectHeads(-40, 40);
    EXPECT_FALSE(box()->Animating);
    EXPECT_TRUE(shows(*box()->lead_left, "lead_left"));
    EXPECT_EQ(box()->red_glow->alpha(), 0);
    runTo(t0 + 7.2);
    tapNow(kButton.x, kButton.y);
    EXPECT_TRUE(box()->Animating);
    runTo(t0 + 7.55);
    EXPECT_EQ(box()->hand->x(), GeneticsRoomBox::HAND_GROWN.x);
    EXPECT_EQ(box()->hand->y(), GeneticsRoomBox::HAND_GROWN.y);
    runTo(t0 + 7.7);
    EXPECT_TRUE(box()->Animating) << "the second firing keeps its guard";
    runTo(t0 + 14.3);
    EXPECT_FALSE(box()->Animating);
    EXPECT_EQ(tray(), "") << "nothing shows on the tray once the hand has grown";

    tap(kHand);
    EXPECT_TRUE(sfxPlaying("SlimerTwo"));
    EXPECT_NE(inventory().item(Item::Hand), nullptr);
    EXPECT_EQ(record(room::GeneticsRoomBox).get("Hand"), SaveValue("PickedUp"));
    EXPECT_EQ(box()->hand->alpha(), 0);
    putAway();
    const size_t carried = store().get("Inventory").size();
    tap(kHand);
    EXPECT_EQ(store().get("Inventory").size(), carried);
    tap(kHousing);
    run(0.5);
    EXPECT_EQ(currentName(), room::GeneticsRoomBox) << "the solved housing no longer opens";
}

// The first arrival after the solve saves "FirstFire" and fires by itself after 1.5 s; with a track
// playing the growing hand asks for no music. The next arrival does not fire; on an empty tray the
// firing ends with the tray still hidden.
TEST_F(GeneticsBoxRig, FirstArrivalAfterTheSolveFiresOnce) {
    openTimed<GeneticsRoomBox>(room::GeneticsRoomBox,
                               R"({"GeneticsRoomBox": {"Door": "Open", "Nails": "Attached", "GooAttached": "Yes"},
                                   "GeneticsRoomLensPuzzle": {"Solved": "Yes"}})",
                               "JamLoop");
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(record(room::GeneticsRoomBox).get("FirstFire"), SaveValue("Yes"));
    EXPECT_TRUE(sfxPlaying("CrystalWave"));
    EXPECT_TRUE(box()->Animating);
    runTo(1.45);
    expectHeads(-40, 40);
    runTo(2.52);
    expectHeads(-60, 60);
    runTo(4.55);
    EXPECT_EQ(record(room::GeneticsRoomBox).get("HandGrown"), SaveValue("Yes"));
    runTo(7.45);
    EXPECT_TRUE(box()->Animating);
    runTo(7.55);
    EXPECT_FALSE(box()->Animating);
    run(1.5);
    EXPECT_EQ(song(), "JamLoop");

    reenter();
    EXPECT_FALSE(box()->Animating) << "once";
    EXPECT_EQ(box()->hand->alpha(), 1);

    setRecord(room::GeneticsRoomBox, R"({"Door": "Open"})");
    reenterTimed<GeneticsRoomBox>(room::GeneticsRoomBox);
    EXPECT_TRUE(box()->Animating);
    runTo(7.55);
    EXPECT_FALSE(box()->Animating);
    run(1);
    EXPECT_EQ(tray(), "");
    EXPECT_EQ(box()->tray->alpha(), 0);
}
