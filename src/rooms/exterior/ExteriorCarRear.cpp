/*
 * Handles the back of the van: taking the gas mask, reading the book, prying the crate open and
 * working a stone loose from the rock. build loads the progress flags and picks the pictures,
 * enter restores the crate's tap area and the book view, and kTaps then sends each tap to its
 * handler. The stone takes two strokes, uncoverStone and then freeStone, and DrillUsed and
 * ChiselUsed make the second need the other tool. Progress is recorded at the tap, while delayed
 * steps follow with pictures, speech and sound.
 */
#include "rooms/exterior/ExteriorCarRear.h"

#include "engine/display/Image.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"
#include "services/Services.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"exteriorCarRear_01", "ExteriorCarRear/exteriorCarRear_bg.jpg"},
    {"exteriorCarRear_02", "ExteriorCarRear/ExteriorCarRear_Sprite_01.png"},
    {"exteriorCarRear_03", "ExteriorCarRear/ExteriorCarRear_Sprite_01.xml"},
    {"exteriorCarRear_04", "ExteriorCarRear/ChaosBook_SpriteSheet_01.png"},
    {"exteriorCarRear_05", "ExteriorCarRear/ChaosBook_SpriteSheet_01.xml"},
};
constexpr RoomSpec kSpec{room::ExteriorCarRear, kFiles};

constexpr Point kGasMask[] = {{59, 302}, {151, 224}, {211, 229}, {227, 304}, {208, 343}, {107, 370}, {72, 359}};
constexpr Point kBook[] = {{215, 165}, {348, 164}, {368, 268}, {261, 272}, {226, 259}};
constexpr Point kCaseClosed[] = {{423, 164}, {728, 180}, {710, 384}, {417, 346}};
constexpr Point kCaseOpen[] = {{392, 353}, {417, 325}, {710, 360}, {720, 400}, {613, 414},
                               {550, 405}, {535, 372}, {489, 356}, {408, 361}};
constexpr Point kStone[] = {{520, 257}, {561, 206}, {600, 214}, {618, 268}, {598, 310}, {530, 296}};
constexpr Point kRock[] = {{448, 216}, {540, 181}, {636, 202}, {696, 265}, {627, 343}, {523, 330}, {484, 309}};
constexpr Point kScreens[] = {{29, 0}, {131, 0}, {321, 44}, {319, 136}, {49, 142}};
constexpr Point kBoxes[] = {{435, 103}, {590, 51}, {618, 111}, {729, 116}, {734, 177}, {445, 162}};
constexpr Point kShelf[] = {{336, 53}, {427, 78}, {422, 163}, {416, 244}, {384, 263}, {329, 152}, {331, 152}};
constexpr Point kStool[] = {{379, 374}, {488, 358}, {528, 374}, {545, 410}, {478, 437}, {381, 408}};
constexpr Point kConsole[] = {{30, 171}, {202, 160}, {207, 296}, {47, 357}};
constexpr Point kPageBack[] = {{65, 15}, {287, 0}, {380, 7}, {385, 490}, {269, 493}, {50, 504}};
constexpr Point kPageNext[] = {{390, 5}, {545, 3}, {714, 384}, {395, 494}};

constexpr LookLines kCrateLines = {"The wooden crate is nailed tightly shut...", "I need to pry it open...",
                                   "'Specimen'... I wonder what's in there."};
constexpr LookLines kStoneLines = {
    "There is another type of stone encased within the rock",
    "I will have to drill and chisel away the surrounding stone to get a better look.",
    "The encased stone has curving patterns on it's exposed surface."};
constexpr LookLines kConsoleLines = {
    "A control and calibration console... but for what?",
    "The van must be outfitted with some sort of equipemt for picking up ambient signals.",
    "A control and calibration console... but for what?"};
constexpr LookLines kRockLines = {"The stone must weigh a 1000 kilograms.", "The stone is redish and very hard.",
                                  "The large stone looks like it comes from far away."};

constexpr std::string_view kUncovered = "I was able to remove the most of the surrounding stone!";

