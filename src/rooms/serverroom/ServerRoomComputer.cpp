/*
 * Shows the computer tower close up: its lid, the core that holds a cube, the screen, the eye and
 * a post-it. build() works out from the records which cube is in place and whether a repair has
 * just been finished on the computer's screen; if so it records the result at once, and enter()
 * plays the hot lid sequence that ends by opening the lid. LidHandler() and CoreHandler() change
 * the flags, pictures and records that the server room reads for its own small view of the tower.
 * The post-it is an overlay that takes over the touches while it is open.
 */
#include "rooms/serverroom/ServerRoomComputer.h"

#include <utility>

#include "engine/animation/AnimationGroup.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/Inventory.h"
#include "services/Services.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"serverRoomComputer_01", "ServerRoomComputer/serverRoomComputer_bg.jpg"},
    {"serverRoomComputer_02", "ServerRoomComputer/ServerRoomComputer_Sprite_01.png"},
    {"serverRoomComputer_03", "ServerRoomComputer/ServerRoomComputer_Sprite_01.xml"},
    {"serverRoomComputer_04", "ServerRoomComputer/PostIt_Sprite.png"},
    {"serverRoomComputer_05", "ServerRoomComputer/PostIt_Sprite.xml"},
};
constexpr RoomSpec kSpec{room::ServerRoomComputer, kFiles};

constexpr Placed kCore{"core_on", 64, 99};
constexpr Placed kCube{"cube_damage", 142, 157};
// Shown through the same picture as kCube, by swapping the texture, so both cubes sit at the same
// place.
constexpr std::string_view kCubeClean = "cube_clean";
constexpr Placed kLidOn{"lid_on", 56, 93};
constexpr Placed kLidOff{"lid_off", 5, 244};
constexpr Placed kScreen{"screen", 537, 87};
constexpr Placed kEye{"eye", 340, 332};
// Same place as kLidOn and created after it, so fading it in makes the closed lid seem to glow.
constexpr Placed kLidHot{"lid_on_hot", 56, 93};

constexpr Point kScreenSpot[] = {{510, 64}, {656, 58}, {738, 136}, {741, 264}, {514, 264}};
constexpr Point kLidClosed[] = {{61, 95}, {228, 88}, {223, 248}, {53, 250}};
constexpr Point kLidOpenSpot[] = {{4, 382}, {53, 243}, {225, 242}, {195, 385}};
// Lies almost wholly within the closed lid's spot. The core's row needs the lid open, so with the
// lid closed a touch here goes on down to the lid's row.
constexpr Point kCoreSpot[] = {{76, 104}, {217, 104}, {217, 231}, {70, 232}};
constexpr Point kEyeSpot[] = {{282, 268}, {470, 264}, {467, 453}, {278, 449}};
// The eye and the book lie inside this outline, which is why the tower's rows come last in kTaps;
// higher up they would take those touches.
constexpr Point kTower[] = {{23, 341}, {35, 6}, {647, 10}, {751, 283}, {543, 506}, {94, 506}};
constexpr Point kBook[] = {{366, 94}, {461, 93}, {455, 182}, {368, 181}};
constexpr Point kOpenLetter[] = {{201, 26}, {639, 19}, {599, 485}, {150, 464}};

// ServerRoom::build() reads the same key, "Lid" with "Open", to draw the lid on or off, so the two
// must agree.
constexpr Hinge kLid{.key = "Lid", .hotspot = "lid", .openCorners = kLidOpenSpot, .closedCorners = kLidClosed,
                     .opens = &SoundFX::PlaySFX_DrawSlideOpen, .closes = &SoundFX::PlaySFX_DrawSlideClosed};

constexpr std::string_view kPostIt[] = {"postitnote_page_00"};
constexpr OverlaySpec kLetter{.pages = kPostIt,
                              .openKey = "Letter",
                              .noteLeft = "onetime_caesar",
                              .sound = &SoundFX::PlaySFX_PageTurn};

// Both the length of each fade and the gap between the cues in kRepair, which fall at 2, 5 and 8
// s. Each fade therefore ends just as the next cue starts.
constexpr double HOT_LID_SECONDS = 3;

constexpr LookLines kEyeUnpowered = {"A thick glass orb sits half encased in thick plastic.",
                                     "I think I can see intricate electronic components through the glass.",
                                     "The glass orb could be used to lens lightwaves..."};
constexpr LookLines kEyePowered = {"I think this is an advanced type of camera....",
                                   "The gaze of the machine is pointed at the table in the center of the room.",
                                   "The red dot stares impassively our from the computer tower."};
constexpr LookLines kTowerUnpowered = {"Three very tall computer towers.",
                                       "The computer towers are silent... the machine doesn't appear to be on.",
                                       "I wonder what all this processing power is used for..."};
constexpr LookLines kOffScreen = {"The screen is currently blank.",
                                  "Hmm... no happens when I try to turn the machine on...",
                                  "Looks like there still isn't any electricty reaching the computer."};
