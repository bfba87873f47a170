/*
 * Shows the desk with its drawers, box, items, booklet and computer screen, and keeps their state
 * in the room's record. build() reads the record into flags and draws the pictures from them;
 * enter() then gives the hotspots the matching outlines and restores the booklet. After that,
 * drawers and box go through swingOpen, items through take, and the screen either boots or leads
 * to the computer. An item's picture and its touch row share one condition: its container is open
 * and it has not been taken.
 */
#include "rooms/office/BuildingOfficeDesk.h"

#include "engine/display/Image.h"
#include "rooms/play/GamePlayHandler.h"
#include "services/Services.h"
#include "services/sound/Ambient.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"buildingOfficeDesk_01", "BuildingOfficeDesk/buildingOfficeDesk_bg.jpg"},
    {"buildingOfficeDesk_02", "BuildingOfficeDesk/BuildingOfficeDesk_Sprite_01.png"},
    {"buildingOfficeDesk_03", "BuildingOfficeDesk/BuildingOfficeDesk_Sprite_01.xml"},
    {"buildingOfficeDesk_04", "BuildingOfficeDesk/BuildingOfficeDesk_Sprite_02.png"},
    {"buildingOfficeDesk_05", "BuildingOfficeDesk/BuildingOfficeDesk_Sprite_02.xml"},
};
constexpr RoomSpec kSpec{room::BuildingOfficeDesk, kFiles};

constexpr double BOOT_SECONDS = 2;
constexpr double HUM_FADE_SECONDS = 0.5;

constexpr Point kScreen[] = {{38, 38},   {235, 10},  {258, 132}, {253, 167}, {316, 177},
                             {213, 274}, {148, 241}, {196, 193}, {76, 181}};
constexpr Point kDrawerUpperClosed[] = {{126, 344}, {338, 289}, {341, 360}, {141, 416}};
constexpr Point kDrawerUpperOpen[] = {{140, 350}, {325, 300}, {385, 375}, {384, 436}, {180, 499}};
constexpr Point kKnob[] = {{200, 385}, {226, 344}, {276, 358}, {280, 398}, {238, 412}};
constexpr Point kDrawerMiddleClosed[] = {{146, 416}, {336, 363}, {339, 421}, {156, 478}};
constexpr Point kDrawerMiddleOpen[] = {{151, 416}, {331, 364}, {386, 446}, {386, 501}, {366, 508}, {177, 508}};
constexpr Point kWrench[] = {{226, 399}, {310, 374}, {355, 431}, {325, 458}, {245, 433}};
constexpr Point kDrawerLowerClosed[] = {{157, 479}, {340, 423}, {343, 477}, {243, 510}, {165, 508}};
constexpr Point kDrawerLowerOpen[] = {{158, 477}, {332, 426}, {385, 507}, {166, 507}};
constexpr Point kBook[] = {{330, 168}, {433, 162}, {475, 237}, {351, 251}};
constexpr Point kFuse[] = {{527, 130}, {556, 76}, {586, 86}, {600, 105}, {568, 152}};
constexpr Point kBoxClosed[] = {{480, 122}, {520, 83}, {572, 83}, {623, 112}, {613, 168}, {586, 210}, {483, 183}};
constexpr Point kBoxOpen[] = {{456, 133}, {495, 90}, {532, 86}, {623, 111},
                              {640, 163}, {617, 196}, {588, 207}, {481, 183}};
constexpr Point kBlueprints[] = {{318, 124}, {367, 78}, {524, 47}, {546, 15},
                                 {585, 10},  {736, 138}, {658, 180}, {456, 175}};
constexpr Point kChair[] = {{446, 360}, {476, 332}, {656, 334}, {635, 243}, {663, 172},
                            {730, 162}, {773, 244}, {734, 375}, {568, 495}, {463, 478}};
