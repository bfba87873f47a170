/*
 * Runs a machine that is worked in a fixed order: the jar is fitted, the hose attached and the
 * wheel turned, which opens the way to the microscope and frees the levers. build restores the
 * flags and draws the pictures from them, and enter corrects the touch areas and fills the test
 * tube once the microscope is solved. The handlers check the flags in the order of the steps, so
 * the first missing step decides the answer. The four bottles share one table, and its row index
 * also selects their flags, pictures and levers. Longer animations hold Animating until their last
 * fade completes.
 */
#include "rooms/genetics/GeneticsRoomElectron.h"

#include <string>

#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"
#include "services/Services.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"geneticsRoomElectron_01", "GeneticsRoomElectron/geneticsRoomElectron_bg.jpg"},
    {"geneticsRoomElectron_02", "GeneticsRoomElectron/GeneticsRoomElectron_Sprite_01.png"},
    {"geneticsRoomElectron_03", "GeneticsRoomElectron/GeneticsRoomElectron_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::GeneticsRoomElectron, kFiles};

constexpr Point kEyePiece[] = {{265, 381}, {284, 274}, {387, 267}, {443, 366}};
constexpr Point kJarSlot[] = {{19, 378}, {77, 337}, {175, 332}, {224, 356}, {225, 380}, {148, 421}, {70, 428}};
// Replaces kJarSlot under the same name "dna", either in enter or as soon as the jar is fitted.
constexpr Point kJarAttached[] = {{37, 264}, {80, 194}, {112, 182}, {168, 204}, {178, 260}, {188, 381}, {114, 412}, {49, 400}};
constexpr Point kWheel[] = {{416, 0}, {485, 0}, {491, 47}, {467, 90}, {414, 72}};
constexpr Point kTestTube[] = {{381, 138}, {441, 137}, {435, 284}, {411, 295}, {391, 268}};
constexpr Point kHoseHanging[] = {{230, 85}, {263, 86}, {263, 117}, {268, 292}, {211, 288}};
// Overlaps kJarAttached where the hose meets the jar. At (165, 215) both match, and the jar
// answers because its row is tested first.
constexpr Point kHoseAttached[] = {{162, 219}, {162, 193}, {226, 191}, {227, 88}, {262, 94}, {255, 223}};
constexpr Point kBottleG[] = {{459, 286}, {467, 152}, {476, 145}, {516, 145}, {531, 158}, {525, 301}};
constexpr Point kBottleA[] = {{533, 289}, {540, 145}, {590, 143}, {596, 155}, {589, 295}};
constexpr Point kBottleC[] = {{598, 289}, {607, 142}, {664, 145}, {656, 290}};
constexpr Point kBottleT[] = {{670, 138}, {725, 144}, {713, 286}, {659, 284}};
constexpr Point kLeverG[] = {{480, 339}, {488, 322}, {548, 318}, {557, 329}, {538, 385}, {524, 385}};
constexpr Point kLeverA[] = {{557, 339}, {561, 324}, {622, 321}, {628, 337}, {612, 382}, {595, 381}};
constexpr Point kLeverC[] = {{626, 320}, {629, 312}, {687, 307}, {689, 313}, {675, 371}, {663, 371}};
constexpr Point kLeverT[] = {{686, 324}, {694, 311}, {748, 307}, {748, 316}, {739, 368}, {721, 364}};

constexpr std::string_view kSlotLine = "There is an empty space for another bottle.";
constexpr std::string_view kFittedLine = "The bottle is now attached to the device";

} // namespace

// The row index is shared with Attached, Drained, bottle_full, bottle_empty and lever, so the
// order of the rows must not change alone. An empty fitKey means the record holds nothing about
// fitting that bottle. The rows for g and t also have no drained line, since no row of kTaps leads
// from them to BottleHandler.
const std::array<GeneticsRoomElectron::Bottle, 4> GeneticsRoomElectron::kBottles = {{
    {'g', "lever_g", "", "bottle_g_full", "bottle_g_empty", "lever_g_right", "lever_g_left", {472, 151}, {488, 326}, ""},
    {'a', "lever_a", "Bottle_a_Attached", "bottle_a_full", "bottle_a_empty", "lever_a_right", "lever_a_left",
     {540, 149}, {559, 319}, "'A' is for adenine."},
    {'c', "lever_c", "Bottle_c_Attached", "bottle_c_full", "bottle_c_empty", "lever_c_right", "lever_c_left",
     {604, 146}, {627, 312}, "'C' is for cytosine."},
    {'t', "lever_t", "", "bottle_t_full", "bottle_t_empty", "lever_t_right", "lever_t_left", {663, 145}, {690, 307}, ""},
}};

