/*
 * Runs a board of 49 switches and compares it with a fixed answer after each tap. build() restores
 * the switches from the record, GridHandler() flips one, saves the whole board and asks solved(),
 * and RunSolve() saves the success and leaves after a delay. Cells are numbered from 1 and stored
 * at number - 1, while their places on screen come from kBoard alone.
 */
#include "rooms/containment/ContainmentUlam.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "rooms/kit/Outline.h"
#include "rooms/kit/TwoDigits.h"
#include "services/PuzzleAnswers.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"containmentUlam_01", "ContainmentUlam/containmentUlam_bg.jpg"},
    {"containmentUlam_02", "ContainmentUlam/ContainmentUlam_Sprite_00.xml"},
    {"containmentUlam_03", "ContainmentUlam/ContainmentUlam_Sprite_00.png"},
};
constexpr RoomSpec kSpec{room::ContainmentUlam, kFiles};

// The numbers' places, row by row: 1 in the centre, 2 to its right, then turning anticlockwise.
constexpr int kSpiral[] = {
    37, 36, 35, 34, 33, 32, 31, //
    38, 17, 16, 15, 14, 13, 30, //
    39, 18, 5,  4,  3,  12, 29, //
    40, 19, 6,  1,  2,  11, 28, //
    41, 20, 7,  8,  9,  10, 27, //
    42, 21, 22, 23, 24, 25, 26, //
    43, 44, 45, 46, 47, 48, 49, //
};
// 69-point squares at a 70-point pitch: a one-point gap between neighbours.
constexpr HotspotGrid kBoard{.origin = {100, 12}, .pitch = {70, 70}, .size = {69, 69}, .columns = 7, .rows = 7,
                             .numbers = kSpiral};
static_assert(kBoard.valid());

constexpr uint32_t MARK_FILL = 0x0000FF;
constexpr double MARK_ALPHA = 0.2;

// Looks the number up in the shared answer list instead of computing it, so that list alone
// defines the solution.
bool isPrime(int number) {
    return std::find(answers::NumberGridPrimes.begin(), answers::NumberGridPrimes.end(), number) !=
           answers::NumberGridPrimes.end();
}

} // namespace

const ContainmentUlam::Tap ContainmentUlam::kTaps[] = {
    back(&ContainmentUlam::onBack),
    cells("pos_", kBoard, &ContainmentUlam::GridHandler),
};

ContainmentUlam::ContainmentUlam(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

// A stored board of another length keeps the cells it has; the missing ones are off.
void ContainmentUlam::build() {
    background();
    const SaveValue stored = kept("posArray", SaveValue::Kind::List);
    const auto& elements = stored.elements();
    for (size_t i = 0; i < posArray.size(); ++i) posArray[i] = i < elements.size() && elements[i].isTrue();
    for (int n = 1; n <= CELLS; ++n) {
        // The place follows the spiral, not the number's order: cell 1 is in column 3, row 3 (from
        // 0), at x = 100 + 3 * 70 = 310 and y = 12 + 3 * 70 = 222.
        const Point at = kBoard.corners(n).front();
        pos[size_t(n - 1)] = picture("numBlock_" + twoDigits(n), at.x, at.y, posArray[size_t(n - 1)] ? 1 : 0);
    }
}

// The board framed as solved, round its outer cells, on top of the close-up.
void ContainmentUlam::showSolved() {
    // The board can be solved again after it has been framed; the existing frame is then kept.
    if (solvedFrame) return;
    // From the first corner of cell 37 to the opposite corner of cell 49: (100, 12) to (589, 501),
    // a square of 6 * 70 + 69 = 489 points.
    const Point first = kBoard.corners(kSpiral[0]).front();
    const Point last = kBoard.corners(kSpiral[std::size(kSpiral) - 1])[2];
    solvedFrame = solvedOutline(Rectangle(first.x, first.y, last.x - first.x, last.y - first.y));
    addChild(solvedFrame);
}

void ContainmentUlam::enter() {
    // The prefix must match the one given to cells() in kTaps, or the name would not find the
    // cell.
    hotspots().tint(HotspotGrid::cellName("pos_", MARKED_CELL), MARK_FILL, MARK_ALPHA);
    if (record().is("Solved", "Yes")) showSolved();
}

void ContainmentUlam::onBack() {
    leaveTo(room::ContainmentConsole);
}

void ContainmentUlam::GridHandler(int cell) {
    const size_t at = size_t(cell - 1);
    posArray[at] = !posArray[at];
    if (posArray[at]) sfx().PlaySFX_InputTiny();
    else sfx().PlaySFX_ClickTiny();
    pos[at]->setAlpha(posArray[at] ? 1 : 0);
    SaveValue board = SaveValue::list();
    for (bool on : posArray) board.push(on);
    write("posArray", board);
    if (solved()) RunSolve();
}

// Both kinds of error fail: a prime left off, and another number switched on, such as 9.
bool ContainmentUlam::solved() const {
    for (int n = 1; n <= CELLS; ++n)
        if (posArray[size_t(n - 1)] != isPrime(n)) return false;
    return true;
}

void ContainmentUlam::RunSolve() {
    Animating = true;
    showSolved();
    sfx().PlaySFX_SuccessLow();
    sfx().PlaySFX_ComputerBeepsTwo();
    sfx().PlaySFX_InputAccept();
    write("Solved", "Yes");
    later(RETURN_SECONDS, [this] {
        // If the walk is refused the room stays, so touches must be released here; otherwise
        // Animating is left set while leaving.
        if (!walk(room::ContainmentInterior, Walk::Cross)) Animating = false;
    });
}

} // namespace vantrel
