/*
 * Shows a painting whose spoken descriptions give away the colours of the chained door's lock. The
 * hexagon lines are put together by the compiler from the same ChainLockColours that hold the
 * answer, so changing the answer changes the clues with it. The static_asserts stop the build if a
 * new answer would make the fixed wording untrue. At run time the room only draws its background,
 * records that it was seen, adds a notebook entry and answers touches from the tap table.
 */
#include "rooms/secondfloor/SecondFloorPainting.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "rooms/play/GamePlayHandler.h"
#include "screens/notebook/NoteBook.h"
#include "services/PuzzleAnswers.h"
#include "services/sound/Ambient.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

using answers::ChainLockColours;

constexpr RoomFile kFiles[] = {
    {"secondFloorPainting_01", "SecondFloorPainting/secondFloorPainting_bg.jpg"},
};
constexpr RoomSpec kSpec{room::SecondFloorPainting, kFiles};

// Hexagons 00 to 05: lower left; upper left, top middle, middle (a chain of three); middle right,
// beside the middle one; upper right.
constexpr Point kPos00[] = {{196, 402}, {235, 345}, {303, 347}, {349, 408}, {310, 476}, {220, 474}};
constexpr Point kPos01[] = {{192, 166}, {228, 108}, {300, 108}, {336, 172}, {303, 242}, {231, 239}};
constexpr Point kPos02[] = {{341, 165}, {375, 108}, {456, 112}, {483, 175}, {443, 243}, {373, 239}};
constexpr Point kPos03[] = {{343, 305}, {376, 255}, {453, 259}, {475, 312}, {450, 372}, {379, 371}};
constexpr Point kPos04[] = {{498, 311}, {529, 255}, {600, 264}, {624, 318}, {595, 370}, {521, 371}};
constexpr Point kPos05[] = {{487, 72}, {531, 23}, {606, 32}, {636, 93}, {593, 147}, {526, 144}};
constexpr Point kCanvas[] = {{175, 14}, {654, 14}, {651, 398}, {583, 491}, {176, 491}};
constexpr Point kWalls[] = {{0, 0}, {800, 0}, {800, 512}, {0, 512}};

constexpr LookLines kCanvasLines = {"An oil painting made with rich earth tones and several bright colors.",
                                    "Ahh... Art... it is filled with... uh... meaning.",
                                    "I wonder what message the artist was trying to convey?"};
constexpr std::string_view kWallsLine =
    "The walls are made of thick concrete blocks; a single red stripe adorns them.";

// A line put together at compile time from words and the lock's colours, so that the painting
// always tells the answer the lock checks.
struct ComposedLine {
    // The fixed size lets a line exist at compile time without allocation. Hexagon 00's line has
    // 52 characters besides its colour, which leaves 44 for the colour name.
    std::array<char, 96> chars{};
    std::size_t length = 0;

    // The view points into this object, so the object must outlive it; kHexagonLines has static
    // storage for that reason.
    constexpr std::string_view view() const { return {chars.data(), length}; }
    constexpr ComposedLine capitalised() const {
        ComposedLine result = *this;
        // Only a lower-case letter is changed, by the fixed distance between the cases: 'g' (103)
        // becomes 'G' (71). An empty line or one that already starts with a capital is returned as
        // it was.
        if (length > 0 && result.chars[0] >= 'a' && result.chars[0] <= 'z') result.chars[0] -= 'a' - 'A';
        return result;
    }
};

constexpr ComposedLine compose(std::initializer_list<std::string_view> parts) {
    ComposedLine line;
    // at() checks the bounds, so a line longer than 96 characters fails to compile instead of
    // being cut short.
    for (std::string_view part : parts)
        for (char c : part) line.chars.at(line.length++) = c;
    return line;
}

constexpr auto colourCount(std::string_view colour) {
    return std::count(ChainLockColours.begin(), ChainLockColours.end(), colour);
}

constexpr ComposedLine kHexagonLines[] = {
    compose({"A ", ChainLockColours[0], " hexagon in the lower left corner of the painting."}),
    compose({"One of two distinct shapes painted ", ChainLockColours[1], "."}),
    compose({"A ", ChainLockColours[2], " hexagon, connected to two ", ChainLockColours[1], " hexagons."}),
    compose({ChainLockColours[3], "."}).capitalised(),
    compose({"One of the two ", ChainLockColours[4], " hexagons; it connects to a ", ChainLockColours[3], " one."}),
    compose({"A ", ChainLockColours[5], " shape in the upper right corner of the composition."}),
};

// What the lines say about the colours must hold for the answer.
static_assert(colourCount(ChainLockColours[1]) == 2, "hexagon 01 is one of two of its colour");
static_assert(ChainLockColours[1] == ChainLockColours[3] && ChainLockColours[2] != ChainLockColours[1],
              "hexagon 02 touches 01 and 03, both of one other colour");
// As 01 and 03 share a colour that 04 must not have, the partner of 04 can only be 00, 02 or 05.
static_assert(colourCount(ChainLockColours[4]) == 2 && ChainLockColours[3] != ChainLockColours[4],
              "hexagon 04 is one of two of its colour and touches 03, of another");

} // namespace

// Goes from the smallest areas to the largest. The canvas surrounds the hexagons and the walls
// cover the whole 800 by 512 stage, so either of them placed earlier would take the hexagons'
// touches. A touch at (350, 200) falls between hexagons 01 and 02 and gets a canvas line.
const SecondFloorPainting::Tap SecondFloorPainting::kTaps[] = {
    back(&SecondFloorPainting::onBack),
    says("pos_00", kPos00, kHexagonLines[0].view()),
    says("pos_01", kPos01, kHexagonLines[1].view()),
    says("pos_02", kPos02, kHexagonLines[2].view()),
    says("pos_03", kPos03, kHexagonLines[3].view()),
    says("pos_04", kPos04, kHexagonLines[4].view()),
    says("pos_05", kPos05, kHexagonLines[5].view()),
    look("canvas", kCanvas, kCanvasLines),
    says("walls", kWalls, kWallsLine),
};

SecondFloorPainting::SecondFloorPainting(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void SecondFloorPainting::build() {
    background();
    // Written on the first visit only; later builds leave the record as it is.
    if (!record().is("SeenIt", "Yes")) write("SeenIt", "Yes");
}

void SecondFloorPainting::enter() {
    ambient().LoadBuildingHum(true, 999);
    switcher().NoteBookObj->AddToNoteBookSingle("hex_painting");
}

void SecondFloorPainting::onBack() {
    leaveTo(room::SecondFloorHall);
}

} // namespace vantrel
