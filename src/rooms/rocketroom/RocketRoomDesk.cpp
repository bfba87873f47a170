/*
 * Runs a close-up of a desk whose movable parts are restored from the record, changed by touches
 * and saved as they change. build() turns the record into flags and pictures, and enter() then
 * fits the hotspots to the parts that were left open. The touch table has two layers, the open
 * book first and the desk beneath it. Both drawers share one picture and one record key, so a move
 * of either goes through drawerMoved, which looks at both flags.
 */
#include "rooms/rocketroom/RocketRoomDesk.h"

#include <string>

#include "engine/display/Image.h"
#include "screens/inventory/ItemTable.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"rocketRoomDesk_01", "RocketRoomDesk/rocketRoomDesk_bg.jpg"},
    {"rocketRoomDesk_02", "RocketRoomDesk/RocketRoomDesk_Sprite_01.png"},
    {"rocketRoomDesk_03", "RocketRoomDesk/RocketRoomDesk_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::RocketRoomDesk, kFiles};

constexpr Point kBook[] = {{406, 237}, {535, 157}, {621, 165}, {741, 242}, {735, 270}, {640, 369}};
constexpr Point kKey[] = {{294, 254}, {338, 244}, {392, 260}, {401, 300}, {356, 319}, {290, 303}};
// The top and the two drawers have two outlines each, and the hotspot is reshaped between them. A
// touch at (250, 50) hits the top while it is on; once it lies at kTopOff the same touch reaches
// the head behind it.
constexpr Point kTopOn[] = {{187, 16}, {275, 7}, {312, 54}, {238, 84}};
constexpr Point kTopOff[] = {{71, 119}, {95, 113}, {138, 120}, {166, 93}, {199, 113},
                             {183, 144}, {150, 155}, {112, 152}, {89, 143}};
constexpr Point kUpperClosed[] = {{46, 254}, {188, 303}, {207, 389}, {77, 346}};
constexpr Point kUpperOpen[] = {{0, 305}, {53, 270}, {185, 303}, {201, 377}, {110, 484}, {0, 401}};
constexpr Point kLowerClosed[] = {{77, 346}, {211, 393}, {230, 481}, {108, 434}};
constexpr Point kLowerOpen[] = {{0, 430}, {84, 359}, {204, 394}, {225, 460}, {184, 512}, {20, 512}};
constexpr Point kHead[] = {{179, 36}, {282, 12}, {327, 95}, {329, 171}, {258, 187}, {198, 126}};
constexpr Point kSlime[] = {{124, 195}, {124, 189}, {222, 108}, {345, 132},
                            {360, 186}, {337, 230}, {233, 313}, {174, 294}};
constexpr Point kBlueprint[] = {{361, 221}, {436, 124}, {723, 176}, {794, 235}, {793, 376}, {544, 484}, {419, 332}};
constexpr Point kFloor[] = {{141, 458}, {232, 476}, {328, 357}, {331, 499}, {173, 506}};
constexpr Point kBookNext[] = {{390, 5}, {545, 3}, {714, 384}, {395, 494}};
constexpr Point kBookBack[] = {{65, 15}, {287, 0}, {380, 7}, {385, 490}, {269, 493}, {50, 504}};

// The top of the head: "Off" lying beside it, "On" the head.
constexpr Hinge kTop{.key = "Top", .openValue = "Off", .closedValue = "On", .hotspot = "top",
                     .openCorners = kTopOff, .closedCorners = kTopOn};

// The position in this array is the number saved under "BookCurrentPage", so reordering the pages
// changes what an existing record opens.
constexpr std::string_view kBookPages[] = {"CryptoBook_page_0", "CryptoBook_page_1", "CryptoBook_page_2",
                                           "CryptoBook_page_3", "CryptoBook_page_4"};
constexpr OverlaySpec kBookSpec{
    .pages = kBookPages,
    .openKey = "Book",
    .pageKey = "BookCurrentPage",
    .noteLeft = "crypto_book_page_00",
    .noteRight = "crypto_book_page_01",
    .nextCorners = kBookNext,
    .prevCorners = kBookBack,
    .sound = &SoundFX::PlaySFX_PageTurn,
};

constexpr Placed kKeyPicture{"key", 306, 269};
constexpr Placed kTopOnPicture{"top_on", 207, 26};
constexpr Placed kTopOffPicture{"top_off", 81, 105};
constexpr Placed kDrawerPicture{"drawer_lower", 0, 254};
// The drawer picture by which drawers are open, [upper][lower], and the record's word for it.
constexpr std::string_view kDrawerPictures[2][2] = {{"", "drawer_lower"}, {"drawer_upper", "drawer_both"}};
// Indexed like the pictures, with false as 0 and true as 1: upper open and lower closed is [1][0],
// "Upper". build() compares against these same words, so change them together. "Closed" matches
// neither test there and gives two closed drawers, just as an absent value does.
constexpr std::string_view kDrawerValues[2][2] = {{"Closed", "Lower"}, {"Upper", "Both"}};

constexpr LookLines kHeadLines = {
    "The broken and burnt animatronic human head.",
    "The face and skull are made from ultra-thin metals and polyurethane, now brittle from extreme heat.",
    "It looks like the skull burnt from the inside out, there are even traces of small explosions..."};
constexpr LookLines kSlimeLines = {
    "An oily light blue fluid has oozed from the broken head.",
    "The ooze must have been sort of lubricant for the minute parts of the robotic head and face...",
    "The oily ooze is thick and viscous; it sticks to my fingers."};
constexpr LookLines kBlueprintLines = {
    "Blueprints cover the table...", "The blueprints depicts mechanical parts of dizzying complexity.",
    "The blueprint looks to be concerned with the mechanics of the animatronic head."};

} // namespace

