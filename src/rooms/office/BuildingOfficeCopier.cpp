/*
 * Shows the copier up close, with a lid that swings, a copy button, a status screen and a book
 * that opens over the room. build() reads the lid's state from the record and draws the pictures
 * to match, enter() then fits the lid's hotspot and restores the book, and from there LidOpen
 * decides what the touches do. The copy light runs as two chained fades, with Animating raised
 * until the second has ended.
 */
#include "rooms/office/BuildingOfficeCopier.h"

#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"buildingOfficeCopier_01", "BuildingOfficeCopier/buildingOfficeCopier_bg.jpg"},
    {"buildingOfficeCopier_02", "BuildingOfficeCopier/BuildingOfficeCopier_Sprite_01.png"},
    {"buildingOfficeCopier_03", "BuildingOfficeCopier/BuildingOfficeCopier_Sprite_01.xml"},
    {"buildingOfficeCopier_04", "BuildingOfficeCopier/Drobelt_Book_Sprite.png"},
    {"buildingOfficeCopier_05", "BuildingOfficeCopier/Drobelt_Book_Sprite.xml"},
};
constexpr RoomSpec kSpec{room::BuildingOfficeCopier, kFiles};

// Each half of the copy light.
constexpr double LIGHT_SECONDS = 1;

constexpr Point kLidClosed[] = {{79, 278}, {123, 114}, {172, 53}, {368, 37},
                                {515, 62}, {599, 81},  {735, 220}, {722, 252}};
constexpr Point kLidOpen[] = {{80, 0}, {633, 0}, {595, 92}, {126, 129}};
constexpr Point kPaper[] = {{178, 227}, {291, 136}, {368, 154}, {437, 119},
                            {572, 144}, {520, 245}, {433, 222}, {319, 270}};
constexpr Point kCopyButton[] = {{638, 289}, {710, 278}, {738, 349}, {661, 360}};
constexpr Point kScreen[] = {{328, 322}, {631, 286}, {661, 372}, {340, 415}};
constexpr Point kGlass[] = {{178, 151}, {566, 117}, {670, 241}, {163, 295}};
constexpr Point kOpenBook[] = {{211, 0}, {585, 0}, {585, 512}, {211, 512}};

// No open or closed value is named, unlike for the desk's hinges, so the defaults of Hinge apply;
// build() compares the record with "Open".
constexpr Hinge kLid{.key = "Lid",
                     .hotspot = "lid",
                     .openCorners = kLidOpen,
                     .closedCorners = kLidClosed,
                     .opens = &SoundFX::PlaySFX_FridgeOpen,
                     .closes = &SoundFX::PlaySFX_FridgeClose};

constexpr LookLines kScreenLines = {"The screen indiates the copier is out of paper and toner.",
                                    "One shouldn't waste paper.",
                                    "The copier doesn't appear to be working at the moment."};

constexpr std::string_view kPages[] = {"Drobelt_page_00", "Drobelt_page_01", "Drobelt_page_02"};
constexpr OverlaySpec kBookSpec{
    .pages = kPages,
    .openKey = "Book",
    .pageKey = "BookCurrentPage",
    .noteLeft = "drobelt",
    .nextCorners = kOpenBook,
    .sound = &SoundFX::PlaySFX_PageTurn,
};

} // namespace

// Row order matters. While the book is open the first stopIf cuts off the room, so the back
// control closes the book instead of leaving. The second stopIf keeps paper and glass out of reach
// under a closed lid. The outlines of paper and glass overlap, and the paper comes first so that
// the book opens there.
const BuildingOfficeCopier::Tap BuildingOfficeCopier::kTaps[] = {
    back(&BuildingOfficeCopier::closeBook, &BuildingOfficeCopier::bookOpen),
    spot("openBookNext", {}, &BuildingOfficeCopier::bookOpen, &BuildingOfficeCopier::turnPage),
    stopIf(&BuildingOfficeCopier::bookOpen),
    back(&BuildingOfficeCopier::onBack),
    spot("lid", kLidClosed, &BuildingOfficeCopier::LidHandler),
    spot("copy_button", kCopyButton, &BuildingOfficeCopier::CopyHandler),
    look("screen", kScreen, kScreenLines),
    stopIf(&BuildingOfficeCopier::lidClosed),
    spot("paper", kPaper, &BuildingOfficeCopier::openBook),
    says("glass", kGlass, "The glass of copy is bed is smudged and dusty."),
};

BuildingOfficeCopier::BuildingOfficeCopier(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services), book(*this, kBookSpec) {}

void BuildingOfficeCopier::build() {
    background();
    // Read before the pictures are made, because both lid pictures take their alpha from it.
    LidOpen = record().is("Lid", "Open");
    // The door's state belongs to the office's record, not to this room's; anything but "Open"
    // there shows it closed.
    door_closed = picture("door_closed", 728, 0, recordOf(room::BuildingOffice).is("BackOfficeDoor", "Open") ? 0 : 1);
    lid_closed = picture("lid_closed", 80, 39, LidOpen ? 0 : 1);
    lid_open = picture("lid_open", 81, 0, LidOpen ? 1 : 0);
    lid_lit = picture("lid_lights", 27, 0, 0);
}

void BuildingOfficeCopier::enter() {
    // The touch table gives the lid its closed outline, so a lid saved open needs the other one
    // set here.
    hotspots().reshape(kLid.hotspot, kLid.corners(LidOpen));
    book.restore();
}

void BuildingOfficeCopier::onBack() {
    leaveTo(room::BuildingOffice);
}

void BuildingOfficeCopier::LidHandler() {
    // The alphas are set after the swing because they read the new LidOpen: once it is true,
    // lid_closed gets 0 and lid_open gets 1, so one of the two shows.
    swing(LidOpen, kLid);
    lid_closed->setAlpha(LidOpen ? 0 : 1);
    lid_open->setAlpha(LidOpen ? 1 : 0);
}

// With the lid down the copier only sounds (not over itself); with it raised the glass lights up
// and goes dark again, 2 s in which the room takes no touch.
void BuildingOfficeCopier::CopyHandler() {
    // Returns before Animating is raised, so the room still takes touches while the copier sounds.
    if (!LidOpen) {
        if (!sfx().soundManager->soundIsPlaying("Copier")) sfx().PlaySFX_Copier();
        return;
    }
    Animating = true;
    sfx().PlaySFX_Copier();
    auto rise = tween(lid_lit, LIGHT_SECONDS, "easeInOut");
    rise->fadeTo(1);
    // The second fade starts from the first one's callback, so the two never compete for the same
    // alpha. Clearing Animating any earlier would let another press start a new rise during the
    // fall.
    rise->setOnComplete([this] {
        auto fall = tween(lid_lit, LIGHT_SECONDS, "easeInOut");
        fall->fadeTo(0);
        fall->setOnComplete([this] { Animating = false; });
    });
}

} // namespace vantrel