constexpr LookLines kCorePowered = {
    "The inside of the chamber glows.",
    "There is a rectangular space in the center where the machinery and instruments seem to focus...",
    "There are powerful magnets, pumps, hoses and wiring weaving and interlocking inside the chamber."};
constexpr std::string_view kCoreUnpowered =
    "There is a recessed chamber with all types of machinary and compoents inside.";

} // namespace

// The open core is tested before the back button; while the post-it is shown only the back button
// (which puts it away) and the post-it itself answer.
const ServerRoomComputer::Tap ServerRoomComputer::kTaps[] = {
    back(&ServerRoomComputer::closeLetter, &ServerRoomComputer::letterOpen),
    says("openLetter", {}, "'...at One-Time Caesar too was an Enigma...'", &ServerRoomComputer::letterOpen),
    stopIf(&ServerRoomComputer::letterOpen),
    spot("core", kCoreSpot, &ServerRoomComputer::lidIsOpen, &ServerRoomComputer::CoreHandler),
    back(&ServerRoomComputer::onBack),
    spot("screen", kScreenSpot, &ServerRoomComputer::powered, &ServerRoomComputer::toScreen),
    look("screen", {}, kOffScreen),
    spot("lid", kLidClosed, &ServerRoomComputer::LidHandler),
    look("eye", kEyeSpot, kEyePowered, &ServerRoomComputer::powered),
    look("eye", {}, kEyeUnpowered),
    spot("book", kBook, &ServerRoomComputer::openLetter),
    says("tower", kTower, "The three monolithic machines hum with a quiet confidence", &ServerRoomComputer::powered),
    look("tower", {}, kTowerUnpowered),
};

// From the entry that completes the repair: 2 s, 3 s of glow, 3 s of cooling, then the lid opens.
const ServerRoomComputer::Cue ServerRoomComputer::kRepair[] = {
    {2, &ServerRoomComputer::AnimateHotLidIn},
    {2 + HOT_LID_SECONDS, &ServerRoomComputer::AnimateHotLidOut},
    {2 + 2 * HOT_LID_SECONDS, &ServerRoomComputer::FinishHotLidTween},
};

ServerRoomComputer::ServerRoomComputer(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services), letter(*this, kLetter) {}

// The flags come first, then the pictures drawn from them, and the finished repair last, since it
// changes both. Only the lid's state is left as recorded: the sequence opens it at the end.
void ServerRoomComputer::build() {
    background();
    ComputerOn = recordOf(room::ElectricBox).is("Solved", "Yes");
    const RoomRecord own = record();
    VerezRepaired = own.is("VerezRepaired", "Yes");
    CubeDamageAttached = own.is("CubeDamage", "Attached");
    // The damaged cube wins, so at most one of the two flags is true and CoreHandler() can test
    // them in turn.
    CubeAttached = !CubeDamageAttached && own.is("Cube", "Attached");
    LidOpen = own.is("Lid", "Open");
    // The music cue needs the record: a first entry without one plays nothing.
    mMusicCue = own.exists() && !own.is("FirstTime", "Yes") && !music().currentSong;
    if (mMusicCue) write("FirstTime", "Yes");

    const double power = ComputerOn ? 1 : 0;
    core = picture(kCore, power);
    cube = picture(kCube, CubeDamageAttached || CubeAttached ? 1 : 0);
    // Until now the picture has the damaged texture; after a repair it is the clean one, even
    // while the cube is out and the picture hidden.
    if (VerezRepaired) show(*cube, std::string(kCubeClean));
    lid_on = picture(kLidOn, LidOpen ? 0 : 1);
    lid_off = picture(kLidOff, LidOpen ? 1 : 0);
    screen = picture(kScreen, power);
    eye = picture(kEye, power);
    lid_hot = picture(kLidHot, 0);

    // The first entry after the computer's screen repaired the cube: the clean cube, recorded at once.
    if (!VerezRepaired && recordOf(room::ServerRoomPal).is("VerezRepaired", "Yes")) {
        // "VerezRepaired" in this room's own record makes the branch run once. "Gone" is not
        // "Attached", so a later build finds only the clean cube in the core. Since all three keys
        // are written before the sequence plays, leaving early loses only the animation and the
        // lid's opening.
        mRepairCompleted = true;
        show(*cube, std::string(kCubeClean));
        Animating = true;
        CubeAttached = true;
        CubeDamageAttached = false;
        VerezRepaired = true;
        write({{"VerezRepaired", "Yes"}, {"CubeDamage", "Gone"}, {"Cube", "Attached"}});
        sfx().PlaySFX_MicrowaveFan();
    }
}

