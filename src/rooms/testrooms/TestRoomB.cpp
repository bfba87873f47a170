/*
 * Sets up a close-up room full of overlapping touch areas, where the order of kTaps decides which
 * one answers. build() reads the lid's state and enter() applies it to the hotspot and restores
 * the book, so they must run in that order. While the book is open its own rows take over the
 * screen.
 */
#include "rooms/testrooms/TestRoomB.h"

#include "services/Services.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"testRoomB_01", "TestRoomB/testRoomB_bg.jpg"},
    {"testRoomB_02", "TestRoomB/TestRoomB_Sprite_01.png"},
    {"testRoomB_03", "TestRoomB/TestRoomB_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{TestRoomB::NAME, kFiles};

// The back arrow covers (690, 0) to (790, 80): the corner spot overlaps its left part and comes
// before the back row, the shelf spot overlaps its right part and comes after it.
constexpr Point kCorner[] = {{640, 0}, {720, 0}, {720, 60}, {640, 60}};
constexpr Point kShelf[] = {{760, 0}, {800, 0}, {800, 120}, {760, 120}};
constexpr Point kBook[] = {{300, 400}, {420, 400}, {420, 470}, {300, 470}};
// Lies wholly inside kBig, so its row must come first: (120, 120) answers as the small box, (200,
// 200) as the big one.
constexpr Point kSmall[] = {{100, 100}, {160, 100}, {160, 160}, {100, 160}};
constexpr Point kBig[] = {{50, 50}, {250, 50}, {250, 250}, {50, 250}};
constexpr Point kLidClosed[] = {{400, 200}, {600, 200}, {600, 300}, {400, 300}};
constexpr Point kLidOpen[] = {{400, 120}, {600, 120}, {600, 180}, {400, 180}};
// Partly under the closed lid and partly below it. At (500, 250) a closed lid takes the touch; at
// (500, 320) the lid is missed, and stopIf(lidClosed) keeps this spot from answering.
constexpr Point kInside[] = {{420, 220}, {580, 220}, {580, 340}, {420, 340}};
constexpr Point kRadio[] = {{50, 350}, {150, 350}, {150, 450}, {50, 450}};
constexpr Point kNextPage[] = {{400, 56}, {700, 56}, {700, 456}, {400, 456}};
constexpr Point kPrevPage[] = {{100, 56}, {400, 56}, {400, 456}, {100, 456}};

constexpr Hinge kLid{.key = "Lid", .hotspot = "lid", .openCorners = kLidOpen, .closedCorners = kLidClosed};

constexpr LookLines kSmallLines = {"A small box.", "The small box is shut.", "Still the small box."};
constexpr LookLines kBigLines = {"A big box.", "The big box is empty.", "Still the big box."};

constexpr std::string_view kPages[] = {"book_page_00", "book_page_01"};
constexpr OverlaySpec kBookSpec{
    .pages = kPages,
    .pageX = 100,
    .pageY = 56,
    .openKey = "Book",
    .pageKey = "BookPage",
    .noteLeft = "vantreldyne",
    .nextCorners = kNextPage,
    .prevCorners = kPrevPage,
    .sound = &SoundFX::PlaySFX_PageTurn,
};

} // namespace

// With the book open, stopIf() ends the search before the room's own rows, so the back arrow
// closes the book instead of leaving. With it closed, (700, 30) goes to the corner, (770, 40) to
// the back arrow and (795, 40) to the shelf.
const TestRoomB::Tap TestRoomB::kTaps[] = {
    back(&TestRoomB::closeBook, &TestRoomB::bookOpen),
    spot("openBookNext", {}, &TestRoomB::bookOpen, &TestRoomB::nextPage),
    spot("openBookBack", {}, &TestRoomB::bookOpen, &TestRoomB::previousPage),
    stopIf(&TestRoomB::bookOpen),
    spot("corner", kCorner, &TestRoomB::tapCorner),
    back(&TestRoomB::onBack),
    says("shelf", kShelf, "A shelf."),
    spot("book", kBook, &TestRoomB::openBook),
    look("small", kSmall, kSmallLines),
    look("big", kBig, kBigLines),
    spot("radio", kRadio, &TestRoomB::playRadio),
    spot("lid", kLidClosed, &TestRoomB::toggleLid),
    stopIf(&TestRoomB::lidClosed),
    says("inside", kInside, "Something glints inside."),
};

TestRoomB::TestRoomB(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services), book(*this, kBookSpec) {}

void TestRoomB::build() {
    background();
    picture("door_closed", 620, 180);
    lidOpen = record().is("Lid", "Open");
}

void TestRoomB::enter() {
    // kTaps starts the lid with its closed outline, so a lid recorded as open has to be reshaped
    // on entry.
    hotspots().reshape("lid", kLid.corners(lidOpen));
    book.restore();
}

void TestRoomB::onBack() {
    leaveTo("TestRoomA");
}

void TestRoomB::openBook() { book.open(); }

// The callback counts in bookGone the closings that close() reports back.
void TestRoomB::closeBook() { book.close([this] { ++bookGone; }); }

void TestRoomB::toggleLid() { swing(lidOpen, kLid); }

void TestRoomB::playRadio() {
    sfx().PlaySFX_MorseThree(999);
    ownLoop("MorseThree");
}

} // namespace vantrel
