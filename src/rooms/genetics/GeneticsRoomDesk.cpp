/*
 * Draws the desk scene from its stored state and answers touches on it. build reads the records
 * into flags and sets the pictures from them, then enter either starts the one-time unlocking of
 * the lid or leaves the scene as stored. A touch passes through dispatch, which keeps its point,
 * to the rows of kTaps and on to a handler. LidUnlocked and LidOpen tie the parts together: they
 * guard rows, choose the lid's outline and decide which lid picture shows. The unlocking is a
 * chain of timed steps, and Animating stays set from its first step to its last.
 */
#include "rooms/genetics/GeneticsRoomDesk.h"

#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"
#include "services/Services.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"geneticsRoomDesk_01", "GeneticsRoomDesk/geneticsRoomDesk_bg.jpg"},
    {"geneticsRoomDesk_02", "GeneticsRoomDesk/GeneticsRoomDesk_Sprite_01.png"},
    {"geneticsRoomDesk_03", "GeneticsRoomDesk/GeneticsRoomDesk_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::GeneticsRoomDesk, kFiles};

constexpr Point kSpin[] = {{485, 371}, {483, 298}, {540, 130}, {599, 94}, {778, 137}, {759, 334}, {741, 385}, {636, 411}};
constexpr Point kTube[] = {{67, 264}, {171, 247}, {208, 270}, {222, 344}, {135, 388}, {72, 364}};
constexpr Point kStone[] = {{150, 391}, {199, 351}, {334, 382}, {333, 398}, {220, 451}, {158, 438}};
// The lid's row starts with this outline, and enter replaces it with the one that fits LidOpen.
constexpr Point kLidClosed[] = {{268, 213}, {372, 229}, {373, 337}, {275, 315}};
constexpr Point kLidOpen[] = {{165, 232}, {270, 215}, {276, 314}, {175, 340}};
// Overlaps the top of kMachine. A touch at (300, 100) lies in both, so PipeHandler says the pipe's
// line and CupOrMachine then adds the machine's.
constexpr Point kPipe[] = {{259, 56}, {316, 0}, {651, 0}, {670, 99}, {526, 43}, {514, 112}, {270, 113}};
constexpr Point kMachine[] = {{229, 120}, {290, 89}, {464, 125}, {451, 297}, {370, 360}, {232, 312}};
// Lies wholly inside kLidClosed, and the lid's row is tested first, so a closed lid takes the
// cup's touches. The open outline ends at x 276, left of the cup's first corner at x 298, which
// leaves the cup free.
constexpr Point kCup[] = {{298, 253}, {314, 234}, {369, 246}, {368, 326}, {315, 315}};

constexpr Hinge kLid{.key = "Lid",
                     .hotspot = "lid",
                     .openCorners = kLidOpen,
                     .closedCorners = kLidClosed,
                     .opens = &SoundFX::PlaySFX_MetalBoxTwo_Open,
                     .closes = &SoundFX::PlaySFX_MetalBoxTwo_Close};

constexpr std::string_view kDoneLine = "I think I'm done with this device....";
constexpr std::string_view kPipeLine = "A large tube connects the two contraptions...";
constexpr std::string_view kMachineLine = "The machine is freezing cold to the touch...";

// The fades are matched to the cue times in kUnlock. The hood starts fading at 2.5 s and is gone
// at 4.5 s, just as the lid opens; the mist starts at 4.5 s and is gone at 7.5 s, when Animating
// is cleared. A change here needs the same change in the cues.
constexpr double kHoodFadeSeconds = 2;
constexpr double kMistFadeSeconds = 3;

} // namespace

// The unlocked wheel housing and the pipe say their line and go on to the cup and the machine below
// them; every other row ends the touch.
const GeneticsRoomDesk::Tap GeneticsRoomDesk::kTaps[] = {
    back(&GeneticsRoomDesk::onBack),
    spot("spin", kSpin, &GeneticsRoomDesk::lidLocked, &GeneticsRoomDesk::toSpinWheel),
    spot("spin", {}, &GeneticsRoomDesk::SpinDoneHandler),
    spot("tube", kTube, &GeneticsRoomDesk::TubeHandler),
    spot("stone", kStone, &GeneticsRoomDesk::StoneHandler),
    spot("lid", kLidClosed, &GeneticsRoomDesk::LidHandler),
    spot("pipe", kPipe, &GeneticsRoomDesk::PipeHandler),
    spot("cup", kCup, &GeneticsRoomDesk::lidOpen, &GeneticsRoomDesk::CupHandler),
    says("machine", kMachine, kMachineLine),
};

// From the arrival that finds the wheel solved (the first step runs on arrival).
const GeneticsRoomDesk::Cue GeneticsRoomDesk::kUnlock[] = {
    {2.5, &GeneticsRoomDesk::DrainRedAnima},
    {4.5, &GeneticsRoomDesk::UnlockLidAnima},
    {7.5, &GeneticsRoomDesk::UnlockDone},
};