void ServerRoomComputer::enter() {
    // kTaps gives the lid its closed spot, so only an open one has to be moved.
    if (LidOpen) hotspots().reshape(kLid.hotspot, kLidOpenSpot);
    letter.restore();
    // A post-it that was left open comes back without openLetter() being called, so its spot has
    // to be added here.
    if (letter.isOpen()) letterShown();
    // The delayed call uses the Services it is handed and nothing of this room.
    if (mMusicCue)
        gameAfter(MUSIC_DELAY_SECONDS, [](Services& services) { services.MusicObj->LoadSoulSearch(true, 3); });
    if (mRepairCompleted) runTimeline(kRepair);
    ambient().LoadDread(true, 999);
}

void ServerRoomComputer::onBack() {
    leaveTo(room::ServerRoom);
}

void ServerRoomComputer::toScreen() { walk(room::ServerRoomPal, Walk::Cross); }

// The lid opens and closes with or without power; open, it lies aside and the core can be reached.
void ServerRoomComputer::LidHandler() {
    // The pictures follow LidOpen as swing() leaves it, and one of the two is always hidden.
    swing(LidOpen, kLid);
    lid_on->setAlpha(LidOpen ? 0 : 1);
    lid_off->setAlpha(LidOpen ? 1 : 0);
}

// The core gives back the cube it holds, else takes the armed cube, else is looked at. Another armed
// item stays armed.
void ServerRoomComputer::CoreHandler() {
    // A cube in the core is dealt with before the inventory is looked at, and both branches return
    // even if takeItem() fails. So one touch never swaps cubes: taking one out and putting another
    // in needs two touches.
    if (CubeDamageAttached) {
        // The flag is cleared only if the item was really taken; otherwise the core still counts
        // as full.
        if (takeItem(Item::CubeDamage, *cube, "CubeDamage")) CubeDamageAttached = false;
        return;
    }
    if (CubeAttached) {
        if (takeItem(Item::Cube, *cube, "Cube")) CubeAttached = false;
        return;
    }
    Inventory& inventory = *switcher().InventoryObj;
    if (inventory.isArmed(Item::CubeDamage)) {
        sfx().PlaySFX_ItemPlace();
        sfx().PlaySFX_Thump();
        CubeDamageAttached = true;
        // The texture is set each time, since the picture may still have the clean cube from
        // before.
        show(*cube, std::string(kCube.texture));
        cube->setAlpha(1);
        // The placing is recorded before the item leaves the inventory, as it is for the clean
        // cube below.
        write("CubeDamage", "Attached");
        inventory.removeItemFromInventory(Item::CubeDamage);
        return;
    }
    if (inventory.isArmed(Item::Cube)) {
        CubeAttached = true;
        show(*cube, std::string(kCubeClean));
        cube->setAlpha(1);
        write("Cube", "Attached");
        inventory.removeItemFromInventory(Item::Cube);
        return;
    }
    if (ComputerOn) lookAt(kCorePowered);
    else say(kCoreUnpowered);
}

// ---- the post-it -----------------------------------------------------------------------------------

void ServerRoomComputer::openLetter() {
    // The callback runs when the opening is finished, so a touch during the opening finds no
    // post-it spot yet.
    letter.open([this] { letterShown(); });
}

// Its own spot answers once it is fully shown.
void ServerRoomComputer::letterShown() { hotspots().add("openLetter", kOpenLetter, this); }

void ServerRoomComputer::closeLetter() {
    // Any line still being read out is hidden with the post-it. Its spot goes too: the row in
    // kTaps has no corners of its own, and letterShown() adds the spot afresh each time.
    if (auto& readOut = switcher().ReadOutObj) readOut->HideReadOut();
    hotspots().remove("openLetter");
    letter.close();
}

// ---- the end of the repair -------------------------------------------------------------------------

void ServerRoomComputer::AnimateHotLidIn() {
    sfx().PlaySFX_MicrowaveFan();
    sfx().PlaySFX_Ohm();
    tween(lid_hot, HOT_LID_SECONDS, Transitions::EASE_OUT)->fadeTo(1);
}

void ServerRoomComputer::AnimateHotLidOut() {
    // The first fade is dropped and the alpha set to 1, so that cooling starts from the full glow
    // even if the last step of that fade had not run.
    animations().removeTweens(lid_hot);
    lid_hot->setAlpha(1);
    sfx().PlaySFX_OhmTwo();
    tween(lid_hot, HOT_LID_SECONDS, Transitions::EASE_IN)->fadeTo(0);
}

// The lid was closed for the repair: it opens on the clean cube as a touch would open it.
void ServerRoomComputer::FinishHotLidTween() {
    // The glow is cleared before the lid moves, or it would stay over the open core. LidHandler()
    // toggles, so it opens the lid only because the lid is closed at this point; it also records
    // the new state and moves the spot through swing().
    animations().removeTweens(lid_hot);
    lid_hot->setAlpha(0);
    sfx().PlaySFX_OvenDing();
    Animating = false;
    LidHandler();
}

} // namespace vantrel