// The two pages need separate outlines: the first spans x from 227 to 565, the second from 83 to
// 718. fitPage() chooses between them.
constexpr Point kPage0[] = {{227, 3}, {565, 0}, {562, 501}, {229, 497}};
constexpr Point kPage1[] = {{90, 7},    {349, 0},   {409, 6},   {473, 0},   {718, 8},  {716, 105},
                            {710, 497}, {475, 505}, {404, 496}, {333, 502}, {83, 496}};

// The three drawers and the box: each keeps "open" or "closed"; the drawers slide, the box thumps.
constexpr Hinge openOrClosed(std::string_view key, std::string_view hotspot, std::span<const Point> open,
                             std::span<const Point> closed, void (SoundFX::*opens)() = &SoundFX::PlaySFX_DrawerOpen,
                             void (SoundFX::*closes)() = &SoundFX::PlaySFX_DrawerClose) {
    // The stored values are lower case here, while the copier's lid uses "Open". build() compares
    // with "open", so the spelling has to agree in both places.
    return {.key = key, .openValue = "open", .closedValue = "closed", .hotspot = hotspot,
            .openCorners = open, .closedCorners = closed, .opens = opens, .closes = closes};
}
// The hotspot names in these four have to match the rows of kTaps, because enter() finds the
// hotspots to reshape by them.
constexpr Hinge kDrawerUpper = openOrClosed("DrawerUpper", "drawer_upper", kDrawerUpperOpen, kDrawerUpperClosed);
constexpr Hinge kDrawerMiddle = openOrClosed("DrawerMiddle", "drawer_middle", kDrawerMiddleOpen, kDrawerMiddleClosed);
constexpr Hinge kDrawerLower = openOrClosed("DrawerLower", "drawer_lower", kDrawerLowerOpen, kDrawerLowerClosed);
constexpr Hinge kBox = openOrClosed("Box", "box", kBoxOpen, kBoxClosed, &SoundFX::PlaySFX_Thump, &SoundFX::PlaySFX_Thump);

constexpr std::string_view kPages[] = {"morse_page_00", "morse_page_01"};
// nextCorners carries the first page's outline only; fitPage() replaces it when the second page is
// on view.
constexpr OverlaySpec kBookSpec{
    .pages = kPages,
    .openKey = "Book",
    .pageKey = "BookCurrentPage",
    .noteLeft = "morse_book_page_00",
    .noteRight = "morse_book_page_01",
    .nextCorners = kPage0,
    .sound = &SoundFX::PlaySFX_PageTurn,
};

} // namespace

// The knob lies inside the open upper drawer's outline and the wrench inside the open middle
// drawer's, so their rows come just before their drawer's; with the box open and the controller
// taken, its place answers as the box inside the box's outline and with nothing outside it.
const BuildingOfficeDesk::Tap BuildingOfficeDesk::kTaps[] = {
    back(&BuildingOfficeDesk::closeBook, &BuildingOfficeDesk::bookOpen),
    spot("openBookNext", {}, &BuildingOfficeDesk::bookOpen, &BuildingOfficeDesk::turnPage),
    stopIf(&BuildingOfficeDesk::bookOpen),
    back(&BuildingOfficeDesk::onBack),
    spot("screen", kScreen, &BuildingOfficeDesk::ScreenHandler),
    spot("knob", kKnob, &BuildingOfficeDesk::knobThere, &BuildingOfficeDesk::KnobHandler),
    spot("drawer_upper", kDrawerUpperClosed, &BuildingOfficeDesk::UpperDrawerHandler),
    spot("allen_wrench", kWrench, &BuildingOfficeDesk::wrenchThere, &BuildingOfficeDesk::WrenchHandler),
    spot("drawer_middle", kDrawerMiddleClosed, &BuildingOfficeDesk::DrawerMiddleHandler),
    spot("drawer_lower", kDrawerLowerClosed, &BuildingOfficeDesk::DrawerLowerHandler),
    spot("book", kBook, &BuildingOfficeDesk::openBook),
    spot("fuse", kFuse, &BuildingOfficeDesk::controllerThere, &BuildingOfficeDesk::FuseHandler),
    spot("box", kBoxClosed, &BuildingOfficeDesk::BoxHandler),
    spot("fuse", {}, &BuildingOfficeDesk::boxOpen, &BuildingOfficeDesk::ignore),
    says("blueprints", kBlueprints, "Stacks of blue prints for what looks like some incredibly complicated machine"),
    says("chair", kChair, "A rather uncomfortable and slightly soiled looking chair..."),
};