GeneticsRoomDesk::GeneticsRoomDesk(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void GeneticsRoomDesk::build() {
    background();
    const RoomRecord wheel = recordOf(room::SpinWheel);
    SpinWheelSolved = wheel.is("Solved", "Yes");
    const RoomRecord desk = record();
    TubePickedUp = desk.is("Tube", "PickedUp");
    StonePickedUp = desk.is("Stone", "PickedUp");
    LidUnlocked = desk.is("LidUnlocked", "yes");
    // Only an unlocked lid can have been opened.
    LidOpen = LidUnlocked && desk.is("Lid", "Open");
    CupPickedUp = desk.is("Cup", "PickedUp");

    // Created before the two lid pictures so that the closed lid is drawn over the cup.
    cup_full = picture("cup_full", 319, 247, CupPickedUp ? 0 : 1);
    lid_on = picture("lid_on", 272, 217);
    lid_off = picture("lid_off", 166, 216);
    slot = picture("slot", 688, 213, wheel.is("TemplateAttached", "Yes") ? 1 : 0);
    tube = picture("tube", 71, 262, TubePickedUp ? 0 : 1);
    stone = picture("stone", 155, 360, StonePickedUp ? 0 : 1);
    red_machine_hood = picture("red_hood", 592, 204, 0);
    mist = picture("smoke", 0, 207, 0);
    showLid();
}

// A wheel solved before anything on the desk was touched unlocks the lid too.
void GeneticsRoomDesk::enter() {
    // StartUnlock stores LidUnlocked, so later arrivals skip this branch and the sequence plays
    // once.
    if (SpinWheelSolved && !LidUnlocked) {
        StartUnlock();
        runTimeline(kUnlock);
    }
    // Has to follow the unlocking above: StartUnlock sets LidOpen, and the outline must already be
    // the open one when touches are answered again.
    hotspots().reshape(kLid.hotspot, kLid.corners(LidOpen));
}

void GeneticsRoomDesk::dispatch(const Touch& touch, const DisplayObject* target) {
    // Handlers take no arguments, so the point is kept before the table runs; CupOrMachine needs
    // it to test the areas underneath.
    mTouch = {touch.globalX(), touch.globalY()};
    RoomOf::dispatch(touch, target);
}

void GeneticsRoomDesk::showLid() {
    lid_on->setAlpha(LidOpen ? 0 : 1);
    lid_off->setAlpha(LidOpen ? 1 : 0);
}

void GeneticsRoomDesk::onBack() {
    leaveTo(room::GeneticsRoom);
}

void GeneticsRoomDesk::toSpinWheel() { walk(room::SpinWheel, Walk::Cross); }

void GeneticsRoomDesk::SpinDoneHandler() {
    say(kDoneLine);
    CupOrMachine();
}

void GeneticsRoomDesk::PipeHandler() {
    say(kPipeLine);
    CupOrMachine();
}

void GeneticsRoomDesk::CupOrMachine() {
    // This direct hit test bypasses the guard on the cup's row, so LidOpen is checked again here.
    // With the lid closed, a touch on the cup's area can still count as one on the machine.
    if (LidOpen && hotspots().hit("cup", mTouch.x, mTouch.y)) CupHandler();
    else if (hotspots().hit("machine", mTouch.x, mTouch.y)) say(kMachineLine);
}

// A taken item's place stays and does nothing.
void GeneticsRoomDesk::StoneHandler() {
    if (StonePickedUp) return;
    StonePickedUp = takeItem(Item::StoneTwo, *stone, "Stone");
}

void GeneticsRoomDesk::TubeHandler() {
    if (TubePickedUp) return;
    TubePickedUp = takeItem(Item::CoffeePot, *tube, "Tube");
}

void GeneticsRoomDesk::LidHandler() {
    if (!LidUnlocked) {
        say("The surface machine is freezing cold and covered in frost.");
        return;
    }
    // showLid draws from LidOpen, so it must come after swing has worked on that flag.
    swing(LidOpen, kLid);
    showLid();
}

void GeneticsRoomDesk::CupHandler() {
    if (CupPickedUp) {
        say("There's nothing but frost in the machine.");
        return;
    }
    Inventory& inventory = *switcher().InventoryObj;
    // The cup leaves the machine only while Item::Handler is armed; otherwise nothing changes and
    // the player can try again.
    if (!inventory.isArmed(Item::Handler)) {
        say("The cup is freezing cold; I can't touch it.");
        return;
    }
    CupPickedUp = true;
    inventory.ChangeInventoryItem(Item::HandlerCup, Item::Handler);
    cup_full->setAlpha(0);
    write("Cup", "PickedUp");
    // A song starts only if none is current. The delayed call gets its Services as an argument and
    // captures nothing, so it does not depend on this room still existing.
    if (!music().currentSong)
        gameAfter(MUSIC_DELAY_SECONDS, [](Services& services) { services.MusicObj->LoadDravickTwo(true, 1); });
}

// The record says unlocked and open at once; the lid is seen opening at 4.5 s.
void GeneticsRoomDesk::StartUnlock() {
    sfx().PlaySFX_CosmicWaffle();
    // Both keys are stored before the animation starts, so leaving halfway brings the player back
    // to an open lid. The value is lower-case "yes" because build compares with exactly that.
    write({{"LidUnlocked", "yes"}, {"Lid", "Open"}});
    LidUnlocked = true;
    Animating = true;
    LidOpen = true;
    red_machine_hood->setAlpha(1);
}

void GeneticsRoomDesk::DrainRedAnima() {
    sfx().PlaySFX_Machine();
    tween(red_machine_hood, kHoodFadeSeconds, Transitions::EASE_IN)->fadeTo(0);
}

void GeneticsRoomDesk::UnlockLidAnima() {
    sfx().PlaySFX_AirRelease();
    sfx().PlaySFX_MetalBoxTwo_Open();
    sfx().PlaySFX_AirLeak();
    mist->setAlpha(1);
    // LidOpen has been true since StartUnlock, but the pictures still showed the closed lid; this
    // call brings them into line.
    showLid();
    tween(mist, kMistFadeSeconds, Transitions::EASE_IN)->fadeTo(0);
    if (!music().currentSong)
        gameAfter(MUSIC_DELAY_SECONDS, [](Services& services) { services.MusicObj->LoadXFiles(true, 3); });
}

// Last cue of kUnlock. Without it Animating would stay set after the sequence.
void GeneticsRoomDesk::UnlockDone() { Animating = false; }

} // namespace vantrel
