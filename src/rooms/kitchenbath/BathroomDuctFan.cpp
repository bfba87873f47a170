/*
 * Runs the fan close-up as two locks in a row: the stick must jam the fan before the claw can
 * reach the hard drive. Each success sets a flag, changes the picture, saves a key in the room's
 * record and uses up the item, and build() restores the same picture from that record on the next
 * visit. The arrival sounds depend on the first flag, since a jammed fan has no hum and another
 * loop then counts as the current ambience.
 */
#include "rooms/kitchenbath/BathroomDuctFan.h"

#include <string>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "rooms/kitchenbath/DuctBang.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"
#include "services/Services.h"
#include "services/sound/Ambient.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"bathroomDuctFan_01", "BathroomDuctFan/bathroomDuctFan_bg.jpg"},
    {"bathroomDuctFan_02", "BathroomDuctFan/BathroomDuctFan_Sprite_01.png"},
    {"bathroomDuctFan_03", "BathroomDuctFan/BathroomDuctFan_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::BathroomDuctFan, kFiles};

// The drive lies inside the fan's circle and the fan inside the housing: the smallest is tested first.
constexpr Point kHardDrive[] = {{192, 275}, {263, 251}, {356, 290}, {358, 312}, {279, 343}};
constexpr Point kFan[] = {{168, 208}, {190, 107}, {261, 33},  {367, 16},  {475, 49}, {539, 135},
                          {545, 238}, {507, 320}, {431, 375}, {295, 381}, {201, 313}};
constexpr Point kGate[] = {{115, 6}, {612, 24}, {600, 382}, {136, 412}};
// Covers the whole picture and is therefore the last entry in kTaps, where it catches what the
// drive, the fan and the housing leave over.
constexpr Point kDuct[] = {{0, 0}, {800, 0}, {800, 512}, {0, 512}};

constexpr LookLines kTurningFanLines = {"I'll hurt myself if I try to touch the fan's blades directly.",
                                        "Dusty air is sucked through the rotating blades.",
                                        "Ow! The fan is spinning too fast to touch."};
constexpr LookLines kJammedFanLines = {"The fans blades a covered in a layer of grey dust.",
                                       "Careful... I like having fingers.",
                                       "The broken end of the mop has jammed the fan's rotation."};
constexpr LookLines kBehindFanLines = {"Looks like there's something behind the fan...",
                                       "I won't be able to get to it so long as the fan is moving.",
                                       "I think it's a hard drive..."};
constexpr LookLines kOutOfReachLines = {"I can't reach the hard drive... It's a just beyond my grasp.",
                                        "I need something to extend my reach another foot or two.",
                                        "Just a little further... Ugh.. I can't reach it..."};
constexpr LookLines kDuctLines = {"The metal groans and reverberates under my weight",
                                  "The cold metal sends a shiver down my spine.",
                                  "Careful... I don't want to become claustrophobic..."};

// The loop that counts as the area's current ambience: the hum while the fan turns.
const char* currentLoop(bool stickAttached) { return stickAttached ? "DuctVibe" : "MotorFan"; }

} // namespace

const BathroomDuctFan::Tap BathroomDuctFan::kTaps[] = {
    back(&BathroomDuctFan::onBack),
    spot("hardDrive", kHardDrive, &BathroomDuctFan::HardDriveHandler),
    spot("fan", kFan, &BathroomDuctFan::FanHandler),
    says("gate", kGate, "The fan's housing is welded into place."),
    spot("duct", kDuct, &BathroomDuctFan::DuctHandler),
};

