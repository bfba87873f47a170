/*
 * Drives a desk with three things to work: a laptop that boots and leads to another puzzle, a
 * syringe to take, and a machine that fills a tube. build() restores the flags from the room's
 * record, adds the solved state from the hex puzzle's record, and derives the pictures from both.
 * It is also the place where the filling starts, so fitting the tube and solving the board take
 * effect together on a later build. The tap handlers each move one flag forward and write it to
 * the record. Animating is set while the filling or the boot runs and cleared by its last
 * callback.
 */
#include "rooms/lab/LabDesk.h"

#include <string>
#include <string_view>

#include "engine/display/Image.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"
#include "screens/inventory/ItemTable.h"
#include "services/Services.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"labDesk_01", "LabDesk/labDesk_bg.jpg"},
    {"labDesk_02", "LabDesk/LabDesk_Sprite_01.png"},
    {"labDesk_03", "LabDesk/LabDesk_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::LabDesk, kFiles};

constexpr Point kScreen[] = {{51, 149}, {261, 128}, {287, 277}, {331, 351}, {78, 403}};
constexpr Point kSyringe[] = {{281, 417}, {326, 352}, {360, 339}, {505, 321}, {540, 336}, {435, 463}, {315, 474}};
constexpr Point kTube[] = {{403, 121}, {580, 139}, {560, 296}, {389, 268}};
constexpr Point kCable[] = {{331, 296}, {460, 314}, {546, 369}, {637, 380}, {690, 295},
                            {728, 314}, {688, 408}, {596, 430}, {493, 396}, {350, 333}};
constexpr Point kMachine[] = {{348, 275}, {342, 124}, {401, 19}, {665, 37}, {766, 173}, {744, 352}};
constexpr Point kTable[] = {{51, 384}, {343, 334}, {523, 409}, {493, 472}, {307, 506}, {91, 506}};
constexpr Point kCorner[] = {{0, 0}, {365, 7}, {341, 161}, {0, 209}};

constexpr std::string_view kCableLine = "A cable connects the machine to the laptop computer.";
constexpr std::string_view kMachineLine =
    "Intricate pipes, valves and switches cover almost the entire surface of the device.";
constexpr std::string_view kTableLine = "The marble surface of the lab table is cold and smooth.";
constexpr std::string_view kProgramDone = "I think I'm done with is computer program...";
constexpr std::string_view kHolderEmpty =
    "The machine has a circular grove on base, below what looks like a small pressurized spout...";
constexpr std::string_view kTubeFitted = "The glass tube fits snuggly into the machine.";
constexpr std::string_view kMachineDone = "I think I'm done with this machine.";

constexpr Placed kSyringePicture{"syringe", 294, 332};
constexpr Placed kTubeEmpty{"tube_empty", 501, 164};
constexpr Placed kTubeBlue{"tube_blue", 501, 164};
constexpr Placed kScreenBlue{"screen_blue", 64, 146};
constexpr std::string_view kScreenPuzzle = "screen_puzzle";

} // namespace

// The two "syringe" entries have opposite conditions, so exactly one applies at a time; the second
// carries no outline of its own. SyringePlace() looks up "cable" and "table" by name, so those
// names must match the strings used there.
const LabDesk::Tap LabDesk::kTaps[] = {
    back(&LabDesk::onBack),
    spot("screen", kScreen, &LabDesk::ScreenTouched),
    spot("syringe", kSyringe, &LabDesk::syringeThere, &LabDesk::SyringeHandler),
    // Where the syringe lay, only the cable and the table answer.
    spot("syringe", {}, &LabDesk::syringeGone, &LabDesk::SyringePlace),
    spot("tube", kTube, &LabDesk::TubeHandler),
    says("cable", kCable, kCableLine),
    says("machine", kMachine, kMachineLine),
    says("table", kTable, kTableLine),
    spot("bg", kCorner, &LabDesk::toLab),
};

