/*
 * Keeps a desk of movable things in step with its saved record: drawers, a push box, a cube in a
 * socket, a drive in a tower and a monitor. The build turns the record into flags and sets each
 * picture from them, so it has to run before enter(), which reads the same flags to fit the
 * drawers' touch areas and to start the glow after a write. From then on a handler changes flag,
 * picture and record together, because a later visit starts again from the record alone. Longer
 * animations raise Animating at their start and lower it in their last step.
 */
#include "rooms/rocketroom/RocketRoomComputerDesk.h"

#include <string>

#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"rocketRoomComputerDesk_01", "RocketRoomComputerDesk/rocketRoomComputerDesk_bg.jpg"},
    {"rocketRoomComputerDesk_02", "RocketRoomComputerDesk/RocketRoomComputerDesk_Sprite_01.png"},
    {"rocketRoomComputerDesk_03", "RocketRoomComputerDesk/RocketRoomComputerDesk_Sprite_01.xml"},
    {"rocketRoomComputerDesk_04", "RocketRoomComputerDesk/RocketRoomComputerDesk_Sprite_02.png"},
    {"rocketRoomComputerDesk_05", "RocketRoomComputerDesk/RocketRoomComputerDesk_Sprite_02.xml"},
};
constexpr RoomSpec kSpec{room::RocketRoomComputerDesk, kFiles};

constexpr Point kComputer[] = {{266, 124}, {513, 105}, {543, 348}, {384, 388}, {285, 318}};
constexpr Point kTower[] = {{633, 85}, {769, 129}, {746, 366}, {613, 389}};
constexpr Point kMachine[] = {{81, 206}, {108, 164}, {171, 158}, {205, 187},
                              {211, 240}, {183, 279}, {130, 288}, {90, 268}};
constexpr Point kLargeClosed[] = {{108, 467}, {443, 404}, {441, 449}, {156, 509}, {109, 508}};
// Reaches over part of the closed small drawer: (460, 450) lies in this outline and in
// kSmallClosed. The large drawer's row comes first in kTaps, so it takes such a touch.
constexpr Point kLargeOpen[] = {{115, 473}, {438, 409}, {515, 477}, {510, 508}, {131, 508}};
constexpr Point kSmallClosed[] = {{443, 402}, {588, 373}, {584, 444}, {440, 474}};
constexpr Point kSmallOpen[] = {{448, 405}, {581, 376}, {673, 433}, {670, 492}, {596, 507}, {523, 507}};
// Encloses the whole of kMachine, which is why its row is the last in kTaps: placed earlier, it
// would swallow touches meant for the socket.
constexpr Point kMachineBody[] = {{13, 334}, {21, 88}, {130, 51}, {229, 88}, {307, 392}, {82, 429}};
// The fit is tight: at x = 613 the outline's edge is at about y = 390.5, while the tower's corner
// is at (613, 389). A slightly larger box would run into the tower, whose row comes first.
constexpr Point kPushBox[] = {{511, 427}, {573, 364}, {635, 405}, {569, 482}};

// The key is also the record key that build() reads back, and the hotspot name must match the row
// in kTaps, since enter() reshapes the area by that name.
constexpr Hinge kSmallDrawer{.key = "SmallDrawer",
                             .hotspot = "drawer_small",
                             .openCorners = kSmallOpen,
                             .closedCorners = kSmallClosed,
                             .opens = &SoundFX::PlaySFX_DrawerOpen,
                             .closes = &SoundFX::PlaySFX_DrawerClose};
constexpr Hinge kLargeDrawer{.key = "LargeDrawer",
                             .hotspot = "drawer_large",
                             .openCorners = kLargeOpen,
                             .closedCorners = kLargeClosed,
                             .opens = &SoundFX::PlaySFX_DrawerOpen,
                             .closes = &SoundFX::PlaySFX_DrawerClose};

constexpr Placed kSmallDrawerPicture{"small_drawer", 444, 378};
constexpr Placed kLargeDrawerPicture{"large_drawer", 108, 408};
constexpr Placed kPushBoxPicture{"push_box", 536, 400};
constexpr Placed kCube{"cube", 119, 195};
constexpr Placed kGlow{"glow_cube", 98, 171};
constexpr Placed kSparkTop{"electric_top", 77, 172};
constexpr Placed kSparkBottom{"electric_bottom", 94, 199};
constexpr Placed kDrive{"hdd", 669, 253};
constexpr Placed kScreen{"computer_screen_startup", 284, 123};
// This texture and the next have no place of their own: they are swapped onto the pictures made
// from kCube and kScreen and appear where those stand.
constexpr std::string_view kCubeDamaged = "cube_damage";
constexpr std::string_view kScreenOn = "computer_screen_on";