constexpr std::string_view kPages[] = {"ChaosBook_page_00", "ChaosBook_page_01", "ChaosBook_page_02"};
constexpr OverlaySpec kBookSpec{
    .pages = kPages,
    .openKey = "Book",
    .pageKey = "BookCurrentPage",
    .nextCorners = kPageNext,
    .prevCorners = kPageBack,
};

constexpr double kPrySeconds = 3;
constexpr double kSuccessSeconds = 0.35;
constexpr double kUncoverSeconds = 1.5;
constexpr double kMusicDelaySeconds = 0.5;

} // namespace

// The case entry stands before the stone and the rock, and its closed shape covers the stone
// completely. Opening the crate therefore has to swap in the open shape, or taps on the stone
// would still go to the crate. The stone in turn lies wholly inside the rock's area and so is
// asked before it.
const ExteriorCarRear::Tap ExteriorCarRear::kTaps[] = {
    // The open book: its back button closes it and its pages turn; nothing else answers.
    back(&ExteriorCarRear::closeBook, &ExteriorCarRear::bookOpen),
    spot("openBookNext", {}, &ExteriorCarRear::bookOpen, &ExteriorCarRear::nextPage),
    spot("openBookBack", {}, &ExteriorCarRear::bookOpen, &ExteriorCarRear::previousPage),
    stopIf(&ExteriorCarRear::bookOpen),
    back(&ExteriorCarRear::onBack),
    spot("gas_mask", kGasMask, &ExteriorCarRear::MaskHandler),
    spot("case", kCaseClosed, &ExteriorCarRear::CaseHandler),
    spot("book", kBook, &ExteriorCarRear::openTheBook),
    says("screens", kScreens, "The van's equipment is picking up a signal across multiple wave-lengths."),
    says("boxes", kBoxes, "Several smaller specimen boxes sit atop the large crate."),
    says("shelf", kShelf, "The shelf is filled with items acheological tools."),
    says("stool", kStool, "A stool."),
    look("console", kConsole, kConsoleLines),
    // The closed crate hides the rock and the stone.
    stopIf(&ExteriorCarRear::caseShut),
    spot("stone", kStone, &ExteriorCarRear::StoneHandler),
    look("rock", kRock, kRockLines),
};

ExteriorCarRear::ExteriorCarRear(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services), openBook(*this, kBookSpec) {}

void ExteriorCarRear::build() {
    background();
    // Comes from another room's record; chiselUsedHere uses it to decide whether the chisel leaves
    // the inventory.
    RedRockPickedUp = recordOf(room::ExteriorCube).is("RedRock", "PickedUp");
    const RoomRecord saved = record();
    MaskPickedUp = saved.is("GasMask", "PickedUp");
    DrillUsed = saved.is("DrillUsed", "Yes");
    ChiselUsed = saved.is("ChiselUsed", "Yes");
    CaseUnlocked = saved.is("CaseUnlocked", "Yes");
    CaseOpen = saved.is("Case", "Open");
    StoneUnlocked = saved.is("StoneUnlocked", "Yes");
    // A stone can only be gone if it was uncovered first, so "PickedUp" without "StoneUnlocked" is
    // ignored.
    StonePickedUp = StoneUnlocked && saved.is("Stone", "PickedUp");
    gas_mask = picture("gas_mask", 65, 238, MaskPickedUp ? 0 : 1);
    // StonePickedUp is tested first because it implies StoneUnlocked; the other way round, a taken
    // stone would show as merely uncovered.
    stone = picture(StonePickedUp ? "stone_empty" : StoneUnlocked ? "stone_uncovered" : "stone_covered", 520, 211);
    case_closed = picture("case_closed", 417, 165, CaseOpen ? 0 : 1);
    case_open = picture("case_open", 368, 327, CaseOpen ? 1 : 0);
}

void ExteriorCarRear::enter() {
    // The table holds the closed shape, which would still cover the stone in a crate saved as
    // open.
    if (CaseOpen) hotspots().reshape("case", kCaseOpen);
    openBook.restore();
}