LabDesk::LabDesk(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void LabDesk::build() {
    background();
    // Comes from another room's record and is set only here, so a board solved later counts from
    // the next build.
    ComputerSolved = recordOf(room::LabHexPuzzle).is("Solved", "Yes");
    const RoomRecord own = record();
    SyringePickedUp = own.is("Syringe", "PickedUp");
    ComputerOn = own.is("ComputerOn", "Yes");
    TubeAttached = own.is("TubeAttached", "Yes");
    TubeFull = own.is("TubeFull", "Yes");
    TubePickedUp = own.is("TubePickedUp", "Yes");

    syringe = picture(kSyringePicture, SyringePickedUp ? 0 : 1);
    // The holder: empty; the empty tube (until the board is solved); the blue one; or empty again.
    const bool blue = TubeAttached && ComputerSolved && !TubePickedUp && TubeFull;
    // Tube attached, board unsolved: empty tube. Board solved, not yet filled: still the empty
    // tube, and the filling below begins. Filled: the blue one. Picked up: neither picture shows.
    const bool empty = TubeAttached && (!ComputerSolved || (!TubePickedUp && !TubeFull));
    tube = picture(kTubeEmpty, empty ? 1 : 0);
    tube_full = picture(kTubeBlue, blue ? 1 : 0);
    screen = picture(kScreenBlue, ComputerOn ? 1 : 0);
    if (ComputerOn) show(*screen, std::string(kScreenPuzzle));

    // The filling, only ever started here: saved as it starts, so that a game left meanwhile finds
    // the tube full.
    if (TubeAttached && ComputerSolved && !TubePickedUp && !TubeFull) {
        Animating = true;
        // Set after the pictures were chosen from the old value, so the holder starts with the
        // empty tube and FillTube() fades the blue one in.
        TubeFull = true;
        write("TubeFull", "Yes");
        sfx().PlaySFX_Machine();
        // The wait and the fade take 2 s each; Animating stays set through both.
        later(FILL_DELAY_SECONDS, [this] { FillTube(); });
    }
}

void LabDesk::enter() {
    ambient().LoadDread(true, 999);
    gameAfter(HUM_DELAY_SECONDS, [](Services& services) { services.AmbientObj->LoadSpaceHumPower(true, 999); });
}

void LabDesk::FillTube() {
    // Starts the music only when no song is current, so one already playing is not replaced.
    if (!music().currentSong)
        gameAfter(MUSIC_DELAY_SECONDS, [](Services& services) { services.MusicObj->LoadHarper(true, 2); });
    sfx().PlaySFX_Machine();
    sfx().PlaySFX_WaterBoil();
    // The blue tube fades in over the empty one at the same position. The empty one is hidden only
    // when the fade is complete, or the holder would look bare in between.
    linearTween(tube_full, FILL_SECONDS, "alpha", 1, [this] {
        sfx().PlaySFX_OvenDing();
        Animating = false;
        tube->setAlpha(0);
    });
}

void LabDesk::onBack() {
    leaveTo(room::Lab);
}

void LabDesk::toLab() { walk(room::Lab, Walk::Cross); }

// The first touch only boots the laptop. Later touches lead to the board, or, once it was solved
// at build time, only to a line.
void LabDesk::ScreenTouched() {
    if (!ComputerOn) ScreenHandler();
    else if (ComputerSolved) say(kProgramDone);
    else walk(room::LabHexPuzzle, Walk::Cross);
}

// The laptop boots: the blue screen fades in, then shows the board.
void LabDesk::ScreenHandler() {
    Animating = true;
    ComputerOn = true;
    sfx().PlaySFX_BootUp();
    sfx().PlaySFX_ComputerBeepsTwo();
    write("ComputerOn", "Yes");
    linearTween(screen, SCREEN_FADE_SECONDS, "alpha", 1, [this] {
        show(*screen, std::string(kScreenPuzzle));
        Animating = false;
    });
}

// The flag takes the result of takeItem(): if the syringe could not be taken, syringeThere() stays
// true and it can be tried again. build() expects the value "PickedUp" for this key.
void LabDesk::SyringeHandler() { SyringePickedUp = takeItem(Item::Syringe, *syringe, "Syringe"); }

// The cable is tested before the table, so it wins where the two outlines overlap. A touch on
// neither gets no answer.
void LabDesk::SyringePlace() {
    const Point at = touchPoint();
    if (hotspots().hit("cable", at.x, at.y)) say(kCableLine);
    else if (hotspots().hit("table", at.x, at.y)) say(kTableLine);
}

// Walks through the holder's states in order: no tube, tube fitted, tube full, tube taken. Each
// test relies on the ones before it having failed.
void LabDesk::TubeHandler() {
    Inventory& inventory = *switcher().InventoryObj;
    if (!TubeAttached) {
        if (!inventory.isArmed(Item::TubeEmpty)) {
            say(kHolderEmpty);
            return;
        }
        sfx().PlaySFX_ItemPlace();
        sfx().PlaySFX_TVBlip();
        write("TubeAttached", "Yes");
        // Fitting does not start the machine, even with the board already solved; until the next
        // build a touch here answers with kTubeFitted.
        TubeAttached = true;
        tube->setAlpha(1);
        inventory.removeItemFromInventory(Item::TubeEmpty);
    } else if (!TubeFull) {
        say(kTubeFitted);
    } else if (!TubePickedUp) {
        // With no room in the inventory the blue tube stays in the holder.
        if (!takeItem(Item::TubeBlue, {tube_full.get(), tube.get()}, "TubePickedUp", "Yes")) return;
        // Reached only when the tube was really taken. The call above names "Yes" as the value
        // because build() compares this key with "Yes".
        TubePickedUp = true;
    } else {
        say(kMachineDone);
    }
}

} // namespace vantrel