constexpr std::string_view kDriveIn = "I've inserted the hard drive into the computer tower.";
constexpr std::string_view kTowerLine = "A large computer tower....";
constexpr std::string_view kLeaveDrive = "I think I'll leave the hard drive in the tower for now.";
constexpr LookLines kCentreLines = {
    "Strong magentic fields focus at the center of the device.",
    "There a five flat circular metal discs converging at the center. Each emits a negative magentic field",
    "Yow! ... A strong electrical current runs through the machine."};
constexpr LookLines kBodyLines = {"The device on the desk has a strong magentic pull.",
                                  "The machine has cabling running through and over multiple metal cylanders.",
                                  "The device on the desk has a strong magentic pull."};

constexpr const char* kBounce = "easeInOutBounce";

} // namespace

const RocketRoomComputerDesk::Tap RocketRoomComputerDesk::kTaps[] = {
    back(&RocketRoomComputerDesk::onBack),
    spot("computer", kComputer, &RocketRoomComputerDesk::ComputerHandler),
    spot("tower", kTower, &RocketRoomComputerDesk::TowerHandler),
    spot("machine", kMachine, &RocketRoomComputerDesk::MachineHandler),
    spot("drawer_large", kLargeClosed, &RocketRoomComputerDesk::LargeDrawerHandler),
    // The box's outline meets no hotspot above it; inside the open drawer it wins over the drawer.
    spot("pushbox", kPushBox, &RocketRoomComputerDesk::smallDrawerOpen, &RocketRoomComputerDesk::PushBoxHandler),
    spot("drawer_small", kSmallClosed, &RocketRoomComputerDesk::SmallDrawerHandler),
    spot("machine_body", kMachineBody, &RocketRoomComputerDesk::MachineBodyHandler),
};

// Counted from the notice of the write: 2 s of waiting, then each step as the one before ends.
const RocketRoomComputerDesk::Cue RocketRoomComputerDesk::kGlowAndSpark[] = {
    {2, &RocketRoomComputerDesk::AnimateGlowCube}, {4, &RocketRoomComputerDesk::SparkAnimate01},
    {5, &RocketRoomComputerDesk::SparkAnimate02},  {6, &RocketRoomComputerDesk::SparkAnimate03},
    {7, &RocketRoomComputerDesk::SparkAnimate04},  {9, &RocketRoomComputerDesk::SparkOnComplete},
};