// In the order touches test them; the hoses's and the jar's rows take their other shape on a build
// that finds them attached. Bottles g and t are never tested (see `enter`).
const GeneticsRoomElectron::Tap GeneticsRoomElectron::kTaps[] = {
    back(&GeneticsRoomElectron::onBack),
    spot("microscope", kEyePiece, &GeneticsRoomElectron::EyesHandler),
    spot("dna", kJarSlot, &GeneticsRoomElectron::DNAHandler),
    spot("hose", kHoseHanging, &GeneticsRoomElectron::HoseHandler),
    spot("wheel", kWheel, &GeneticsRoomElectron::WheelHandler),
    spot("lever_g", kLeverG, &GeneticsRoomElectron::LeverG),
    spot("lever_a", kLeverA, &GeneticsRoomElectron::LeverA),
    spot("lever_c", kLeverC, &GeneticsRoomElectron::LeverC),
    spot("lever_t", kLeverT, &GeneticsRoomElectron::LeverT),
    spot("bottle_a", kBottleA, &GeneticsRoomElectron::BottleA),
    spot("bottle_c", kBottleC, &GeneticsRoomElectron::BottleC),
    spot("test_tube", kTestTube, &GeneticsRoomElectron::TestTubeHandler),
};

GeneticsRoomElectron::GeneticsRoomElectron(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void GeneticsRoomElectron::build() {
    background();
    const RoomRecord machine = record();
    TestTubeFilled = machine.is("TestTubeFilled", "Yes");
    TestTubePickedUp = machine.is("TestTubePickedUp", "Yes");
    HoseAttached = machine.is("HoseAttached", "Yes");
    DNAAttached = machine.is("DNAAttached", "Yes");
    WheelTurned = machine.is("WheelTurned", "Yes");
    for (size_t i = 0; i < kBottles.size(); ++i) {
        const Bottle& bottle = kBottles[i];
        // Bottles without a fitKey keep the value Attached already has; only the others are read
        // from the record.
        if (!bottle.fitKey.empty()) Attached[i] = machine.is(std::string(bottle.fitKey), "Yes");
        // A lever stored for a bottle that is not there drains nothing.
        Drained[i] = Attached[i] && machine.is(std::string(bottle.leverKey), "Yes");
    }

    // The texture follows the wheel and the visibility follows the jar, so a jar whose fluid has
    // run out comes back empty.
    dna_container = picture(WheelTurned ? "dna_container_empty" : "dna_container_full", 42, 191, DNAAttached ? 1 : 0);
    dna_container_flow = picture("dna_container_flowl", 42, 191, 0);
    black_tube_off = picture("black_tube_off", 227, 90, HoseAttached ? 0 : 1);
    black_tube_on = picture("black_tube_on", 157, 94, HoseAttached ? 1 : 0);
    for (size_t i = 0; i < kBottles.size(); ++i) {
        const Bottle& bottle = kBottles[i];
        // Both pictures of a bottle sit at the same point and at most one is visible after a
        // build. Not attached gives 0 and 0, attached gives full 1 and empty 0, drained gives full
        // 0 and empty 1.
        const double full = Attached[i] && !Drained[i] ? 1 : 0;
        bottle_full[i] = picture(std::string(bottle.full), bottle.bottleAt.x, bottle.bottleAt.y, full);
        bottle_empty[i] = picture(std::string(bottle.empty), bottle.bottleAt.x, bottle.bottleAt.y, Drained[i] ? 1 : 0);
    }
    // A second loop, so that the levers are created after all the bottles and are drawn above
    // them.
    for (size_t i = 0; i < kBottles.size(); ++i) {
        const Bottle& bottle = kBottles[i];
        lever[i] = picture(std::string(Drained[i] ? bottle.leverLeft : bottle.leverRight), bottle.leverAt.x,
                           bottle.leverAt.y);
    }
    eyes = picture("eyes", 335, 291, WheelTurned ? 1 : 0);
    test_tube = picture("test_tube_empty", 396, 148, TestTubeFilled ? 0 : 1);
    indicator = picture("indicator_full", 345, 120, WheelTurned ? 1 : 0);
    wheel = picture("wheel", 447, 0, 0);
    test_tube_full = picture("test_tube_full", 396, 148, TestTubeFilled && !TestTubePickedUp ? 1 : 0);
}

void GeneticsRoomElectron::enter() {
    // The table always starts with the unattached outlines, so a stored jar or hose needs its
    // outline put in place on arrival.
    if (DNAAttached) hotspots().reshape("dna", kJarAttached);
    if (HoseAttached) hotspots().reshape("hose", kHoseAttached);
    // Bottles g and t have their touch areas like the others, but a touch on them does nothing.
    hotspots().add("bottle_g", kBottleG, this);
    hotspots().add("bottle_t", kBottleT, this);

    // The microscope solved: the tube fills (stored at once, so a game left meanwhile resumes full).
    if (recordOf(room::GeneticsRoomMicroscope).is("Solved", "yes") && !TestTubePickedUp && !TestTubeFilled) {
        // build has already drawn the tube empty, so setting the flag now does not change the
        // picture; FillTestTube fades the full one in. Animating stays set through the delay and
        // that fade. Once stored, TestTubeFilled keeps this from running on later arrivals.
        Animating = true;
        TestTubeFilled = true;
        write("TestTubeFilled", "Yes");
        sfx().PlaySFX_AirLeak();
        later(FILL_DELAY_SECONDS, [this] { FillTestTube(); });
    }
}

// Starts a fade to how.alpha and returns at once. Steps that must wait for its end go into done;
// with no done, the fade simply runs alongside whatever else is started.
void GeneticsRoomElectron::fade(const std::shared_ptr<Image>& picture, const Fade& how, std::function<void()> done) {
    auto fading = tween(picture, how.seconds, std::string(how.transition));
    fading->fadeTo(how.alpha);
    if (done) fading->setOnComplete(std::move(done));
}

void GeneticsRoomElectron::onBack() {
    leaveTo(room::GeneticsRoom);
}

void GeneticsRoomElectron::EyesHandler() {
    // The checks follow the order of the steps, so the line hints at the next one missing. With
    // the jar fitted but no hose, the second line is said. The microscope opens only when all
    // three are done.
    if (!DNAAttached) say("There's only darkness visible through the viewfinder");
    else if (!HoseAttached) say("There's nothing to see when I look through the viewfinder");
    else if (!WheelTurned) say("I still can't see anything through the eye-piece.");
    else walk(room::GeneticsRoomMicroscope, Walk::Black);
}

void GeneticsRoomElectron::DNAHandler() {
    // Once the jar is in place its area only comments on progress, and the inventory is not looked
    // at.
    if (DNAAttached) {
        if (!HoseAttached) say("There's a valve on the top of the container...");
        else if (!WheelTurned) say("There fluid is still inside the container");
        else say("The container is empty");
        return;
    }
    Inventory& inventory = *switcher().InventoryObj;
    if (!inventory.isArmed(Item::DNAJar)) {
        say("Some object is clearly meant to fit here.");
        return;
    }
    sfx().PlaySFX_Thump();
    sfx().PlaySFX_ItemPlace();
    dna_container->setAlpha(1);
    DNAAttached = true;
    // Done here as well as in enter, so the fitted jar answers over its whole height without a new
    // visit.
    hotspots().reshape("dna", kJarAttached);
    write("DNAAttached", "Yes");
    inventory.removeItemFromInventory(Item::DNAJar);
}

// The hose keeps its hanging touch area until the machine is next built.
void GeneticsRoomElectron::HoseHandler() {
    // The hose can be attached only after the jar. WheelHandler relies on this: a check of
    // HoseAttached alone also proves that the jar is there.
    if (!DNAAttached) say("A thick piece of polymer tubing connects to the machine.");
    else if (HoseAttached) say("The tubing now connects the container to the machine.");
    else {
        sfx().PlaySFX_PopOne();
        black_tube_off->setAlpha(0);
        black_tube_on->setAlpha(1);
        HoseAttached = true;
        write("HoseAttached", "Yes");
    }
}

void GeneticsRoomElectron::WheelHandler() {
    if (WheelTurned) {
        say("The wheel is won't move; it's under great pressure.");
        return;
    }
    // Without the hose the wheel only flips its picture and nothing is stored, so it can be turned
    // back and forth freely.
    if (!HoseAttached) {
        turnWheel();
        return;
    }
    Animating = true;
    // Stored before the flow is animated, so leaving halfway brings back an emptied container, lit
    // eyes and a full indicator. From here on the wheel no longer turns.
    WheelTurned = true;
    write("WheelTurned", "Yes");
    turnWheel();
    AnimateDNAOne();
}

void GeneticsRoomElectron::turnWheel() {
    sfx().PlaySFX_DoorMetalRustyOpen();
    // Flips the position rather than setting it, so two turns without the hose return the wheel to
    // where it was.
    WheelPos = !WheelPos;
    wheel->setAlpha(WheelPos ? 1 : 0);
}

void GeneticsRoomElectron::AnimateDNAOne() {
    sfx().PlaySFX_MachineTwo();
    // Only the flow's fade carries the sequence on; the indicator fades beside it and nothing
    // waits for it.
    fade(dna_container_flow, kFlowIn, [this] { AnimateDNATwo(); });
    fade(indicator, kIndicatorOn);
}

void GeneticsRoomElectron::AnimateDNATwo() {
    // The container's picture is swapped between the flow's two fades, while the flow is drawn
    // over it. The last fade then uncovers the empty container and clears Animating.
    show(*dna_container, "dna_container_empty");
    fade(eyes, kEyesOn);
    fade(dna_container_flow, kFlowOut, [this] { Animating = false; });
}

void GeneticsRoomElectron::LeverHandler(size_t i) {
    // The wheel is checked before the bottle, so until it has been turned every lever gives the
    // same answer, fitted bottle or not.
    if (!WheelTurned) {
        say("The lever is locked in place.");
        return;
    }
    if (!Attached[i]) {
        say("The lever won't budge.");
        return;
    }
    // A lever works once; further touches neither repeat the sounds nor write the record again.
    if (Drained[i]) return;
    const Bottle& bottle = kBottles[i];
    sfx().PlaySFX_Gurgles();
    sfx().PlaySFX_AirDecompress();
    Drained[i] = true;
    show(*lever[i], std::string(bottle.leverLeft));
    write(std::string(bottle.leverKey), "Yes");
    // The full bottle stays under the empty one until the next build.
    fade(bottle_empty[i], kBottleEmpties, [this] { Animating = false; });
}

// A bottle goes to its own slot whichever slot is touched.
void GeneticsRoomElectron::BottleHandler(size_t slot) {
    Inventory& inventory = *switcher().InventoryObj;
    // The armed item is looked at before the state of the slot. The slot argument matters only
    // when neither bottle is armed, and then it chooses between the lines for empty, drained and
    // fitted.
    if (inventory.isArmed(Item::BottleG)) fitBottle(A, Item::BottleG);
    else if (inventory.isArmed(Item::BottleC)) fitBottle(C, Item::BottleC);
    else if (!Attached[slot]) say(kSlotLine);
    else if (Drained[slot]) say(kBottles[slot].drainedLine);
    else say(kFittedLine);
}

// The caller has already checked that item is armed. The picture, the flag and the record change
// together, so the lever answers at once and the next build finds the bottle fitted.
void GeneticsRoomElectron::fitBottle(size_t i, Item item) {
    sfx().PlaySFX_Thump();
    sfx().PlaySFX_ItemPlace();
    bottle_full[i]->setAlpha(1);
    Attached[i] = true;
    write(std::string(kBottles[i].fitKey), "Yes");
    switcher().InventoryObj->removeItemFromInventory(item);
}

// The tube's own key ("TestTubePickedUp" = "Yes"), not the kit's "PickedUp".
void GeneticsRoomElectron::TestTubeHandler() {
    if (!TestTubeFilled) {
        say("An empty test tube is fixed to the machine, to seems connect to some type of pump or syphen");
        return;
    }
    if (TestTubePickedUp) return;
    // Everything below depends on the inventory taking the tube. If it refuses, the flags,
    // pictures and record stay as they are and the tube can be touched again.
    if (!switcher().InventoryObj->AddItemToInventory(Item::TestTube)) return;
    TestTubePickedUp = true;
    test_tube->setAlpha(0);
    test_tube_full->setAlpha(0);
    write("TestTubePickedUp", "Yes");
}

// Runs after the delay set in enter, which has already stored the tube as full; only sounds and
// pictures are left to do here.
void GeneticsRoomElectron::FillTestTube() {
    sfx().PlaySFX_Machine();
    sfx().PlaySFX_AirRelease();
    fade(indicator, kIndicatorOff);
    fade(test_tube_full, kTubeFills, [this] {
        // Full, the tube is drawn as it is on every later visit: the empty one is gone from under it.
        test_tube->setAlpha(0);
        // The success sound and the release of Animating wait for the end of the fade, so the tube
        // cannot be taken while it is still filling.
        sfx().PlaySFX_SuccessLow();
        Animating = false;
    });
}

} // namespace vantrel
