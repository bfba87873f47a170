/*
 * Drives the electron machine's close-up as a player would, by touches at fixed points and by
 * stored records, and checks pictures, narration, sounds, inventory and the record against each
 * other. One test walks the puzzle in order, where each step opens the next: jar, hose, wheel,
 * then levers and bottles, then the eye-piece. Another writes records by hand and enters the room
 * again, since a build takes its state from the record. The last two start with the microscope
 * solved and follow the tube being filled and then taken, or refused by a full inventory.
 * Animations are checked just before and just after the moment they should change something.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GeneticsRig.h"
#include "engine/display/Image.h"
#include "rooms/genetics/GeneticsRoomElectron.h"
#include "screens/inventory/Inventory.h"
#include "screens/inventory/ItemTable.h"

using namespace vantrel;

namespace {

// The second jar point lies outside the shape that answers before the jar is placed, so it is
// touched only once the jar is attached.
constexpr Point kJar{120, 385}, kJarAttachedOnly{110, 250}, kHose{245, 200}, kWheel{450, 40}, kEyePiece{340, 330};
constexpr Point kSlotA{562, 220}, kSlotC{630, 220}, kBottleG{495, 220}, kBottleT{695, 220}, kTube{410, 200};
// The order must match the indices M::G, M::A, M::C and M::T, which pick both the touch point here
// and the entry in M::kBottles.
constexpr Point kLevers[] = {{515, 345}, {590, 345}, {655, 330}, {715, 330}}; // g, a, c, t

using M = GeneticsRoomElectron;

// The helpers read the pictures on show, not the record, so a test can catch the two disagreeing.
// The machine is looked up on each call, which keeps the helpers valid after the room is entered
// again.
struct MachineRig : vantrel::testing::GeneticsRig {
    M* machine() const { return current<M>(); }
    // Compares the lever's picture with the two texture names its bottle entry gives. A "?" means
    // neither is shown, so a wrong picture fails the comparison instead of passing for a side.
    std::string lever(size_t i) const {
        const M::Bottle& bottle = M::kBottles[i];
        if (shows(*machine()->lever[i], std::string(bottle.leverLeft))) return "left";
        if (shows(*machine()->lever[i], std::string(bottle.leverRight))) return "right";
        return "?";
    }
    // A bottle as shown: "full", "empty" (the empty picture over the full one) or "" (no bottle).
    std::string bottle(size_t i) const {
        // The empty picture is tested first because the full one may still be opaque beneath it.
        // The match with 1 is exact, so an empty picture that is still fading in does not count
        // yet.
        if (machine()->bottle_empty[i]->alpha() == 1) return "empty";
        return machine()->bottle_full[i]->alpha() == 1 ? "full" : "";
    }
    void untilIdle() {
        for (int i = 0; i < 400 && machine()->Animating; ++i) step(16);
    }
};

} // namespace

// From a fresh record: the jar, the hose and the wheel in their order (each too early only narrates
// or, for the wheel, turns back and forth storing nothing), then the bottles and the levers, and the
// eye-piece that leads on behind a black fade once the DNA is drawn in.
TEST_F(MachineRig, JarHoseWheelBottlesLeversAndTheEyePiece) {
    carry({Item::DNAJar, Item::BottleG, Item::BottleC});
    resumeIn(room::GeneticsRoomElectron);
    ASSERT_NE(machine(), nullptr);
    EXPECT_EQ(sayAt(kEyePiece.x, kEyePiece.y), "There's only darkness visible through the viewfinder");
    EXPECT_EQ(sayAt(kHose.x, kHose.y), "A thick piece of polymer tubing connects to the machine.");
    EXPECT_EQ(sayAt(kJar.x, kJar.y), "Some object is clearly meant to fit here.");
    EXPECT_EQ(sayAt(kLevers[0].x, kLevers[0].y), "The lever is locked in place.");
    hideLine(); // the read-out lies over the wheel
    tap(kWheel);
    EXPECT_TRUE(sfxPlaying("DoorMetalRustyOpen"));
    EXPECT_EQ(machine()->wheel->alpha(), 1);
    tap(kWheel);
    EXPECT_EQ(machine()->wheel->alpha(), 0);
    EXPECT_FALSE(machine()->Animating);
    // Not even an empty record may exist here: the narration and both turns of the wheel must
    // leave the store untouched.
    EXPECT_FALSE(record(room::GeneticsRoomElectron).isMap()) << "nothing stored yet";

    arm(Item::DNAJar);
    tap(kJar);
    EXPECT_TRUE(sfxPlaying("ItemPlace"));
    EXPECT_EQ(inventory().item(Item::DNAJar), nullptr);
    EXPECT_EQ(machine()->dna_container->alpha(), 1);
    EXPECT_TRUE(recordIs(room::GeneticsRoomElectron, R"({"DNAAttached": "Yes"})"));
    EXPECT_EQ(sayAt(kJarAttachedOnly.x, kJarAttachedOnly.y), "There's a valve on the top of the container...")
        << "the jar's attached shape";
    EXPECT_EQ(sayAt(kEyePiece.x, kEyePiece.y), "There's nothing to see when I look through the viewfinder");

    tap(kHose);
    EXPECT_TRUE(sfxPlaying("PopOne"));
    EXPECT_EQ(machine()->black_tube_on->alpha(), 1);
    EXPECT_EQ(machine()->black_tube_off->alpha(), 0);
    EXPECT_EQ(sayAt(kHose.x, kHose.y), "The tubing now connects the container to the machine.")
        << "the hose keeps its hanging shape";
    EXPECT_EQ(sayAt(kEyePiece.x, kEyePiece.y), "I still can't see anything through the eye-piece.");
    EXPECT_EQ(sayAt(kJar.x, kJar.y), "There fluid is still inside the container");

    hideLine();
    tap(kWheel);
    // The wheel now starts the intake instead of turning back, because the jar and the hose are
    // both in place.
    EXPECT_TRUE(machine()->Animating);
    EXPECT_TRUE(sfxPlaying("MachineTwo"));
    // The turn is stored while the intake is still running, not when it ends.
    EXPECT_TRUE(recordIs(room::GeneticsRoomElectron,
                         R"({"DNAAttached": "Yes", "HoseAttached": "Yes", "WheelTurned": "Yes"})"));
    run(3.8);
    EXPECT_TRUE(machine()->Animating) << "the intake takes 4 s";
    // 3.8 s plus 0.4 s makes 4.2 s, just past the end of the 4 s intake.
    run(0.4);
    EXPECT_FALSE(machine()->Animating);
    EXPECT_TRUE(shows(*machine()->dna_container, "dna_container_empty"));
    EXPECT_EQ(machine()->eyes->alpha(), 1);
    EXPECT_EQ(machine()->indicator->alpha(), 1);
    EXPECT_EQ(sayAt(kWheel.x, kWheel.y), "The wheel is won't move; it's under great pressure.");
    EXPECT_EQ(sayAt(kJar.x, kJar.y), "The container is empty");

    // Lever g moves at once since its bottle is there from the start, while a and c stay stuck
    // until their slots are filled.
    tap(kLevers[M::G]);
    EXPECT_TRUE(sfxPlaying("Gurgles"));
    EXPECT_EQ(lever(M::G), "left");
    EXPECT_EQ(sayAt(kLevers[M::A].x, kLevers[M::A].y), "The lever won't budge.");
    EXPECT_EQ(sayAt(kLevers[M::C].x, kLevers[M::C].y), "The lever won't budge.");
    EXPECT_EQ(sayAt(kSlotA.x, kSlotA.y), "There is an empty space for another bottle.");
    // The item in hand decides which slot is filled, not the slot touched, so each bottle is
    // offered at the other one's slot.
    arm(Item::BottleC);
    tap(kSlotA);
    EXPECT_EQ(inventory().item(Item::BottleC), nullptr);
    EXPECT_EQ(bottle(M::C), "full") << "bottle C fills slot c from slot a";
    EXPECT_EQ(bottle(M::A), "");
    EXPECT_EQ(sayAt(kSlotC.x, kSlotC.y), "The bottle is now attached to the device");
    tap(kLevers[M::C]);
    EXPECT_EQ(lever(M::C), "left");
    // The lever swings at the touch, but the bottle reads as empty only after its drain, which is
    // over within 1.1 s.
    run(1.1);
    EXPECT_EQ(bottle(M::C), "empty");
    EXPECT_EQ(sayAt(kSlotC.x, kSlotC.y), "'C' is for cytosine.");
    // The item BottleG belongs to slot a, whose lever and narration are those of adenine.
    arm(Item::BottleG);
    tap(kSlotC);
    EXPECT_EQ(bottle(M::A), "full") << "bottle G fills slot a from slot c";
    tap(kLevers[M::A]);
    run(1.1);
    EXPECT_EQ(sayAt(kSlotA.x, kSlotA.y), "'A' is for adenine.");
    // Hiding the read-out does not clear its text, so finding the old words below proves that
    // neither touch set a new line.
    hideLine();
    tap(kBottleG);
    tap(kBottleT);
    EXPECT_EQ(line(), "'A' is for adenine.") << "bottles g and t say nothing";
    // Lever t is left unpulled and has no key here, so the walk at the end shows that the
    // eye-piece does not wait for it.
    const std::string before = R"({"DNAAttached": "Yes", "HoseAttached": "Yes", "WheelTurned": "Yes", "lever_g": "Yes",
                                   "Bottle_c_Attached": "Yes", "lever_c": "Yes", "Bottle_a_Attached": "Yes",
                                   "lever_a": "Yes"})";
    EXPECT_TRUE(recordIs(room::GeneticsRoomElectron, before));
    tap(kLevers[M::G]);
    EXPECT_TRUE(recordIs(room::GeneticsRoomElectron, before)) << "a pulled lever stays pulled";

    tap(kEyePiece);
    run(0.3);
    EXPECT_TRUE(blackedOut());
    EXPECT_EQ(walkEnds(), room::GeneticsRoomMicroscope);
}

// Every build shows what the record says: a stored lever without its bottle drains nothing, a taken
// tube is gone, and the microscope's "Solved" fills the tube only in lower case.
TEST_F(MachineRig, RebuildsFollowTheRecord) {
    resumeIn(room::GeneticsRoomElectron);
    EXPECT_EQ(machine()->dna_container->alpha(), 0);
    EXPECT_EQ(machine()->black_tube_off->alpha(), 1);
    EXPECT_EQ(machine()->black_tube_on->alpha(), 0);
    EXPECT_EQ(bottle(M::G), "full");
    EXPECT_EQ(bottle(M::A), "");
    EXPECT_EQ(bottle(M::C), "");
    EXPECT_EQ(bottle(M::T), "full");
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(lever(i), "right") << i;
    EXPECT_EQ(machine()->test_tube->alpha(), 1);
    EXPECT_EQ(machine()->test_tube_full->alpha(), 0);
    EXPECT_EQ(machine()->eyes->alpha(), 0);
    EXPECT_EQ(machine()->indicator->alpha(), 0);

    // Three mismatched cases in one record: a has a lever but no bottle, t has a lever and its
    // built-in bottle, and c has a bottle but no lever.
    setRecord(room::GeneticsRoomElectron, R"({"lever_a": "Yes", "lever_t": "Yes", "Bottle_c_Attached": "Yes"})");
    reenter();
    arrive();
    EXPECT_EQ(bottle(M::A), "");
    EXPECT_EQ(lever(M::A), "right") << "no bottle a: nothing drained";
    EXPECT_EQ(bottle(M::T), "empty");
    EXPECT_EQ(machine()->bottle_full[M::T]->alpha(), 0);
    EXPECT_EQ(lever(M::T), "left");
    EXPECT_EQ(bottle(M::C), "full");

    // With the tube already filled and taken, a solved microscope must neither run the filling
    // again nor bring back either tube picture.
    setRecord(room::GeneticsRoomElectron, R"({"TestTubeFilled": "Yes", "TestTubePickedUp": "Yes"})");
    setRecord(room::GeneticsRoomMicroscope, R"({"Solved": "yes"})");
    reenter();
    arrive();
    EXPECT_FALSE(machine()->Animating);
    EXPECT_EQ(machine()->test_tube->alpha(), 0);
    EXPECT_EQ(machine()->test_tube_full->alpha(), 0);
    tap(kTube);
    EXPECT_EQ(inventory().item(Item::TestTube), nullptr);

    // The machine's own keys use "Yes" while the microscope's must be "yes", so the capital letter
    // alone keeps the filling from starting.
    setRecord(room::GeneticsRoomElectron, R"({"WheelTurned": "Yes"})");
    setRecord(room::GeneticsRoomMicroscope, R"({"Solved": "Yes"})");
    reenter();
    arrive();
    EXPECT_FALSE(machine()->Animating) << "\"Yes\" is not the microscope's \"yes\"";
    EXPECT_TRUE(recordIs(room::GeneticsRoomElectron, R"({"WheelTurned": "Yes"})"));
    EXPECT_EQ(sayAt(kTube.x, kTube.y),
              "An empty test tube is fixed to the machine, to seems connect to some type of pump or syphen");
}

// The first build after the microscope is solved fills the tube, storing it at once; the full tube
// is taken under its own key, once.
TEST_F(MachineRig, SolvedMicroscopeFillsTheTubeWhichIsTaken) {
    auto* m = openTimed<M>(room::GeneticsRoomElectron,
                           R"({"GeneticsRoomElectron": {"WheelTurned": "Yes"}, "GeneticsRoomMicroscope": {"Solved": "yes"}})");
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->Animating);
    EXPECT_TRUE(sfxPlaying("AirLeak"));
    EXPECT_TRUE(recordIs(room::GeneticsRoomElectron, R"({"WheelTurned": "Yes", "TestTubeFilled": "Yes"})"));
    // The checks at 1.9 s and 2.1 s enclose the release at 2 s, and those at 3.9 s and 4.1 s
    // enclose the end at 4 s.
    runTo(1.9);
    EXPECT_FALSE(sfxPlaying("AirRelease"));
    runTo(2.1);
    EXPECT_TRUE(sfxPlaying("Machine"));
    EXPECT_TRUE(sfxPlaying("AirRelease"));
    runTo(3.9);
    EXPECT_TRUE(m->Animating);
    EXPECT_FALSE(sfxPlaying("SuccessLow"));
    runTo(4.1);
    EXPECT_FALSE(m->Animating);
    EXPECT_TRUE(sfxPlaying("SuccessLow"));
    EXPECT_EQ(m->test_tube_full->alpha(), 1);
    // The indicator that the turned wheel lights is out again once the tube is full.
    EXPECT_EQ(m->indicator->alpha(), 0);
    untilFadedIn();

    tap(kTube);
    EXPECT_NE(inventory().item(Item::TestTube), nullptr);
    EXPECT_EQ(m->test_tube_full->alpha(), 0);
    // Taking the tube adds a key and leaves TestTubeFilled in place, which is what stops a later
    // build from filling it again.
    EXPECT_TRUE(recordIs(room::GeneticsRoomElectron,
                         R"({"WheelTurned": "Yes", "TestTubeFilled": "Yes", "TestTubePickedUp": "Yes"})"));
    putAway();
    tap(kTube);
    EXPECT_TRUE(recordIs(room::GeneticsRoomElectron,
                         R"({"WheelTurned": "Yes", "TestTubeFilled": "Yes", "TestTubePickedUp": "Yes"})"));

    reenter();
    arrive();
    // The machine is fetched afresh because m points to the build from before the room was entered
    // again.
    EXPECT_FALSE(machine()->Animating) << "filled once";
    EXPECT_EQ(machine()->test_tube_full->alpha(), 0);
}

// A full inventory refuses the filled tube: it stays in the machine, nothing is stored, and once a
// slot is free the next touch takes it.
TEST_F(MachineRig, AFullInventoryLeavesTheFilledTubeInTheMachine) {
    auto* m = openTimed<M>(room::GeneticsRoomElectron,
                           R"({"GeneticsRoomElectron": {"WheelTurned": "Yes"}, "GeneticsRoomMicroscope": {"Solved": "yes"}})");
    ASSERT_NE(m, nullptr);
    runTo(4.1);
    untilFadedIn();
    ASSERT_EQ(m->test_tube_full->alpha(), 1);
    // Fills every slot with items other than the tube. The size is checked before the add, so
    // nothing more is added once the slots are full, and only items the inventory accepted are
    // listed.
    std::vector<Item> carried;
    for (const ItemInfo& row : itemTable())
        if (row.item != Item::TestTube && int(carried.size()) < Inventory::POSITIONS && inventory().AddItemToInventory(row.item))
            carried.push_back(row.item);
    // Without this guard a slot left free would let the tube be taken, and the refusal below would
    // not be tested at all.
    ASSERT_EQ(int(carried.size()), Inventory::POSITIONS);

    tap(kTube);
    EXPECT_EQ(inventory().item(Item::TestTube), nullptr);
    EXPECT_EQ(m->test_tube_full->alpha(), 1);
    EXPECT_TRUE(recordIs(room::GeneticsRoomElectron, R"({"WheelTurned": "Yes", "TestTubeFilled": "Yes"})"));

    putAway();
    // Any listed item will do, since each one is known to hold a slot; removing one frees exactly
    // the place the tube needs.
    inventory().removeItemFromInventory(carried.front());
    tap(kTube);
    EXPECT_NE(inventory().item(Item::TestTube), nullptr);
    EXPECT_EQ(m->test_tube_full->alpha(), 0);
    EXPECT_TRUE(recordIs(room::GeneticsRoomElectron,
                         R"({"WheelTurned": "Yes", "TestTubeFilled": "Yes", "TestTubePickedUp": "Yes"})"));
}
