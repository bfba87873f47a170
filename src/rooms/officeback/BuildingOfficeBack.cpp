/*
 * Shows a back room whose pictures reflect what was done in its close-ups, and handles a bookcase
 * that can hide a passage. build() reads the records of the shelf, painting and table, then picks
 * one of three bookcase states: already open, just solved and about to slide, or still locked.
 * enter() fits the bookcase's touch area to that choice, and BookCaseHandler() later changes
 * picture and area together. BookCaseUnlocked decides whether a tap opens the close-up or slides
 * the case, while BookCaseOpen holds its present position.
 */
#include "rooms/officeback/BuildingOfficeBack.h"

#include <string>

#include "engine/display/Image.h"
#include "rooms/officeback/ShelfLetter.h"
#include "services/Services.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"buildingOfficeBack_01", "BuildingOfficeBack/buildingOfficeBack_bg.jpg"},
    {"buildingOfficeBack_02", "BuildingOfficeBack/BuildingOfficeBack_Sprite_001.png"},
    {"buildingOfficeBack_03", "BuildingOfficeBack/BuildingOfficeBack_Sprite_001.xml"},
};
constexpr RoomSpec kSpec{room::BuildingOfficeBack, kFiles};
// Belongs to the chalkboard close-up described by Chalkboard below, so it stays out of this room's
// own list.
constexpr RoomFile kChalkboardFiles[] = {
    {"buildingOfficeChalkboard_01", "BuildingOfficeChalkboard/buildingOfficeChalkboard_bg.jpg"},
};

// The outline when closed reaches from x 567 to 690. The open one below starts at x 636, which
// frees most of the passage area kHidden, x 565 to 643.
constexpr Point kBookCaseClosed[] = {{573, 85}, {672, 84}, {690, 103}, {683, 186},
                                     {673, 211}, {681, 236}, {678, 307}, {567, 295}};
constexpr Point kBookCaseOpen[] = {{650, 80}, {683, 76}, {710, 126}, {676, 207}, {671, 322}, {636, 318}};
constexpr Point kDesk[] = {{293, 276}, {306, 240}, {421, 181}, {514, 189}, {545, 250}, {528, 316}, {314, 307}};
constexpr Point kChalkBoard[] = {{200, 105}, {388, 113}, {391, 193}, {331, 234}, {255, 236}, {240, 192}, {203, 192}};
constexpr Point kPainting[] = {{0, 50}, {168, 76}, {161, 201}, {0, 208}};
constexpr Point kCeiling[] = {{685, 0}, {685, 39}, {236, 67}, {0, 39}};
constexpr Point kBooksOne[] = {{0, 212}, {92, 238}, {106, 354}, {61, 398}, {0, 398}};
constexpr Point kBooksTwo[] = {{156, 273}, {193, 274}, {199, 186}, {235, 193},
                               {286, 248}, {291, 385}, {215, 382}, {151, 354}};
constexpr Point kBooksThree[] = {{325, 340}, {380, 336}, {391, 353}, {395, 426}, {313, 422}};
constexpr Point kBooksFours[] = {{433, 394}, {459, 364}, {530, 369}, {560, 330},
                                 {596, 341}, {609, 388}, {590, 439}, {464, 424}};
constexpr Point kLion[] = {{676, 204}, {695, 173}, {726, 172}, {797, 235}, {796, 345},
                           {685, 321}, {684, 303}, {721, 275}, {713, 239}, {685, 234}};
constexpr Point kFloor[] = {{70, 398}, {120, 382}, {596, 451}, {598, 510}, {85, 506}};
constexpr Point kRug[] = {{122, 383}, {569, 310}, {671, 325}, {452, 484}};
constexpr Point kHidden[] = {{571, 88}, {643, 85}, {626, 312}, {565, 291}};

// The books on the shelf, left to right, and where the room shows each (y 140).
constexpr double kCasePosX[] = {611, 619, 627, 635, 644};

// Shared by all four stretches of books together with kBooksOneLines; the choice tables below
// decide which set is used.
constexpr LookLines kBooksLines = {
    "There are books everywhere.",
    "Many of the books are very old, even ancient. Some look quite new however.",
    "Many of the books are on making things, from ancient alchemical antibiotics to zinc zeppelin zippers."};
constexpr LookLines kBooksOneLines = {
    "All of the books seem to be well used and well read.",
    "Three are old writings by forgotten scribes are mixed among pulp comics and college text-books.",
    "Some of the books are written in strange languages I cannot recognize..."};
constexpr LookLines kLionLines = {"A skeleton of a large feline... or cat.", "A small plack reads 'Smilodon, c. 55 mya.'",
                                  "The bones have fossilized and turned to stone."};
constexpr LookLines kFloorLines = {"The floor is made of large slabs of rough poured concrete.",
                                   "The ground is cold to my touch.'",
                                   "Large slabs of rough poured concrete form the rooms flooring."};