// The first row that fits takes the touch, so the order matters. stopIf keeps touches from falling
// through an open book to the desk, where the second back row would leave the room. The key stands
// before the slime because they overlap: a touch at (300, 256) lies inside both outlines and goes
// to the key.
const RocketRoomDesk::Tap RocketRoomDesk::kTaps[] = {
    // The book, while it is open: the back button closes it and only its pages answer.
    back(&RocketRoomDesk::closeBook, &RocketRoomDesk::BookIsOpen),
    spot("openBookNext", {}, &RocketRoomDesk::BookIsOpen, &RocketRoomDesk::nextPage),
    spot("openBookBack", {}, &RocketRoomDesk::BookIsOpen, &RocketRoomDesk::previousPage),
    stopIf(&RocketRoomDesk::BookIsOpen),
    // The desk; the key is tested before everything it overlaps, taken or not.
    back(&RocketRoomDesk::onBack),
    spot("book", kBook, &RocketRoomDesk::openBook),
    spot("key", kKey, &RocketRoomDesk::KeyHandler),
    spot("top", kTopOn, &RocketRoomDesk::TopHandler),
    spot("drawer_upper", kUpperClosed, &RocketRoomDesk::DrawerUpperHandler),
    spot("drawer_lower", kLowerClosed, &RocketRoomDesk::DrawerLowerHandler),
    look("head", kHead, kHeadLines),
    look("slime", kSlime, kSlimeLines),
    look("blueprint", kBlueprint, kBlueprintLines),
    says("floor", kFloor, "The oily fluid has dripped onto the floor."),
};

// The overlay is handed this room while the room's constructor is still running; the base class is
// complete by then, the members declared after book are not.
RocketRoomDesk::RocketRoomDesk(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services), book(*this, kBookSpec) {}