void ExteriorCarRear::onBack() {
    leaveTo(room::ExteriorRear);
}

// ---- the book ----------------------------------------------------------------------------------

void ExteriorCarRear::openTheBook() {
    sfx().PlaySFX_PageTurn();
    openBook.open();
}

void ExteriorCarRear::closeBook() {
    sfx().PlaySFX_PageTurn();
    openBook.close();
}

void ExteriorCarRear::nextPage() {
    sfx().PlaySFX_PageTurn();
    openBook.turn(1);
}

void ExteriorCarRear::previousPage() {
    sfx().PlaySFX_PageTurn();
    openBook.turn(-1);
}

// ---- the gas mask and the crate ----------------------------------------------------------------

void ExteriorCarRear::MaskHandler() {
    // The inventory is asked only while the mask is still here, and a refusal leaves the mask in
    // place for another try.
    if (MaskPickedUp || !switcher().InventoryObj->AddItemToInventory(Item::GasMask)) return;
    MaskPickedUp = true;
    gas_mask->setAlpha(0);
    write("GasMask", "PickedUp");
}

// A crate once pried open just toggles, with no tool needed. Until then only the armed crowbar
// changes its state; drill and chisel have their own refusals, and any other case gets the general
// remarks.
void ExteriorCarRear::CaseHandler() {
    if (CaseUnlocked) {
        sfx().PlaySFX_ChestOpen();
        CaseOpen = !CaseOpen;
        case_closed->setAlpha(CaseOpen ? 0 : 1);
        case_open->setAlpha(CaseOpen ? 1 : 0);
        hotspots().reshape("case", CaseOpen ? std::span<const Point>(kCaseOpen) : kCaseClosed);
        write("Case", CaseOpen ? "Open" : "Closed");
        return;
    }
    Inventory& inventory = *switcher().InventoryObj;
    if (inventory.isArmed(Item::Crowbar)) {
        sfx().PlaySFX_WoodPry();
        // Flags, tap area and record change at once, three seconds before OpenCase swaps the
        // pictures. A room rebuilt in between would already show the crate open.
        CaseOpen = CaseUnlocked = Animating = true;
        hotspots().reshape("case", kCaseOpen);
        write({{"Case", "Open"}, {"CaseUnlocked", "Yes"}});
        later(kPrySeconds, [this] { OpenCase(); });
        inventory.removeItemFromInventory(Item::Crowbar);
        musicIfSilent(&Music::LoadMarsLanding, 2, kMusicDelaySeconds);
    } else if (inventory.isArmed(Item::Drill)) {
        say("Their are too many nails to try and drill the case open. I need something to pry the lid off.");
        sfx().PlaySFX_LockedDoorTwo();
    } else if (inventory.isArmed(Item::Chisel)) {
        say("Their are too many nails in the lid. It would take forever to chip enough wood away. I need something to "
            "pry the lid off.");
        sfx().PlaySFX_LockedDoorTwo();
    } else {
        sfx().PlaySFX_LockedDoorTwo();
        lookAt(kCrateLines);
    }
}

// Brings the pictures into line with the flags CaseHandler has already set, and gives touch back.
// The success sound waits 0.35 seconds so that it does not start together with the lid's.
void ExteriorCarRear::OpenCase() {
    case_closed->setAlpha(0);
    case_open->setAlpha(1);
    sfx().PlaySFX_ChestOpen();
    Animating = false;
    later(kSuccessSeconds, [this] { sfx().PlaySFX_SuccessLow(); });
}

// ---- the stone -----------------------------------------------------------------------------------

void ExteriorCarRear::StoneHandler() {
    if (StonePickedUp) return;
    if (StoneUnlocked) freeStone();
    else uncoverStone();
}