constexpr LookLines kRugLines = {"The rug is woven is made of intricately woven fine threads.",
                                 "The rug smells of coffee and tea - no doubt from many spilt cups...'",
                                 "A fine and well worn rugs lays on the floor."};

// Which of the two sets of book lines each stretch of books shows, by the counter 0, 1, 2.
constexpr std::array<const LookLines*, 3> kBooksOneChoice = {&kBooksLines, &kBooksOneLines, &kBooksOneLines};
// At counter 0 the first two stretches use kBooksLines and the last two kBooksOneLines. At 1 only
// the first uses kBooksOneLines, and at 2 only the last uses kBooksLines.
constexpr std::array<const LookLines*, 3> kBooksTwoChoice = {&kBooksLines, &kBooksLines, &kBooksOneLines};
constexpr std::array<const LookLines*, 3> kBooksThreeChoice = {&kBooksOneLines, &kBooksLines, &kBooksOneLines};
constexpr std::array<const LookLines*, 3> kBooksFoursChoice = {&kBooksOneLines, &kBooksLines, &kBooksLines};

} // namespace

// Describes the chalkboard as data for the shared close-up: one page, an empty right page, and
// this room as the place to return to.
const SinglePictureCloseUp::Member BuildingOfficeBack::Chalkboard{
    .spec = {room::BuildingOfficeChalkboard, kChalkboardFiles},
    .page = "chalkboard",
    .rightPage = {},
    .backTo = room::BuildingOfficeBack,
};

// "book_case" starts with the closed outline, which enter() and BookCaseHandler() replace as
// needed. "hidden" also names bookCaseOpen as its condition, so the way to the lift depends on the
// case standing open.
const BuildingOfficeBack::Tap BuildingOfficeBack::kTaps[] = {
    back(&BuildingOfficeBack::onBack),
    spot("book_case", kBookCaseClosed, &BuildingOfficeBack::BookCaseHandler),
    spot("desk", kDesk, &BuildingOfficeBack::toTable),
    spot("chalkBoard", kChalkBoard, &BuildingOfficeBack::toChalkboard),
    spot("painting", kPainting, &BuildingOfficeBack::toPainting),
    says("ceiling", kCeiling, "Dim florecent lights hang above."),
    spot("books_one", kBooksOne, &BuildingOfficeBack::booksOne),
    spot("books_two", kBooksTwo, &BuildingOfficeBack::booksTwo),
    spot("books_three", kBooksThree, &BuildingOfficeBack::booksThree),
    spot("books_fours", kBooksFours, &BuildingOfficeBack::booksFours),
    look("lion", kLion, kLionLines),
    look("floor", kFloor, kFloorLines),
    look("rug", kRug, kRugLines),
    spot("hidden", kHidden, &BuildingOfficeBack::bookCaseOpen, &BuildingOfficeBack::toLift),
};