BathroomDuctFan::BathroomDuctFan(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void BathroomDuctFan::build() {
    background();
    const RoomRecord own = record();
    StickAttached = own.is("Stick", "Attach");
    HardDrivePickedUp = own.is("HardDrive", "PickedUp");
    // Made before the fan clip and the stick, so it lies behind them.
    hardDrive = picture("harddrive", 212, 277, HardDrivePickedUp ? 0 : 1);
    fan_mc = clip("fan_0", 24, 184, 25);
    if (fan_mc) {
        fan_mc->setLoop(true);
        if (StickAttached) fan_mc->stop();
        else fan_mc->play();
    }
    stick = picture("stick", 310, 42, StickAttached ? 1 : 0);
}

// Brings in the loops in stages: the hum at once if the fan turns, the vibration after 1 s and the
// wind after 1.5 s. Here the hum goes up to the full global volume over 1 s, against a quarter of
// it at the junction.
void BathroomDuctFan::enter() {
    Ambient& loops = ambient();
    if (!StickAttached) {
        loops.LoadMotorFan(true, 999);
        loops.currentAmbient = "MotorFan";
    }
    loops.soundManager->tweenVolumeComplex("MotorFan", loops.globalVol, 1);
    // A plain copy for the timed steps, which work from it and from Services and so do not touch
    // the room object.
    const bool stuck = StickAttached;
    gameAfter(VIBE_SECONDS, [stuck](Services& services) {
        services.AmbientObj->LoadDuctVibe(true, 999);
        // Named again after each load, so the current loop stays the hum or the vibration and does
        // not become the wind, which is loaded last.
        services.AmbientObj->currentAmbient = currentLoop(stuck);
    });
    gameAfter(WIND_SECONDS, [stuck](Services& services) {
        services.AmbientObj->LoadWindHowl(true, 999);
        services.AmbientObj->currentAmbient = currentLoop(stuck);
    });
}

void BathroomDuctFan::onBack() {
    if (walk(room::BathroomDuct, Walk::Cross)) sfx().PlaySFX_DuctBangOne();
}

// While the fan turns there are three answers: the armed stick jams it, empty hands get a look-at
// line, and any other armed item is turned down. The stick has to be tested first, as it would
// otherwise fall under the armed items that are refused.
void BathroomDuctFan::FanHandler() {
    if (StickAttached) {
        lookAt(kJammedFanLines);
        return;
    }
    Inventory& inventory = *switcher().InventoryObj;
    if (inventory.isArmed(Item::Stick)) {
        sfx().PlaySFX_FanJam();
        ambient().soundManager->stopSound("MotorFan");
        StickAttached = true;
        if (fan_mc) {
            fan_mc->stop();
            // The fan may be caught at any of its frames; going to frame 0 gives the jammed fan
            // one fixed position.
            fan_mc->setCurrentFrame(0);
        }
        stick->setAlpha(1);
        write("Stick", "Attach");
        inventory.removeItemFromInventory(Item::Stick);
    } else if (!inventory.armed()) {
        lookAt(kTurningFanLines);
    } else {
        say("Putting that item into the rotating fan doesn't seem like a good idea..");
    }
}

// The checks follow the order of the puzzle: a turning fan hides the drive from reach whatever is
// armed, a drive already taken gives no answer, and only then does the claw matter.
void BathroomDuctFan::HardDriveHandler() {
    if (!StickAttached) {
        lookAt(kBehindFanLines);
        return;
    }
    if (HardDrivePickedUp) return;
    Inventory& inventory = *switcher().InventoryObj;
    if (!inventory.isArmed(Item::Claw)) {
        lookAt(kOutOfReachLines);
        return;
    }
    // A full inventory refuses the drive: it stays behind the fan and the claw is kept.
    if (!inventory.AddItemToInventory(Item::HDD)) return;
    sfx().PlaySFX_GearsTwo(2);
    HardDrivePickedUp = true;
    hardDrive->setAlpha(0);
    write("HardDrive", "PickedUp");
    // Comes after the drive has been accepted, so a refusal above returns with the claw still in
    // the player's hands.
    inventory.removeItemFromInventory(Item::Claw);
}

void BathroomDuctFan::DuctHandler() {
    // The counter is the one the fan and the drive also use, so the bang heard here depends on
    // earlier looks at them too.
    ductBang(sfx(), RONum);
    lookAt(kDuctLines);
}

} // namespace vantrel
