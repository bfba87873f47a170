/*
 * Shows the reception counter as its saved record describes it and lets taps change it. build()
 * reads the record into two flags and creates the pictures, enter() then fits the drawer's touch
 * area and the sign-in sheet to that state, and DrawerHandler() keeps flag, record, pictures and
 * touch area in step from then on. One tap table serves two situations: its first rows apply while
 * the sheet is open, and a stop row holds touches back from the counter beneath.
 */
#include "rooms/lobby/LobbyCounter.h"

#include <span>
#include <string_view>

#include "engine/display/Image.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/ItemTable.h"
#include "services/Services.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"lobbyCounter_01", "LobbyCounter/lobbyCounter_bg.jpg"},
    {"lobbyCounter_02", "LobbyCounter/LobbyCounter_Sprite_01.png"},
    {"lobbyCounter_03", "LobbyCounter/LobbyCounter_Sprite_01.xml"},
    {"lobbyCounter_04", "LobbyCounter/SignIn_Sprite.png"},
    {"lobbyCounter_05", "LobbyCounter/SignIn_Sprite.xml"},
};
constexpr RoomSpec kSpec{room::LobbyCounter, kFiles};

constexpr Point kDesk[] = {{373, 179}, {416, 94}, {506, 104}, {611, 145}, {629, 251}, {600, 293}, {515, 277}, {391, 204}};
constexpr Point kDrawerClosed[] = {{120, 239}, {212, 210}, {222, 321}, {141, 361}};
constexpr Point kDrawerOpen[] = {{203, 212}, {272, 231}, {275, 350}, {206, 319}};
constexpr Point kBook[] = {{621, 202}, {673, 195}, {779, 230}, {709, 257}, {628, 231}};
constexpr Point kBinders[] = {{0, 120}, {155, 145}, {222, 169}, {222, 190}, {48, 247}, {0, 230}};
constexpr Point kPen[] = {{598, 297}, {579, 332}, {508, 290}, {529, 280}};
constexpr Point kWindow[] = {{378, 0}, {678, 0}, {720, 175}, {617, 153}, {372, 117}};
constexpr Point kLogo[] = {{53, 0}, {240, 0}, {237, 24}, {162, 114}, {63, 82}};
constexpr Point kChair[] = {{245, 170}, {265, 128}, {300, 129}, {341, 216}, {401, 220},
                            {437, 263}, {433, 329}, {346, 341}, {290, 326}, {265, 219}};
constexpr Point kTrash[] = {{23, 338}, {90, 309}, {130, 339}, {131, 435}, {81, 460}};
// Falls almost wholly within the closed drawer's outline but clear of the open one: the fuse ends
// at x 195, the open outline starts at x 203. Reshaping the drawer is what leaves the fuse free to
// be touched.
constexpr Point kFuse[] = {{127, 278}, {148, 252}, {190, 257}, {195, 340}, {170, 355}, {141, 341}};
constexpr Point kSheetHeading[] = {{111, 38}, {639, 27}, {631, 112}, {118, 122}};
constexpr Point kSheetRow[] = {{118, 179}, {671, 168}, {673, 211}, {118, 225}};
constexpr Point kSheetPaper[] = {{118, 129}, {662, 111}, {673, 404}, {609, 424}, {126, 437}};

constexpr std::string_view kSheetPages[] = {"SignIn_Page_00"};
constexpr OverlaySpec kSignInSpec{.pages = kSheetPages, .openKey = "Letter"};

} // namespace