BuildingOfficeBack::BuildingOfficeBack(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void BuildingOfficeBack::build() {
    background();
    const RoomRecord own = record();
    const RoomRecord shelf = recordOf(room::BuildingOfficeBookCase);
    const RoomRecord paintingRecord = recordOf(room::BuildingOfficePainting);
    const RoomRecord table = recordOf(room::BuildingOfficeTable);

    // The desk case crosses its names: desk_case_on is the closed case, desk_case_off the open one.
    const bool paintingOpen = paintingRecord.is("Painting", "Open");
    // Each two-state object below has both its pictures created, with alpha showing one of them,
    // so the record decides what is seen and not what exists.
    const bool caseOpen = table.is("Case", "Open");
    // Starts invisible whatever the record says; showBookCase() is what brings up the open case.
    bookCase = picture("bookcase_open", 559, 62, 0);
    painting_on = picture("painting_on", 12, 68, paintingOpen ? 0 : 1);
    painting_off = picture("painting_off", 9, 58, paintingOpen ? 1 : 0);
    // The test is for "PickedUp", so the stone, chisel and book remain on the desk until the
    // table's record says they were taken.
    desk_stone = picture("desk_stone", 327, 259, table.is("Stone", "PickedUp") ? 0 : 1);
    desk_case_on = picture("desk_case_off", 309, 254, caseOpen ? 0 : 1);
    desk_case_off = picture("desk_case_open", 301, 191, caseOpen ? 1 : 0);
    desk_chisel = picture("desk_chisel", 450, 272, table.is("Chisel", "PickedUp") ? 0 : 1);
    desk_book = picture("desk_book", 396, 246, table.is("Book", "PickedUp") ? 0 : 1);
    case_pellion = picture("case_pellion", 613, 140, shelf.is("PellionStraight", "Yes") ? 0 : 1);
    for (int i = 0; i < 5; ++i) {
        // An empty letter means that nothing stands in that place on the shelf, so its book is
        // created at alpha 0.
        const bool placed = !shelfLetter(shelf, i).empty();
        case_pos[size_t(i)] = picture("case_pos_" + std::to_string(i), kCasePosX[i], 140, placed ? 1 : 0);
    }
    // Read from the shelf's record at build time, so a puzzle solved in the close-up takes effect
    // when this room is next built.
    BookCaseUnlocked = shelf.is("Solved", "Yes");

    // The slide has been recorded before, so the case appears open at once, without sound or wait.
    if (own.is("bookcase", "open")) {
        BookCaseOpen = true;
        showBookCase(true);
        return; // the music of a first visit is long past
    }
    if (BookCaseUnlocked) {
        // The puzzle was solved since the last visit: the bookcase slides aside once the wait is over,
        // and stays open from now on.
        BookCaseOpen = true;
        // Written before the slide is shown. If the player's next visit finds this value, build()
        // takes the branch above and does not repeat the opening.
        write("bookcase", "open");
        Animating = true;
        // The length of the wait depends on whether this room already has a record. Animating, set
        // just before, is cleared by UnlockCase() when the wait ends.
        later(own.exists() ? OPENING_SECONDS : FIRST_OPENING_SECONDS, [this] { UnlockCase(); });
    }
    // The room's music, once, and only into silence: a visit while another track plays tries again
    // next time.
    if (own.is("FirstTime", "Yes") || music().currentSong) return;
    // Marks the music as dealt with when it is scheduled, not when it starts, so a later visit
    // does not schedule it again.
    write("FirstTime", "Yes");
    // The callback takes Services as its argument and captures nothing, so it does not rely on
    // this room object, unlike the delayed UnlockCase() above, which uses this.
    gameAfter(MUSIC_DELAY_SECONDS, [](Services& services) { services.MusicObj->LoadCharmsSoft(true, 4); });
}

void BuildingOfficeBack::enter() {
    // Relies on build() having set BookCaseOpen. After a fresh solve the touch area is already the
    // open one while the picture still waits for UnlockCase().
    if (BookCaseOpen) hotspots().reshape("book_case", kBookCaseOpen);
    ambient().LoadBasementBongs(true, 999);
    ambient().soundManager->tweenVolumeComplex("Dread", 0, 0.5, "stop");
}

// Swaps the open case against the books standing on the closed one. Closing shows all five books
// without looking at the shelf's record; that path is reached from BookCaseHandler() only once the
// puzzle is solved. The pellion picture is hidden either way.
void BuildingOfficeBack::showBookCase(bool open) {
    bookCase->setAlpha(open ? 1 : 0);
    case_pellion->setAlpha(0);
    for (const auto& book : case_pos) book->setAlpha(open ? 0 : 1);
}

void BuildingOfficeBack::books(const std::array<const LookLines*, 3>& byCounter) {
    // RONum indexes a table of three, so a value outside 0 to 2 must not get through; the tap then
    // says nothing.
    if (RONum >= 0 && RONum <= 2) lookAt(*byCounter[size_t(RONum)]);
}

void BuildingOfficeBack::booksOne() { books(kBooksOneChoice); }
void BuildingOfficeBack::booksTwo() { books(kBooksTwoChoice); }
void BuildingOfficeBack::booksThree() { books(kBooksThreeChoice); }
void BuildingOfficeBack::booksFours() { books(kBooksFoursChoice); }

void BuildingOfficeBack::onBack() {
    leaveTo(room::BuildingOffice, Walk::Black);
}

void BuildingOfficeBack::toTable() { walk(room::BuildingOfficeTable, Walk::Cross); }
void BuildingOfficeBack::toChalkboard() { walk(room::BuildingOfficeChalkboard, Walk::Cross); }
void BuildingOfficeBack::toPainting() { walk(room::BuildingOfficePainting, Walk::Cross); }
// Used by the "hidden" spot alone, behind the bookcase.
void BuildingOfficeBack::toLift() { walk(room::Lift, Walk::Black); }

// Before the puzzle is solved the bookcase is its close-up; after, the player slides it aside and
// back (the record keeps it open).
void BuildingOfficeBack::BookCaseHandler() {
    // The locked case returns here, so the sound and the toggle below belong to the solved state.
    if (!BookCaseUnlocked) {
        walk(room::BuildingOfficeBookCase, Walk::Cross);
        return;
    }
    sfx().PlaySFX_HeavyStoneDrag();
    BookCaseOpen = !BookCaseOpen;
    // Picture and touch area have to change together, or taps would still land on the case's
    // previous position. Neither is written to the record, so a case the player closes stands open
    // again at the next build.
    showBookCase(BookCaseOpen);
    // The explicit span gives both branches one type. The outlines have 6 and 8 points, and as
    // plain arrays they would decay to pointers and lose their lengths.
    hotspots().reshape("book_case", BookCaseOpen ? std::span<const Point>(kBookCaseOpen) : kBookCaseClosed);
}

// Ends the wait begun in build(). It changes just the picture and Animating, because BookCaseOpen,
// the record and the touch area were settled earlier by build() and enter().
void BuildingOfficeBack::UnlockCase() {
    sfx().PlaySFX_HeavyStoneDrag();
    showBookCase(true);
    Animating = false;
}

} // namespace vantrel