RocketRoomComputerDesk::RocketRoomComputerDesk(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void RocketRoomComputerDesk::build() {
    background();
    const RoomRecord own = record();
    CubeWritten = own.is("CubeWritten", "Yes");
    PushBoxPickedUp = own.is("PushBox", "PickedUp");
    SmallDrawerOpen = own.is("SmallDrawer", "Open");
    LargeDrawerOpen = own.is("LargeDrawer", "Open");
    CubeDamageAttached = own.is("CubeDamage", "Attached");
    // The damaged cube wins if the record holds both as "Attached", so at most one of the two
    // flags is true. MachineHandler relies on this when it decides which cube to hand back.
    CubeAttached = !CubeDamageAttached && own.is("Cube", "Attached");
    // Drive and tower share one key, so "Attached" and "Out" exclude each other; "No" or a missing
    // value leaves both flags false.
    HDDAttached = own.is("HDD", "Attached");
    HDDOut = own.is("HDD", "Out");
    ComputerOn = own.is("ComputerOn", "Yes");

    small_drawer = picture(kSmallDrawerPicture, SmallDrawerOpen ? 1 : 0);
    large_drawer = picture(kLargeDrawerPicture, LargeDrawerOpen ? 1 : 0);
    // The box shows only while the drawer is open and the box still lies in it. SmallDrawerHandler
    // applies the same rule, and the two must agree.
    push_box = picture(kPushBoxPicture, SmallDrawerOpen && !PushBoxPickedUp ? 1 : 0);
    cube = picture(kCube, CubeAttached || CubeDamageAttached ? 1 : 0);
    if (CubeDamageAttached) show(*cube, std::string(kCubeDamaged));
    // Glow and sparks exist from the start but are invisible; the timeline merely fades them in
    // and out.
    glow_cube = picture(kGlow, 0);
    electric_top = picture(kSparkTop, 0);
    electric_bottom = picture(kSparkBottom, 0);
    // The drive is drawn only while it sticks out of the tower; once attached it cannot be seen.
    hdd = picture(kDrive, HDDOut ? 1 : 0);
    screen = picture(kScreen, ComputerOn ? 1 : 0);
    if (ComputerOn) show(*screen, std::string(kScreenOn));
}

void RocketRoomComputerDesk::enter() {
    // kTaps starts with the closed outlines, so a drawer saved as open needs its larger area put
    // back on each visit.
    if (SmallDrawerOpen) hotspots().reshape(kSmallDrawer.hotspot, kSmallDrawer.openCorners);
    if (LargeDrawerOpen) hotspots().reshape(kLargeDrawer.hotspot, kLargeDrawer.openCorners);
    // A write the installer made since the last visit is noticed once.
    if (CubeWritten || !recordOf(room::RocketRoomComputer).is("WriteSuccess", "Yes")) return;
    // Saved before the sequence starts, so that leaving or reloading during it does not play it
    // again on the next visit.
    write({{"CubeWritten", "Yes"}, {"CubeDamage", "Gone"}});
    CubeWritten = true;
    // Stays set until SparkOnComplete, the last cue; a timeline without that cue would leave the
    // touches waiting.
    Animating = true;
    runTimeline(kGlowAndSpark);
}

void RocketRoomComputerDesk::onBack() {
    leaveTo(room::RocketRoom);
}

// ---- the computer ------------------------------------------------------------------------------------

void RocketRoomComputerDesk::ComputerHandler() {
    if (ComputerOn) walk(room::RocketRoomComputer, Walk::Cross);
    else TurnComputer();
}

void RocketRoomComputerDesk::TurnComputer() {
    sfx().PlaySFX_BootUp();
    // Record and flag change before the fade, so a visit that begins after an interrupted fade
    // finds the computer on, with its final picture.
    write("ComputerOn", "Yes");
    ComputerOn = true;
    Animating = true;
    // The startup picture fades in from invisible; CompleteTurnComputer then swaps in the running
    // screen and lets touches through again.
    auto fadeIn = tween(screen, SWITCH_ON_SECONDS, "easeOut");
    fadeIn->fadeTo(1);
    fadeIn->setOnComplete([this] { CompleteTurnComputer(); });
}

void RocketRoomComputerDesk::CompleteTurnComputer() {
    show(*screen, std::string(kScreenOn));
    Animating = false;
    sfx().PlaySFX_Click();
    sfx().PlaySFX_ComputerBeepsTwo();
}

// ---- the tower and the machine -----------------------------------------------------------------------

void RocketRoomComputerDesk::TowerHandler() {
    Inventory& inventory = *switcher().InventoryObj;
    // One key moves the drive round a loop: a touch on the tower turns "Attached" into "Out", the
    // next takes the drive and stores "No", and a touch with the drive armed stores "Attached"
    // again. The armed drive is tested first, ahead of a drive that is sticking out.
    if (!HDDAttached) {
        if (inventory.isArmed(Item::HDD)) {
            sfx().PlaySFX_TVBlip();
            say(kDriveIn);
            write("HDD", "Attached");
            HDDAttached = true;
            hdd->setAlpha(0);
            inventory.removeItemFromInventory(Item::HDD);
        } else if (HDDOut) {
            // The last argument replaces the value stored on taking, here "No". If the drive is
            // not taken, the flag stays and it can be touched again.
            if (!takeItem(Item::HDD, *hdd, "HDD", "No")) return;
            HDDOut = false;
        } else {
            say(kTowerLine);
        }
        return;
    }
    // After the write the drive can no longer be ejected; this test has to come before the lines
    // that push it out.
    if (CubeWritten) {
        say(kLeaveDrive);
        return;
    }
    sfx().PlaySFX_TVBlip();
    HDDAttached = false;
    HDDOut = true;
    hdd->setAlpha(1);
    write("HDD", "Out");
}

void RocketRoomComputerDesk::MachineHandler() {
    Inventory& inventory = *switcher().InventoryObj;
    if (CubeAttached || CubeDamageAttached) {
        // The cube in the socket comes out, whatever is armed (written or not, it is the same cube).
        const bool damaged = CubeDamageAttached;
        // If the cube cannot be taken, the handler stops before the sound and the flags, and the
        // cube stays in the socket.
        if (!takeItem(damaged ? Item::CubeDamage : Item::Cube, *cube, damaged ? "CubeDamage" : "Cube")) return;
        sfx().PlaySFX_Thump();
        // Clearing both is enough, since only one of them can be set.
        CubeAttached = CubeDamageAttached = false;
        return;
    }
    // With neither cube armed, a touch on the empty socket just gives a comment.
    const bool working = inventory.isArmed(Item::Cube);
    if (!working && !inventory.isArmed(Item::CubeDamage)) {
        MachineCenterReadOutter();
        return;
    }
    sfx().PlaySFX_Thump();
    write(working ? "Cube" : "CubeDamage", "Attached");
    (working ? CubeAttached : CubeDamageAttached) = true;
    // One picture serves both cubes, so the texture is set each time. After a damaged cube was
    // taken out, a working one would otherwise still look damaged.
    show(*cube, working ? "cube" : std::string(kCubeDamaged));
    cube->setAlpha(1);
    inventory.removeItemFromInventory(working ? Item::Cube : Item::CubeDamage);
}

void RocketRoomComputerDesk::MachineCenterReadOutter() {
    // The sound belongs to the "Yow!" line, third in kCentreLines and so at index 2; moving that
    // line means changing this number.
    if (RONum == 2) sfx().PlaySFX_SparksThree();
    lookAt(kCentreLines);
}

void RocketRoomComputerDesk::MachineBodyHandler() { lookAt(kBodyLines); }

// ---- the drawers -------------------------------------------------------------------------------------

void RocketRoomComputerDesk::PushBoxHandler() {
    // The box's touch area remains active while the drawer is open, even when the box is gone.
    // Passing the touch on lets that spot close the drawer like the rest of it.
    if (PushBoxPickedUp) SmallDrawerHandler();
    else PushBoxPickedUp = takeItem(Item::PushBox, *push_box, "PushBox");
}

void RocketRoomComputerDesk::SmallDrawerHandler() {
    // Comes first because the pictures below are set from the flag as swing() leaves it.
    swing(SmallDrawerOpen, kSmallDrawer);
    small_drawer->setAlpha(SmallDrawerOpen ? 1 : 0);
    push_box->setAlpha(SmallDrawerOpen && !PushBoxPickedUp ? 1 : 0);
}

void RocketRoomComputerDesk::LargeDrawerHandler() {
    swing(LargeDrawerOpen, kLargeDrawer);
    large_drawer->setAlpha(LargeDrawerOpen ? 1 : 0);
}

// ---- the glow and the sparks -------------------------------------------------------------------------

void RocketRoomComputerDesk::fade(const std::shared_ptr<Image>& picture, double seconds, const char* transition,
                                  double alpha) {
    // Starts the fade and returns at once, so two calls in one step run side by side.
    tween(picture, seconds, transition)->fadeTo(alpha);
}

// Takes 2 s, from the cue at 2 s until the first spark at 4 s.
void RocketRoomComputerDesk::AnimateGlowCube() {
    sfx().PlaySFX_Electofy();
    fade(glow_cube, 2, "easeOut", 1);
}
void RocketRoomComputerDesk::SparkAnimate01() { fade(electric_top, 1, kBounce, 1); }
// A cross-fade: the top spark goes out during the same second in which the bottom one comes up.
// The next step reverses it.
void RocketRoomComputerDesk::SparkAnimate02() {
    fade(electric_top, 1, kBounce, 0);
    fade(electric_bottom, 1, kBounce, 1);
}
void RocketRoomComputerDesk::SparkAnimate03() {
    fade(electric_bottom, 1, kBounce, 0);
    fade(electric_top, 1, kBounce, 1);
}
// The glow needs 2 s and the spark 1 s, so from the cue at 7 s the spark is gone at 8 s and the
// glow at 9 s, when SparkOnComplete is due.
void RocketRoomComputerDesk::SparkAnimate04() {
    fade(glow_cube, 2, "easeIn", 0);
    fade(electric_top, 1, kBounce, 0);
}
void RocketRoomComputerDesk::SparkOnComplete() {
    Animating = false;
    sfx().PlaySFX_OvenDing();
}

} // namespace vantrel