void RocketRoomDesk::build() {
    background();
    const RoomRecord own = record();
    KeyPickedUp = own.is("Key", "PickedUp");
    TopOpen = own.is("Top", "Off");
    // One word carries two flags, so "Both" has to be tested for each drawer.
    UpperDrawerOpen = own.is("Drawer", "Upper") || own.is("Drawer", "Both");
    LowerDrawerOpen = own.is("Drawer", "Lower") || own.is("Drawer", "Both");
    key = picture(kKeyPicture, KeyPickedUp ? 0 : 1);
    top_on = picture(kTopOnPicture, TopOpen ? 0 : 1);
    top_off = picture(kTopOffPicture, TopOpen ? 1 : 0);
    const std::string_view shown = kDrawerPictures[UpperDrawerOpen][LowerDrawerOpen];
    // The picture is always created, with the lower drawer's texture as a start, so that
    // drawerMoved has something to change even when both drawers begin closed. It is then hidden
    // by its alpha.
    drawer = picture(kDrawerPicture, shown.empty() ? 0 : 1);
    if (!shown.empty()) show(*drawer, std::string(shown));
}

void RocketRoomDesk::enter() {
    // The touch table starts with the closed outlines, so a part left open on an earlier visit
    // needs its hotspot moved; otherwise touches would answer where the closed part used to be.
    if (TopOpen) hotspots().reshape(kTop.hotspot, kTop.openCorners);
    if (UpperDrawerOpen) hotspots().reshape("drawer_upper", kUpperOpen);
    if (LowerDrawerOpen) hotspots().reshape("drawer_lower", kLowerOpen);
    book.restore();
}

void RocketRoomDesk::onBack() {
    leaveTo(room::RocketRoom);
}

void RocketRoomDesk::KeyHandler() {
    // takeItem's result becomes the flag: a refused take leaves it false and the next touch tries
    // again. Once it is true, the row still takes the touch but does nothing.
    if (!KeyPickedUp) KeyPickedUp = takeItem(Item::SmallKey, *key, "Key");
}

// Lifting it off clinks, then thumps; putting it back thumps, then clinks.
void RocketRoomDesk::TopHandler() {
    // swing flips TopOpen, so this test sees the state before the move and the same test below
    // sees the state after it. That is how one pair of lines gives two different sounds.
    if (TopOpen) sfx().PlaySFX_Thump();
    else sfx().PlaySFX_ClinkOne();
    swing(TopOpen, kTop);
    if (TopOpen) sfx().PlaySFX_Thump();
    else sfx().PlaySFX_ClinkOne();
    top_on->setAlpha(TopOpen ? 0 : 1);
    top_off->setAlpha(TopOpen ? 1 : 0);
}

void RocketRoomDesk::DrawerUpperHandler() {
    UpperDrawerOpen = !UpperDrawerOpen;
    drawerMoved(true);
}

void RocketRoomDesk::DrawerLowerHandler() {
    LowerDrawerOpen = !LowerDrawerOpen;
    drawerMoved(false);
}

// The caller has already flipped the flag. Hotspot and sound concern the drawer that moved, while
// record and picture depend on both: with the lower one open, opening the upper gives [1][1],
// "Both" and "drawer_both"; closing the lower next gives [1][0], "Upper" and "drawer_upper".
void RocketRoomDesk::drawerMoved(bool upper) {
    const bool open = upper ? UpperDrawerOpen : LowerDrawerOpen;
    // The open outline has six points and the closed one four, so they are arrays of different
    // types. The explicit span gives both branches of the conditional a common type.
    if (upper) hotspots().reshape("drawer_upper", open ? std::span<const Point>(kUpperOpen) : kUpperClosed);
    else hotspots().reshape("drawer_lower", open ? std::span<const Point>(kLowerOpen) : kLowerClosed);
    if (open) sfx().PlaySFX_DrawerOpen();
    else sfx().PlaySFX_DrawerClose();
    write("Drawer", std::string(kDrawerValues[UpperDrawerOpen][LowerDrawerOpen]));
    // With both closed the picture keeps its texture and is hidden.
    const std::string_view shown = kDrawerPictures[UpperDrawerOpen][LowerDrawerOpen];
    // The entry for two closed drawers is an empty name, which is no texture, so show is skipped
    // for it.
    if (!shown.empty()) show(*drawer, std::string(shown));
    drawer->setAlpha(shown.empty() ? 0 : 1);
}

} // namespace vantrel
