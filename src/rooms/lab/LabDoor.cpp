/*
 * Runs the barred door from two saved flags, Melted and DoorOpen. build() turns them into picture
 * alphas, so a later visit starts in the state the last one reached. The tap table chooses the
 * bar's handler by the first flag, and the full pot starts kMelt, whose cues fade the pictures
 * until MeltDone releases Animating. Both the bar's outline and the rest of the door end in
 * OpenDoor, which hides the pictures and saves the opening.
 */
#include "rooms/lab/LabDoor.h"

#include <string_view>

#include "engine/display/Image.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"
#include "screens/inventory/ItemTable.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"labDoor_01", "LabDoor/labDoor_bg.jpg"},
    {"labDoor_02", "LabDoor/LabDoor_Sprite_01.png"},
    {"labDoor_03", "LabDoor/LabDoor_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::LabDoor, kFiles};

constexpr Point kDoor[] = {{221, 0}, {655, 0}, {655, 512}, {222, 512}};
constexpr Point kLock[] = {{53, 191}, {439, 189}, {518, 267}, {500, 405}, {418, 419}, {48, 389}};

constexpr LookLines kBarLines = {"A thick bar locks the door in place.",
                                 "The bar is several inches thick, there's no way I can force it open.",
                                 "If I could remove or cut the bar, then door would open."};
constexpr std::string_view kWasteAte = "The waste 'ate' through the metal...";
constexpr std::string_view kWontBudge = "The door won't budge...";

constexpr Placed kDoorClosed{"door_closed", 164, 0};
constexpr Placed kGoo{"goo", 194, 256};
constexpr Placed kBurn{"burn", 175, 0};
constexpr Placed kSmoke{"smoke", 100, 0};

constexpr double kSmokeSeconds = 1.5;
constexpr double kBurnSeconds = 2.5;

} // namespace

// barIntact and barBurnt are opposites, so one of the two "lock" rows holds at a time; the outline
// is given once, in the first of them.
const LabDoor::Tap LabDoor::kTaps[] = {
    back(&LabDoor::onBack),
    // The bar is tested before the door it lies on.
    spot("lock", kLock, &LabDoor::barIntact, &LabDoor::LockHandler),
    spot("lock", {}, &LabDoor::barBurnt, &LabDoor::BurntBarHandler),
    spot("door", kDoor, &LabDoor::DoorHandler),
};

// The cue times rest on the fade lengths: smoke rises from 1 to 2.5 s, the burn from 2.5 to 5 s,
// and the smoke falls from 5 to 6.5 s, when MeltDone runs. Changing kSmokeSeconds or kBurnSeconds
// means moving the cues too.
const LabDoor::Cue LabDoor::kMelt[] = {
    {1, &LabDoor::FadeInSmoke},
    {2.5, &LabDoor::FadeInMelt},
    {5, &LabDoor::FadeOutSmoke},
    {6.5, &LabDoor::MeltDone},
};

LabDoor::LabDoor(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void LabDoor::build() {
    background();
    const RoomRecord own = record();
    Melted = own.is("Melted", "Yes");
    DoorOpen = own.is("Door", "Open");
    door_closed = picture(kDoorClosed, DoorOpen ? 0 : 1);
    goo = picture(kGoo, 0);
    // The burnt bar belongs to the time between melting and opening; once the door is open it goes
    // with the closed door's picture.
    melted = picture(kBurn, Melted && !DoorOpen ? 1 : 0);
    smoke = picture(kSmoke, 0);
}

void LabDoor::onBack() {
    leaveTo(room::Lab);
}

// The intact bar: the full pot burns through it; anything else reads the next look-at line.
void LabDoor::LockHandler() {
    Inventory& inventory = *switcher().InventoryObj;
    if (!inventory.isArmed(Item::CoffeePotFull)) {
        lookAt(kBarLines);
        return;
    }
    sfx().PlaySFX_SlimePlop();
    sfx().PlaySFX_ItemPlace();
    sfx().PlaySFX_Sizzle();
    write("Melted", "Yes");
    // From here barBurnt holds, so the bar's next touch goes to BurntBarHandler.
    Melted = true;
    Animating = true;
    goo->setAlpha(1);
    runTimeline(kMelt);
    inventory.removeItemFromInventory(Item::CoffeePotFull);
}

void LabDoor::FadeInSmoke() { linearTween(smoke, kSmokeSeconds, "alpha", 1); }

void LabDoor::FadeInMelt() {
    sfx().PlaySFX_Sizzle();
    linearTween(melted, kBurnSeconds, "alpha", 1);
}

void LabDoor::FadeOutSmoke() {
    goo->setAlpha(0);
    linearTween(smoke, kSmokeSeconds, "alpha", 0);
}

void LabDoor::MeltDone() { Animating = false; }

// The burnt bar: over the door it opens the door, then leads into the deep lab behind a black fade;
// left of the door it is only looked at.
void LabDoor::BurntBarHandler() {
    const Point at = touchPoint();
    // The bar sticks out to the left of the door, whose outline starts at x 221. A touch at (100,
    // 300) lies on the bar alone and reads the line; one at (300, 300) lies on both and works the
    // door.
    if (!hotspots().hit("door", at.x, at.y)) {
        say(kWasteAte);
    } else if (!DoorOpen) {
        sfx().PlaySFX_HeavyStoneDrag();
        sfx().PlaySFX_SuccessLow();
        OpenDoor();
    } else {
        walk(room::DeepLab, Walk::Black);
    }
}

void LabDoor::DoorHandler() {
    if (!Melted) {
        sfx().PlaySFX_LockedDoor();
        say(kWontBudge);
    } else if (!DoorOpen) {
        sfx().PlaySFX_SuccessLow();
        sfx().PlaySFX_StoneDrag();
        OpenDoor();
    } else {
        walk(room::DeepLab, Walk::Cross);
    }
}

// Both callers get here with Melted true: DoorHandler tests it, and BurntBarHandler sits behind
// barBurnt.
void LabDoor::OpenDoor() {
    DoorOpen = true;
    door_closed->setAlpha(0);
    goo->setAlpha(0);
    melted->setAlpha(0);
    write("Door", "Open");
}

} // namespace vantrel