// Makes the first stroke. The drill blocks touch until OpenStone and is used up; the chisel leaves
// touch free and may stay in the inventory. Either way StoneUnlocked is set at once and the
// picture follows 1.5 seconds later.
void ExteriorCarRear::uncoverStone() {
    Inventory& inventory = *switcher().InventoryObj;
    if (inventory.isArmed(Item::Drill)) {
        sfx().PlaySFX_DrillQuick();
        Animating = StoneUnlocked = DrillUsed = true;
        write({{"DrillUsed", "Yes"}, {"StoneUnlocked", "Yes"}});
        inventory.removeItemFromInventory(Item::Drill);
        later(kUncoverSeconds, [this] { OpenStone(); });
    } else if (inventory.isArmed(Item::Chisel)) {
        sfx().PlaySFX_HammerTap();
        StoneUnlocked = true;
        say(kUncovered);
        ChiselUsed = true;
        write({{"ChiselUsed", "Yes"}, {"StoneUnlocked", "Yes"}});
        later(kUncoverSeconds, [this] { OpenStone(); });
        chiselUsedHere();
    } else {
        lookAt(kStoneLines);
    }
}

// Makes the second stroke, which needs the tool not used for the first. After a start with the
// drill, DrillUsed is true and ChiselUsed false, so the armed chisel frees the stone; after a
// start with the chisel, the chisel is refused and the drill does it.
void ExteriorCarRear::freeStone() {
    Inventory& inventory = *switcher().InventoryObj;
    if (inventory.isArmed(Item::Chisel)) {
        if (ChiselUsed) {
            say("I don't think I can remove anymore of the surrounding stone with the chisel and hammer.");
            return;
        }
        // Asked before anything else changes: if the inventory refuses the stone, the tool, the
        // flags and the record stay as they are and the stroke can be repeated.
        if (!inventory.AddItemToInventory(Item::StoneOne)) return;
        sfx().PlaySFX_HammerTap();
        musicIfSilent(&Music::LoadSubBop, 3, kMusicDelaySeconds);
        StonePickedUp = ChiselUsed = true;
        show(*stone, "stone_empty");
        write({{"ChiselUsed", "Yes"}, {"Stone", "PickedUp"}});
        chiselUsedHere();
    } else if (inventory.isArmed(Item::Drill)) {
        if (DrillUsed) {
            say("I don't think I can remove anymore of the surrounding stone with the drill.");
            return;
        }
        if (!inventory.AddItemToInventory(Item::StoneOne)) return;
        // The zero delay starts the track within this call if no song is playing; the chisel path
        // waits half a second.
        musicIfSilent(&Music::LoadSubBop, 3, 0);
        inventory.removeItemFromInventory(Item::Drill);
        StonePickedUp = DrillUsed = true;
        show(*stone, "stone_empty");
        write({{"DrillUsed", "Yes"}, {"Stone", "PickedUp"}});
        sfx().PlaySFX_DrillSlow();
    } else {
        say("The stone still won't budge. I need to find a way to get it free...");
    }
}

// Ends the wait after either tool. Clearing Animating matters for the drill, since the chisel path
// does not set it.
void ExteriorCarRear::OpenStone() {
    Animating = false;
    // A stone freed meanwhile (the drill right after the chisel) keeps its empty hollow.
    if (!StonePickedUp) show(*stone, "stone_uncovered");
    say(kUncovered);
}

// The chisel stays in the inventory after use here as long as the red rock was not yet taken when
// the room was built.
void ExteriorCarRear::chiselUsedHere() {
    if (RedRockPickedUp) switcher().InventoryObj->removeItemFromInventory(Item::Chisel);
}

// Leaves a song that is already playing alone; silence is judged at the call, not when the delay
// runs out. Prying the crate passes LoadMarsLanding, 2 and 0.5, so that track is loaded half a
// second later with 2 as its repeats.
void ExteriorCarRear::musicIfSilent(void (Music::*track)(bool, double, double), double repeats, double delay) {
    if (music().currentSong) return;
    if (delay <= 0) {
        (music().*track)(true, repeats, 0);
        return;
    }
    // track and repeats are captured by value because this method has returned by the time the
    // callback runs. The plain pointer is fetched first since the standard smart pointers have no
    // ->* operator.
    gameAfter(delay, [track, repeats](Services& services) { (services.MusicObj.get()->*track)(true, repeats, 0); });
}

} // namespace vantrel
