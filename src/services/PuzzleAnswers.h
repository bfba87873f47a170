#pragma once
#include <array>
#include <cstddef>
#include <string_view>

// The answers of the puzzles, in one place: the rooms, the hints, the stand-in media (clue pictures
// and clue sounds) and the tests all read them from here. The media generator reads this file as
// text, so every answer is a plain literal, an enumerator or a braced list of them; the checks at
// the end hold the answers to the rules of their puzzles.
namespace vantrel::answers {

// The push-box code, six blocks left to right. The three Morse clue tones spell it two letters
// each: "MorseOne" the first two, "MorseTwo" the next two, "MorseThree" the last two.
inline constexpr std::string_view PushBoxCode = "helix7";

// The wall safe's four dials, 0 to 3: the date 10/17 of the rocket-room whiteboard.
inline constexpr std::array<int, 4> SafeCombination{1, 0, 1, 7};

// The chain lock's six lights, positions 0 to 5, as the lock stores their colours.
inline constexpr std::array<std::string_view, 6> ChainLockColours{"yellow", "red", "blue", "red", "green", "green"};

// The server's three-character passcode, and its clue: the word on the post-it, Caesar-shifted.
inline constexpr std::string_view PassCode = "SDO";
inline constexpr std::string_view PassCodeClue = "PAL";
inline constexpr int PassCodeShift = 3;

// The spore colours, spores 0 to 9.
inline constexpr std::array<std::string_view, 10> SporeColours{"red",     "blue", "green", "yellow", "magenta",
                                                               "cyan",    "white", "red",  "green",  "blue"};

// The greenhouse microscope's three cell forms (the crossing puzzle) and the colours their pictures
// carry; the solution names the forms by these colours.
struct MicroscopeForm {
    std::string_view form;
    std::string_view colour;
};
inline constexpr std::array<MicroscopeForm, 3> MicroscopeFormColours{{
    {"wolf", "yellow"},
    {"cabbage", "blue"},
    {"goat", "red"},
}};

// The lens holders' read-outs, holders 00 (top), 01 and 02.
inline constexpr std::array<std::string_view, 3> LensReadouts{"021", "047", "083"};

// The microscope's target sequences, sets 0 to 2: positions 0-4 (the first strand), then 5-9
// (the second strand; position p faces position p + 5).
inline constexpr std::array<std::array<std::string_view, 2>, 3> MicroscopeSets{{
    {"atgca", "tacgt"},
    {"ggatc", "cctag"},
    {"tcaga", "agtct"},
}};
// The one position of each set that starts with its base and never changes.
inline constexpr std::array<int, 3> MicroscopePresetPositions{3, 1, 7};

// The base at position 0-9 of a microscope set.
constexpr char microscopeBase(std::size_t set, std::size_t position) {
    return MicroscopeSets[set][position / 5][position % 5];
}

// The containment sliders 0 to 5, as the panel stores their positions.
inline constexpr std::array<std::string_view, 6> SliderPattern{"2", "0", "1", "2", "2", "0"};

// The calibrator's screens 0 to 7 (a 2-4-2 layout): the letter index each must show, the glyph of
// every letter index 0 to 9, and the background colour each must show.
inline constexpr std::array<int, 8> CalibratorLetters{4, 1, 7, 0, 9, 2, 6, 3};
inline constexpr std::array<std::string_view, 10> CalibratorGlyphs{"Si", "O",  "Fe", "Al", "Mg",
                                                                   "Ca", "Na", "K",  "Ti", "Mn"};
inline constexpr std::array<std::string_view, 8> CalibratorColours{"red",   "teal",   "yellow",   "purple",
                                                                   "green", "orange", "deepblue", "magenta"};

// The number grid's lit cells: the primes up to 49.
inline constexpr std::array<int, 15> NumberGridPrimes{2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47};

// The fuse circuits' equations as the clues print them (each gives 100; the circuits accept other
// solutions too).
struct FuseEquation {
    std::string_view circuit;
    std::string_view equation;
};
inline constexpr std::array<FuseEquation, 3> FuseEquations{{
    {"green", "(96+32)/2+36"},
    {"red", "(30-10+5)*4"},
    {"blue", "(7*9)+(42-5)"},
}};

// The robot's leg contacts, top to bottom, by the legs' two-letter codes.
inline constexpr std::array<std::string_view, 4> BugWireContactLegs{"pl", "al", "pr", "ar"};
// Each leg's code with the words a screen spells it out in ("a" front, "p" rear; "r" right, "l" left).
struct LegName {
    std::string_view code;
    std::string_view words;
};
inline constexpr std::array<LegName, 4> BugWireLegNames{{
    {"ar", "front right"},
    {"al", "front left"},
    {"pr", "rear right"},
    {"pl", "rear left"},
}};

// The hexagon board. Each piece draws lines on some of a cell's six edges, numbered clockwise from
// the top; a step turns a piece 60 degrees clockwise. A cell of the target accepts its piece at
// `step`, and also at `otherStep` when the piece looks the same turned half round.
struct HexPieceLines {
    std::string_view piece;
    std::array<bool, 6> edges;
};
inline constexpr std::array<HexPieceLines, 6> HexPieceEdges{{
    {"one", {false, false, false, true, false, false}},
    {"two", {false, false, false, true, true, false}},
    {"three_left", {true, false, false, true, true, false}},
    {"three_right", {true, false, true, true, false, false}},
    {"four_foot", {true, false, true, true, true, false}},
    {"four_x", {true, true, false, true, true, false}},
}};
struct HexCellTarget {
    std::string_view piece;
    int step;
    int otherStep;
};
// Cells "00" to "29".
inline constexpr std::array<HexCellTarget, 30> HexBoardTarget{{
    {"two", 5, 5},         {"two", 4, 4},         {"four_x", 0, 3},      {"three_left", 1, 1},  {"one", 1, 1},
    {"four_x", 2, 5},      {"two", 5, 5},         {"one", 4, 4},         {"four_foot", 4, 4},   {"four_foot", 1, 1},
    {"three_left", 4, 4},  {"three_right", 1, 1}, {"four_foot", 4, 4},   {"four_foot", 1, 1},   {"four_x", 2, 5},
    {"three_left", 2, 2},  {"four_x", 2, 5},      {"one", 4, 4},         {"three_right", 4, 4}, {"two", 1, 1},
    {"three_right", 5, 5}, {"four_x", 0, 3},      {"four_x", 1, 4},      {"two", 0, 0},         {"four_x", 2, 5},
    {"two", 2, 2},         {"one", 4, 4},         {"three_right", 4, 4}, {"two", 1, 1},         {"one", 1, 1},
}};

// The spin wheel's balls: arms 0 to 9, then the centre.
struct SpinWheelBalls {
    std::array<int, 10> arms;
    int centre;
};
inline constexpr SpinWheelBalls SpinWheelArrangement{{1, 2, 3, 4, 5, 11, 10, 9, 8, 7}, 6};

// The asteroid rings' solving windows, ring_01 (innermost) to ring_04, in degrees; both bounds
// are outside the window.
struct AngleWindow {
    double low;
    double high;
};
inline constexpr std::array<AngleWindow, 4> AsteroidWindows{{{-147, -141}, {24, 31}, {150, 157}, {-103, -92}}};

// The robot's dial lock: the window each needle must point into, needles 0 to 4 (upper left, the
// dial, upper right, lower left, lower right), in degrees clockwise from straight up, both bounds
// inside the window. A window whose high bound passes 180 goes on from -180: the lower right
// needle's 176..184 takes every angle from 176 to 180 and from -180 to -176.
struct DialWindow {
    double low;
    double high;
};
inline constexpr std::array<DialWindow, 5> KomaDialWindows{{{-68, -56}, {-7, 5}, {55, 67}, {-124, -111}, {176, 184}}};

// The bookcase's positions 0 to 4, by the books' letters: c Tessily, h Maldreth, a Varnoth,
// o Pellion, s Quorin.
inline constexpr std::string_view BookcaseWord = "chaos";

// What each object of the server-room table stands for on the robotics door's shape lock: a shape
// and a colour, named as the lock names its cells' pictures. The table's yellow cylinder stands for
// nothing the lock can show.
struct TableObjectTarget {
    std::string_view object;
    std::string_view cell;
};
inline constexpr std::array<TableObjectTarget, 5> TableObjectTargets{{
    {"sphere", "sphere_blue"},
    {"apple", "cube_green"},
    {"eggplant", "cylinder_purple"},
    {"orange", "sphere_orange"},
    {"cube", "cube_red"},
}};

// The scientist of the story, with her title.
inline constexpr std::string_view ScientistName = "Dr. Orin Vasek";

namespace checks {

constexpr bool shiftsInto(std::string_view clue, int shift, std::string_view code) {
    if (clue.size() != code.size()) return false;
    for (std::size_t i = 0; i < clue.size(); ++i) {
        if (clue[i] < 'A' || clue[i] > 'Z') return false;
        if (code[i] != static_cast<char>('A' + (clue[i] - 'A' + shift) % 26)) return false;
    }
    return true;
}

constexpr char complement(char base) {
    switch (base) {
    case 'a': return 't';
    case 't': return 'a';
    case 'g': return 'c';
    case 'c': return 'g';
    default: return '?';
    }
}

constexpr bool strandsPair() {
    for (const auto& set : MicroscopeSets)
        for (std::size_t p = 0; p < 5; ++p)
            if (set[0].size() != 5 || set[1].size() != 5 || complement(set[0][p]) != set[1][p]) return false;
    return true;
}

constexpr bool isPrime(int n) {
    if (n < 2) return false;
    for (int d = 2; d * d <= n; ++d)
        if (n % d == 0) return false;
    return true;
}

constexpr bool primesUpTo49() {
    std::size_t next = 0;
    for (int n = 1; n <= 49; ++n) {
        if (!isPrime(n)) continue;
        if (next == NumberGridPrimes.size() || NumberGridPrimes[next] != n) return false;
        ++next;
    }
    return next == NumberGridPrimes.size();
}

// Whether the piece draws the same lines turned by `turn` steps.
constexpr bool looksSameTurned(std::string_view piece, int turn) {
    for (const auto& lines : HexPieceEdges) {
        if (lines.piece != piece) continue;
        for (int e = 0; e < 6; ++e)
            if (lines.edges[static_cast<std::size_t>(e)] != lines.edges[static_cast<std::size_t>(((e + turn) % 6 + 6) % 6)])
                return false;
        return true;
    }
    return false;
}

constexpr bool hexTargetMatchesThePieces() {
    for (const auto& cell : HexBoardTarget) {
        if (cell.step < 0 || cell.step > 5 || cell.otherStep < 0 || cell.otherStep > 5) return false;
        if (!looksSameTurned(cell.piece, 0)) return false; // an unknown piece
        // A second accepted step is exactly the half turn of a piece that looks the same turned half round.
        if (looksSameTurned(cell.piece, 3) != (cell.otherStep == (cell.step + 3) % 6)) return false;
    }
    return true;
}

// Each arm, its opposite arm and the centre hold 18 balls, and no two arms hold the same number.
constexpr bool spinWheelSolves() {
    for (std::size_t k = 0; k < 5; ++k)
        if (SpinWheelArrangement.arms[k] + SpinWheelArrangement.centre + SpinWheelArrangement.arms[k + 5] != 18)
            return false;
    for (std::size_t a = 0; a < 10; ++a)
        for (std::size_t b = a + 1; b < 10; ++b)
            if (SpinWheelArrangement.arms[a] == SpinWheelArrangement.arms[b]) return false;
    return SpinWheelArrangement.centre == 6;
}

} // namespace checks

static_assert(PushBoxCode.size() == 6);
static_assert(checks::shiftsInto(PassCodeClue, PassCodeShift, PassCode), "the clue word must shift into the passcode");
static_assert(checks::strandsPair(), "facing microscope positions hold complementary bases");
static_assert(checks::primesUpTo49());
static_assert(checks::hexTargetMatchesThePieces());
static_assert(checks::spinWheelSolves());

} // namespace vantrel::answers