BuildingOfficeDesk::BuildingOfficeDesk(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services), book(*this, kBookSpec) {}

void BuildingOfficeDesk::build() {
    background();
    // All flags are read before the first picture is made, since knobThere(), wrenchThere() and
    // controllerThere() each combine two of them to set an alpha.
    const RoomRecord own = record();
    KnobPickedUp = own.is("Knob", "PickedUp");
    AllenWrenchPickedUp = own.is("AllenWrench", "PickedUp");
    FusePickedUp = own.is("Fuse", "PickedUp");
    DrawerUpperOpen = own.is("DrawerUpper", "open");
    DrawerMiddleOpen = own.is("DrawerMiddle", "open");
    DrawerLowerOpen = own.is("DrawerLower", "open");
    BoxOpen = own.is("Box", "open");
    ComputerOn = own.is("Computer", "On");

    // Bottom to top: the wrench lies under the upper drawer.
    drawer_lower = picture("drawer_lower", 153, 423, DrawerLowerOpen ? 1 : 0);
    drawer_middle = picture("drawer_middle", 142, 366, DrawerMiddleOpen ? 1 : 0);
    allen_wrench = picture("allen_wench", 246, 391, wrenchThere() ? 1 : 0);
    drawer_upper = picture("drawer_upper", 131, 298, DrawerUpperOpen ? 1 : 0);
    door = picture("door_closed", 14, 0);
    // The controller is made after the box and the knob after the upper drawer, so that each lies
    // above the picture of what holds it.
    box = picture("box_open", 450, 85, BoxOpen ? 1 : 0);
    fuse = picture("fuse", 531, 107, controllerThere() ? 1 : 0);
    knob = picture("knob", 217, 357, knobThere() ? 1 : 0);
    // With the computer off this is the starting screen at alpha 0, waiting for ScreenHandler() to
    // fade it in; with it on, the lasting screen is shown at once.
    screen = picture(ComputerOn ? "screen_on" : "screen_turn_on", 48, 14, ComputerOn ? 1 : 0);
}

// The touch table starts the drawers and the box with their closed outlines, so the saved state
// has to be carried over to the hotspots on entry. An upper drawer saved open, for example, gets
// kDrawerUpperOpen in place of kDrawerUpperClosed.
void BuildingOfficeDesk::enter() {
    for (auto [hinge, open] : {std::pair{&kDrawerUpper, DrawerUpperOpen}, std::pair{&kDrawerMiddle, DrawerMiddleOpen},
                               std::pair{&kDrawerLower, DrawerLowerOpen}, std::pair{&kBox, BoxOpen}})
        hotspots().reshape(hinge->hotspot, hinge->corners(open));
    book.restore();
    // Comes after the restore because it asks the booklet whether it is open and at which page.
    fitPage();
    // Done on each entry: the hum's volume goes down to 0 over half a second instead of breaking
    // off.
    ambient().soundManager->tweenVolumeComplex("ElectricHum", 0, HUM_FADE_SECONDS, std::string("stop"));
}

void BuildingOfficeDesk::onBack() {
    leaveTo(room::BuildingOffice);
}

