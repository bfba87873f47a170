/*
 * Runs a desk scene whose state is a handful of bools that mirror the room's record. build() reads
 * the record into them and makes the pictures; enter() then fits the hotspots to that state, so it
 * depends on build() having run. From there a touch goes down kTaps to a handler, which changes
 * its bool and the record and, where several pictures depend on the bool, calls showDesk() to work
 * out the view afresh. The two drawers share one lock, and the controller's record entry is what
 * the robot computer's installer later checks.
 */
#include "rooms/spiderrobot/OfficeProgrammer.h"

#include <utility>

#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/Inventory.h"
#include "services/sound/Ambient.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"officeProgrammer_01", "OfficeProgrammer/officeProgrammer_bg.jpg"},
    {"officeProgrammer_02", "OfficeProgrammer/OfficeProgrammer_Sprite_01.png"},
    {"officeProgrammer_03", "OfficeProgrammer/OfficeProgrammer_Sprite_01.xml"},
    {"officeProgrammer_04", "OfficeProgrammer/GreekSheet_Sprite_01.png"},
    {"officeProgrammer_05", "OfficeProgrammer/GreekSheet_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::OfficeProgrammer, kFiles};

constexpr Point kComputer[] = {{135, 37}, {308, 40}, {316, 160}, {284, 220}, {155, 206}, {144, 151}};
constexpr Point kDrawerUpperClosed[] = {{463, 270}, {685, 299}, {703, 304}, {668, 455}, {461, 401}};
// With the upper drawer open, its outline covers much of the closed lower drawer's: (550, 480)
// lies in both. The upper drawer's row comes first in kTaps, so it gets that touch, and it has to
// be shut before the lower one can be reached there.
constexpr Point kDrawerUpperOpen[] = {{403, 393}, {658, 466}, {646, 512}, {392, 512}};
constexpr Point kDrawerLowerClosed[] = {{458, 408}, {658, 467}, {655, 512}, {456, 512}};
constexpr Point kDrawerLowerOpen[] = {{422, 512}, {475, 412}, {657, 454}, {649, 512}};
constexpr Point kLidClosed[] = {{352, 218}, {365, 178}, {433, 154}, {510, 188}, {505, 225}, {435, 263}};
constexpr Point kLidOpen[] = {{406, 117}, {421, 108}, {451, 113}, {512, 136}, {517, 204}, {499, 228}, {421, 195}};
constexpr Point kTank[] = {{526, 85}, {553, 63}, {771, 124}, {736, 262}, {518, 224}};
constexpr Point kChair[] = {{10, 207},  {39, 148},  {128, 263}, {204, 258}, {208, 303},
                            {257, 300}, {270, 386}, {193, 445}, {98, 401}};
constexpr Point kDesktop[] = {{331, 382}, {358, 347}, {445, 369}, {434, 508}, {338, 498}};
constexpr Point kBook[] = {{317, 19}, {422, 17}, {431, 108}, {327, 111}};
constexpr Point kController[] = {{362, 218}, {426, 193}, {498, 224}, {435, 257}};
constexpr Point kBox[] = {{465, 372}, {505, 340}, {599, 341}, {622, 360}, {643, 445}, {623, 455}, {465, 414}};
constexpr Point kCube[] = {{511, 415}, {511, 399}, {537, 362}, {609, 385}, {600, 428}, {524, 429}};

// The hotspot name must match a row in kTaps, since reshape() is given the outline under that
// name, and the key must match the one build() reads back from the record.
constexpr Hinge kUpperDrawer{.key = "UpperDrawer", .hotspot = "drawer_upper", .openCorners = kDrawerUpperOpen,
                             .closedCorners = kDrawerUpperClosed, .opens = &SoundFX::PlaySFX_DrawerOpen,
                             .closes = &SoundFX::PlaySFX_DrawerClose};
constexpr Hinge kLowerDrawer{.key = "LowerDrawer", .hotspot = "drawer_lower", .openCorners = kDrawerLowerOpen,
                             .closedCorners = kDrawerLowerClosed, .opens = &SoundFX::PlaySFX_DrawerOpen,
                             .closes = &SoundFX::PlaySFX_DrawerClose};
// The box has one outline, open or closed.
constexpr Hinge kBoxHinge{.key = "Box", .hotspot = "box", .openCorners = kBox, .closedCorners = kBox,
                          .opens = &SoundFX::PlaySFX_Thump, .closes = &SoundFX::PlaySFX_Thump};
constexpr Hinge kLid{.key = "Lid", .hotspot = "lid", .openCorners = kLidOpen, .closedCorners = kLidClosed,
                     .opens = &SoundFX::PlaySFX_BoxOpen, .closes = &SoundFX::PlaySFX_BoxClose};

constexpr LookLines kDrawerLines = {"The drawers are locked.",
                                    "There is a hole for small key on the upper right front corner.",
                                    "The drawers are made of painted steel."};
constexpr LookLines kTankLines = {
    "The tank contains several species of insect and arachnid.",
    "Err.. I wonder if any of the spiders in that tank are poisonous...",
    "Despite being different species, the creatures in the tank seem to get along just fine."};
constexpr LookLines kChairLines = {"A ergonomic chair.", "Looks like a comfortable chair.",
                                   "Maybe I'll have an oppertunity to sit down later."};
constexpr std::string_view kSlotLine = "The device has a rectangular grove in the top with several electical contacts.";

constexpr std::string_view kLetterPages[] = {"greek_sheet_page_00"};
constexpr OverlaySpec kLetterSpec{
    .pages = kLetterPages,
    .openKey = "Letter",
    .noteLeft = "greekchart",
    .sound = &SoundFX::PlaySFX_PageTurn,
};

} // namespace