const LobbyCounter::Tap LobbyCounter::kTaps[] = {
    // The sign-in sheet, while it is open: the back button closes it.
    back(&LobbyCounter::closeLetter, &LobbyCounter::LetterIsOpen),
    says("openLetter", kSheetHeading, "The Vantrel Corporation's official sign-in sheet for the building.",
         &LobbyCounter::LetterIsOpen),
    says("openLetter_01", kSheetRow, "Looks like some one hasn't signed out today.", &LobbyCounter::LetterIsOpen),
    says("openLetter_paper", kSheetPaper, "It's a list of the people who came into the building today.",
         &LobbyCounter::LetterIsOpen),
    stopIf(&LobbyCounter::LetterIsOpen),
    // The counter.
    back(&LobbyCounter::onBack),
    spot("desk", kDesk, &LobbyCounter::toDesk),
    spot("drawer", kDrawerClosed, &LobbyCounter::DrawerHandler),
    spot("book", kBook, &LobbyCounter::openLetter),
    says("binders", kBinders, "Some binders and file storage materials."),
    says("pen", kPen, "A ball-point pen."),
    says("window", kWindow, "The wind rattles the glass."),
    says("logo", kLogo, "The red paint of the logo is chipping slightly."),
    says("chair", kChair, "I wonder if anyone is supposed to be on security duty now..."),
    says("trash", kTrash, "There is nothing of interest in the trash can."),
    spot("fuse", kFuse, &LobbyCounter::fuseReachable, &LobbyCounter::FuseHandler),
};

LobbyCounter::LobbyCounter(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services), signIn(*this, kSignInSpec) {}

void LobbyCounter::build() {
    background();
    const RoomRecord counter = record();
    DrawerOpen = counter.is("Drawer", "Open");
    FusePickedUp = counter.is("Fuse", "PickedUp");
    drawer = picture("drawer", 132, 214);
    fuse = picture("fuse", 152, 275);
    // The screen's state belongs to the desk room, which writes "Screen" when its computer boots.
    // Nothing here changes it, so one reading per build is enough.
    screen = picture("desk_screen", 515, 132, recordOf(room::LobbyDesk).is("Screen", "on") ? 1 : 0);
    // Comes last because it needs both flags and dereferences both pictures.
    showDrawer();
}

void LobbyCounter::enter() {
    // The tap table starts with the closed outline, so a closed drawer needs no reshaping.
    if (DrawerOpen) hotspots().reshape("drawer", kDrawerOpen);
    signIn.restore();
    // The counter's music, once per game, on the first visit that finds no track current.
    firstVisitMusic([](Music& music) { music.LoadMorGu(true, 3); });
    ambient().LoadBuildingHum(true, 999);
}

// An open drawer with the fuse still inside gives alphas 1 and 1, an emptied one 1 and 0, a closed
// one 0 and 0.
void LobbyCounter::showDrawer() {
    drawer->setAlpha(DrawerOpen ? 1 : 0);
    fuse->setAlpha(DrawerOpen && !FusePickedUp ? 1 : 0);
}

void LobbyCounter::onBack() {
    leaveTo(room::Lobby);
}

void LobbyCounter::toDesk() { walk(room::LobbyDesk, Walk::Cross); }

void LobbyCounter::openLetter() {
    sfx().PlaySFX_PageTurn();
    signIn.open();
}

void LobbyCounter::closeLetter() {
    if (auto& readOut = switcher().ReadOutObj) readOut->HideReadOut();
    sfx().PlaySFX_PageTurn();
    signIn.close();
}

void LobbyCounter::DrawerHandler() {
    sfx().PlaySFX_Thump();
    // Flipped first, because the record, the pictures and the touch area below are all derived
    // from the new value.
    DrawerOpen = !DrawerOpen;
    write("Drawer", DrawerOpen ? "Open" : "Closed");
    showDrawer();
    hotspots().reshape("drawer", DrawerOpen ? std::span<const Point>(kDrawerOpen) : kDrawerClosed);
}

void LobbyCounter::FuseHandler() {
    // fuseReachable() tests the drawer alone, so a touch on the empty spot still arrives here
    // after the pick-up and must not take the item twice.
    if (FusePickedUp) return;
    sfx().PlaySFX_Thump();
    // The flag takes takeItem()'s answer: if that is false, a later touch can try again.
    FusePickedUp = takeItem(Item::FuseGreen, *fuse, "Fuse");
}

} // namespace vantrel