void BuildingOfficeDesk::ScreenHandler() {
    // A computer that is already on is left as it is, and the touch crosses to its own room.
    if (ComputerOn) {
        walk(room::BuildingOfficeComputer, Walk::Cross);
        return;
    }
    // Keeps touches out during the fade. ComputerOn is already true by then, so a second touch
    // would otherwise walk away before the boot has ended.
    Animating = true;
    sfx().PlaySFX_BootUp();
    // Saved at the start of the boot, not at its end, so the computer counts as on even if the
    // fade is cut short.
    write("Computer", "On");
    ComputerOn = true;
    linearTween(screen, BOOT_SECONDS, "alpha", 1, [this] { ComputerFadeInCallback(); });
}

void BuildingOfficeDesk::ComputerFadeInCallback() {
    // Swaps the starting picture for the one build() chooses on later visits, so a fresh boot and
    // a return to the room end up looking the same.
    show(*screen, "screen_on");
    sfx().PlaySFX_Click();
    sfx().PlaySFX_ComputerBeepsTwo();
    Animating = false;
}

void BuildingOfficeDesk::UpperDrawerHandler() {
    // The knob is passed along with its taken flag so that reopening the drawer does not show it
    // again.
    swingOpen(DrawerUpperOpen, kDrawerUpper, *drawer_upper, knob.get(), KnobPickedUp);
}

void BuildingOfficeDesk::DrawerMiddleHandler() {
    swingOpen(DrawerMiddleOpen, kDrawerMiddle, *drawer_middle, allen_wrench.get(), AllenWrenchPickedUp);
}

void BuildingOfficeDesk::DrawerLowerHandler() {
    // Nothing lies in the lower drawer, so there is no content to show and the last argument is
    // not looked at.
    swingOpen(DrawerLowerOpen, kDrawerLower, *drawer_lower, nullptr, false);
}

void BuildingOfficeDesk::BoxHandler() { swingOpen(BoxOpen, kBox, *box, fuse.get(), FusePickedUp); }

// The swing changes the caller's flag through the reference, and the alphas below read the new
// value. Opening the upper drawer with the knob already taken gives the drawer 1 and the knob 0;
// closing it gives 0 to both. A null content is allowed and skipped.
void BuildingOfficeDesk::swingOpen(bool& open, const Hinge& hinge, Image& picture, Image* content,
                                   bool contentTaken) {
    swing(open, hinge);
    picture.setAlpha(open ? 1 : 0);
    if (content) content->setAlpha(open && !contentTaken ? 1 : 0);
}

void BuildingOfficeDesk::KnobHandler() { take(KnobPickedUp, *knob, "Knob", Item::Knob); }

void BuildingOfficeDesk::WrenchHandler() { take(AllenWrenchPickedUp, *allen_wrench, "AllenWrench", Item::AllenWrench); }

// The record calls it "Fuse" and the inventory Controller. build() reads the same key back, so
// changing it in one place alone would put a taken controller back into the box.
void BuildingOfficeDesk::FuseHandler() { take(FusePickedUp, *fuse, "Fuse", Item::Controller); }

void BuildingOfficeDesk::take(bool& taken, Image& picture, const char* key, Item item) {
    // The result goes straight into the flag. Once it is true, the condition on the item's touch
    // row fails and its hotspot no longer answers, which is what limits an item to being taken
    // once.
    taken = takeItem(item, picture, key);
}

void BuildingOfficeDesk::openBook() {
    book.open();
    // Has to follow the opening, because fitPage() does nothing while the booklet is closed.
    fitPage();
}

// The turn comes first, so that the outline is chosen by the new page and not by the one just
// left.
void BuildingOfficeDesk::turnPage() {
    book.turn(1);
    fitPage();
}

// Page 1 takes kPage1 and any other page kPage0. The explicit span is needed because the arrays
// differ in length, 11 corners against 4, and so have no common type of their own.
void BuildingOfficeDesk::fitPage() {
    if (book.isOpen())
        hotspots().reshape(kBookSpec.nextHotspot, book.page() == 1 ? std::span<const Point>(kPage1) : kPage0);
}

} // namespace vantrel