// While the letter is open only the back arrow answers, and it closes the letter. The slot lies
// inside the open lid's outline and answers only where the lid's does not; the cube lies inside the
// box, which answers only with the upper drawer open.
const OfficeProgrammer::Tap OfficeProgrammer::kTaps[] = {
    back(&OfficeProgrammer::closeLetter, &OfficeProgrammer::letterOpen),
    stopIf(&OfficeProgrammer::letterOpen),
    back(&OfficeProgrammer::onBack),
    spot("computer", kComputer, &OfficeProgrammer::ComputerHandler),
    spot("drawer_upper", kDrawerUpperClosed, &OfficeProgrammer::UpperDrawerHandler),
    spot("drawer_lower", kDrawerLowerClosed, &OfficeProgrammer::LowerDrawerHandler),
    spot("lid", kLidClosed, &OfficeProgrammer::LidHandler),
    look("tank", kTank, kTankLines),
    look("chair", kChair, kChairLines),
    says("desktop", kDesktop, "A standard desktop computer."),
    spot("book", kBook, &OfficeProgrammer::openLetter),
    spot("controller", kController, &OfficeProgrammer::ControllerHandler),
    spot("cube", kCube, &OfficeProgrammer::cubeThere, &OfficeProgrammer::CubeHandler),
    spot("box", kBox, &OfficeProgrammer::BoxHandler),
};

OfficeProgrammer::OfficeProgrammer(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services), letter(*this, kLetterSpec) {}

// Apart from the screen, the pictures that depend on the state get their visibility from
// showDesk() in enter(), not here.
void OfficeProgrammer::build() {
    background();
    const RoomRecord own = record();
    DrawerUnlocked = own.is("DrawerUnlocked", "Yes");
    ControllerAttached = own.is("Controller", "Attached");
    CubePickedUp = own.is("Cube", "PickedUp");
    BoxOpen = own.is("Box", "Open");
    LidOpen = own.is("Lid", "Open");
    DrawerLowerOpen = own.is("LowerDrawer", "Open");
    DrawerUpperOpen = own.is("UpperDrawer", "Open");
    ComputerOn = own.is("ComputerOn", "Yes");

    drawer_lower = picture("drawer_lower", 422, 404);
    drawer_upper = picture("drawer_upper", 394, 274);
    cube = picture("cube", 524, 375);
    box_closed = picture("box_closed", 463, 345);
    lid_off = picture("lid_off", 413, 119);
    controller = picture("controller", 401, 205);
    lid_on = picture("lid_on", 366, 170);
    // Starts at alpha 0 so that TurnComputer() can fade it in. A computer that was booted earlier
    // skips the fade and gets the final texture at full alpha.
    screen = picture("screen_start", 150, 56, 0);
    if (ComputerOn) {
        show(*screen, "screen_on");
        screen->setAlpha(1);
    }
}

void OfficeProgrammer::enter() {
    // kTaps lists the closed outlines, so a drawer or lid recorded as open needs its open outline
    // put in place on entry. The box is left out because its two outlines are the same.
    for (auto [hinge, open] : {std::pair{&kUpperDrawer, DrawerUpperOpen}, std::pair{&kLowerDrawer, DrawerLowerOpen},
                               std::pair{&kLid, LidOpen}})
        hotspots().reshape(hinge->hotspot, hinge->corners(open));
    showDesk();
    letter.restore();
    ambient().LoadDread(true, 999);
}

// Works from the bools alone, so it can be called after a change to one of them without knowing
// which. Shutting the upper drawer on an open box hides the cube but leaves BoxOpen true; opening
// the drawer again brings the cube back without a touch on the box.
void OfficeProgrammer::showDesk() {
    const auto shown = [](Image& picture, bool visible) { picture.setAlpha(visible ? 1 : 0); };
    shown(*drawer_lower, DrawerLowerOpen);
    shown(*drawer_upper, DrawerUpperOpen);
    shown(*box_closed, DrawerUpperOpen && !BoxOpen);
    shown(*cube, DrawerUpperOpen && BoxOpen && !CubePickedUp);
    shown(*lid_off, LidOpen);
    shown(*lid_on, !LidOpen);
    shown(*controller, LidOpen && ControllerAttached);
    // Depends on the lid and not on ControllerAttached, because the empty slot must take touches
    // too, for its look-at line and for placing the controller.
    hotspots().setEnabled("controller", LidOpen);
    hotspots().setEnabled("box", DrawerUpperOpen);
    // Whether the box is open and the cube still there is tested by cubeThere() at the touch, so
    // taking the cube needs no new call to showDesk().
    hotspots().setEnabled("cube", DrawerUpperOpen);
}

void OfficeProgrammer::onBack() {
    leaveTo(room::Office);
}

void OfficeProgrammer::closeLetter() {
    // The read-out may not exist, hence the test before hiding it.
    if (auto& readOut = switcher().ReadOutObj) readOut->HideReadOut();
    letter.close();
}

// ---- the computer ----------------------------------------------------------------------------------

void OfficeProgrammer::ComputerHandler() {
    if (ComputerOn) {
        walk(room::OfficeSplatComputer, Walk::Cross);
        return;
    }
    TurnComputer();
}

// The record and ComputerOn are set when the fade starts, not when it ends, so a fade that is cut
// short still leaves a booted computer for the next visit. Animating stays true until
// CompleteTurnComputer() clears it.
void OfficeProgrammer::TurnComputer() {
    sfx().PlaySFX_BootUp();
    write("ComputerOn", "Yes");
    Animating = true;
    ComputerOn = true;
    auto fade = tween(screen, BOOT_SECONDS, "easeOut");
    fade->fadeTo(1);
    fade->setOnComplete([this] { CompleteTurnComputer(); });
}

void OfficeProgrammer::CompleteTurnComputer() {
    Animating = false;
    // The same texture that build() gives a booted computer, so both ways end in the same view.
    show(*screen, "screen_on");
    sfx().PlaySFX_Click();
    sfx().PlaySFX_ComputerBeepsTwo();
}

// ---- the drawers -----------------------------------------------------------------------------------

bool OfficeProgrammer::unlockWithKey(bool& open, const Hinge& hinge) {
    Inventory& inventory = *switcher().InventoryObj;
    if (!inventory.isArmed(Item::SmallKey)) {
        sfx().PlaySFX_LockedDoor();
        lookAt(kDrawerLines);
        return false;
    }
    // Compares addresses, so the caller must pass kLowerDrawer itself; a copy with equal values
    // would not match.
    if (&hinge == &kLowerDrawer) sfx().PlaySFX_UnlockTwo();
    sfx().PlaySFX_ItemPlace();
    sfx().PlaySFX_DrawerOpen();
    // A reference to the caller's DrawerUpperOpen or DrawerLowerOpen, so the room's state is right
    // before the caller runs showDesk().
    open = true;
    DrawerUnlocked = true;
    hotspots().reshape(hinge.hotspot, hinge.openCorners);
    // The lock is recorded along with the drawer. Without "DrawerUnlocked" the next visit would
    // ask again for the key that is taken from the inventory just below.
    write({{std::string(hinge.key), std::string(hinge.openValue)}, {"DrawerUnlocked", "Yes"}});
    inventory.removeItemFromInventory(Item::SmallKey);
    return true;
}

void OfficeProgrammer::UpperDrawerHandler() {
    // The unlocking touch also opens the drawer, so swing() is kept for later touches. A refused
    // touch returns early because nothing in the view has changed.
    if (DrawerUnlocked) swing(DrawerUpperOpen, kUpperDrawer);
    else if (!unlockWithKey(DrawerUpperOpen, kUpperDrawer)) return;
    showDesk();
}

void OfficeProgrammer::LowerDrawerHandler() {
    if (DrawerUnlocked) swing(DrawerLowerOpen, kLowerDrawer);
    else if (!unlockWithKey(DrawerLowerOpen, kLowerDrawer)) return;
    showDesk();
}

// ---- the box and the cube --------------------------------------------------------------------------

void OfficeProgrammer::BoxHandler() {
    swing(BoxOpen, kBoxHinge);
    showDesk();
}

void OfficeProgrammer::CubeHandler() {
    // Once this is true, cubeThere() fails and a touch on the same place goes on to the box's row.
    CubePickedUp = takeItem(Item::CubeDamage, *cube, "Cube");
}

// ---- the lid and the controller --------------------------------------------------------------------

void OfficeProgrammer::LidHandler() {
    swing(LidOpen, kLid);
    showDesk();
}

void OfficeProgrammer::ControllerHandler() {
    Inventory& inventory = *switcher().InventoryObj;
    if (ControllerAttached) {
        // Negated because takeItem() reports success: if the take fails, the controller still
        // counts as attached.
        ControllerAttached = !takeItem(Item::Controller, *controller, "Controller");
        return;
    }
    if (!inventory.isArmed(Item::Controller)) {
        say(kSlotLine);
        return;
    }
    sfx().PlaySFX_ItemPlace();
    sfx().PlaySFX_Thump();
    write("Controller", "Attached");
    ControllerAttached = true;
    // Enough without showDesk(): this hotspot is enabled only with the lid open, so both
    // conditions for showing the controller hold here.
    controller->setAlpha(1);
    inventory.removeItemFromInventory(Item::Controller);
}

} // namespace vantrel
