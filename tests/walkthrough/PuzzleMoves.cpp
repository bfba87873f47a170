#include "PuzzleMoves.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <numbers>
#include <sstream>

#include "services/PuzzleAnswers.h"

namespace vantrel::testing {

namespace {

namespace answers = vantrel::answers;

// The push box's six screens, each stepped from "*" to its character of the code: "Down" goes on
// along the ring, "Up" back, the shorter way; "Right" to the next screen, "Enter" at the end.
std::string pushBox() {
    constexpr std::string_view ring = "*9876543210abcdefghijklmnopqrstuvwxyz";
    std::ostringstream out;
    for (size_t i = 0; i < answers::PushBoxCode.size(); ++i) {
        const int at = static_cast<int>(ring.find(answers::PushBoxCode[i]));
        const int size = static_cast<int>(ring.size());
        if (at <= size - at) out << "tap button_down " << at << "\n";
        else out << "tap button_up " << size - at << "\n";
        if (i + 1 < answers::PushBoxCode.size()) out << "tap button_right\n";
    }
    out << "tap button_enter\n";
    return out.str();
}

// A drag a quarter of the way round a dial's pivot, from straight right up to straight above
// (counter-clockwise on the screen) or back (clockwise).
std::string quarterTurn(double x, double y, double radius, bool counterClockwise) {
    std::ostringstream out;
    out << "drag";
    for (int i = 0; i <= 2; ++i) {
        const double angle = (counterClockwise ? i : 2 - i) * std::numbers::pi / 4;
        out << " " << std::lround(x + radius * std::cos(angle)) << "," << std::lround(y - radius * std::sin(angle));
    }
    out << "\n";
    return out.str();
}

// The safe's four dials, each from 0 to its number, a step a drag the shorter way round (a
// counter-clockwise drag counts up); then the handle's wheel.
std::string safe() {
    constexpr double pivots[4][2] = {{129, 144}, {335, 142}, {126, 370}, {332, 373}};
    std::ostringstream out;
    for (size_t dial = 0; dial < answers::SafeCombination.size(); ++dial) {
        const int number = answers::SafeCombination[dial];
        const bool up = number <= 5;
        for (int step = 0; step < (up ? number : 10 - number); ++step)
            out << quarterTurn(pivots[dial][0], pivots[dial][1], 60, up);
    }
    out << "tap wheel\n";
    return out.str();
}

// The lab's hex board laid out as its target: each cell selected, given its piece and turned
// clockwise by its step; then the run. The board starts empty with cell 09 selected, and a touch
// on the selected cell turns it, so cell 09 is taken last.
std::string hexBoard() {
    std::ostringstream out;
    auto cell = [&](size_t index) {
        const answers::HexCellTarget& target = answers::HexBoardTarget[index];
        size_t kind = 0;
        while (answers::HexPieceEdges[kind].piece != target.piece) ++kind;
        out << "tap pos_" << (index < 10 ? "0" : "") << index << "\n";
        out << "tap piece_0" << kind << "\n";
        if (target.step > 0) out << "tap rotate_clockwise " << target.step << "\n";
    };
    for (size_t index = 0; index < answers::HexBoardTarget.size(); ++index)
        if (index != 9) cell(index);
    cell(9);
    out << "tap push\n";
    return out.str();
}

// A stage point at a finger angle about a pivot, as the rooms read one (FingerAngle.h: 0 left of the
// pivot, 90 above it, growing clockwise on the screen).
std::string pointAt(double x, double y, double radius, double degrees) {
    const double a = degrees * std::numbers::pi / 180;
    std::ostringstream out;
    out << std::lround(x - radius * std::cos(a)) << "," << std::lround(y - radius * std::sin(a));
    return out.str();
}

// The spin wheel, from its empty arms with the arm at the hood first: the centre's balls go through
// the hood arm (into it from the retainer, then on into the centre); then each arm in turn gets its
// balls from the retainer, a swipe bringing the next arm round to the hood (counter-clockwise, over
// the top of the wheel).
std::string spinWheel() {
    constexpr double pivotX = 263, pivotY = 252, radius = 150;
    const answers::SpinWheelBalls& balls = answers::SpinWheelArrangement;
    std::ostringstream out;
    auto fromRetainer = [&](int count) {
        if (count > 0) out << "tap hood_button_01 " << count << "\n";
    };
    fromRetainer(balls.centre);
    if (balls.centre > 0) out << "tap center_button_02 " << balls.centre << "\n";
    for (size_t arm = 0; arm < balls.arms.size(); ++arm) {
        if (arm > 0) {
            out << "drag";
            for (double degrees : {110.0, 90.0, 70.0}) out << " " << pointAt(pivotX, pivotY, radius, degrees);
            out << "\n";
        }
        fromRetainer(balls.arms[arm]);
    }
    return out.str();
}

// The asteroid's four rings, innermost first, each turned from 0 into the middle of its window the
// shorter way round. A finger going down on a ring's band holds that ring; every move of the finger
// round the centre turns it one step of its own (a degree for the innermost, less for the wider
// ones) in the finger's direction, so each ring takes swipes of a few degrees a move.
std::string asteroidRings() {
    constexpr double centreX = 404, centreY = 252;
    struct Band {
        double radius; // between the ring's outline and the next one inside it
        double step;   // degrees the ring turns a move
    };
    constexpr Band bands[] = {{40, 1}, {85, 0.75}, {150, 0.5}, {212, 0.25}};
    constexpr double degreesAMove = 3;
    constexpr int movesASwipe = 63;
    static_assert(std::size(bands) == answers::AsteroidWindows.size());
    std::ostringstream out;
    for (size_t ring = 0; ring < answers::AsteroidWindows.size(); ++ring) {
        const answers::AngleWindow& window = answers::AsteroidWindows[ring];
        double middle = std::remainder((window.low + window.high) / 2, 360.0);
        const int sign = middle < 0 ? -1 : 1;
        int moves = static_cast<int>(std::lround(std::abs(middle) / bands[ring].step));
        while (moves > 0) {
            const int swipe = std::min(moves, movesASwipe);
            double degrees = 90;
            out << "drag " << pointAt(centreX, centreY, bands[ring].radius, degrees);
            for (int i = 0; i < swipe; ++i) {
                degrees += sign * degreesAMove;
                out << " " << pointAt(centreX, centreY, bands[ring].radius, degrees);
            }
            out << "\n";
            moves -= swipe;
        }
    }
    return out.str();
}

// The chamber's number grid: each prime's cell lit, one touch each.
std::string numberGrid() {
    std::ostringstream out;
    for (int prime : answers::NumberGridPrimes) out << "tap pos_" << (prime < 10 ? "0" : "") << prime << "\n";
    return out.str();
}

} // namespace

std::optional<std::string> puzzleMoves(std::string_view puzzle) {
    static const std::map<std::string_view, std::function<std::string()>> moves = {
        {"pushbox", pushBox},
        {"safe", safe},
        {"hexboard", hexBoard},
        {"spinwheel", spinWheel},
        {"asteroid", asteroidRings},
        {"numbergrid", numberGrid},
    };
    const auto found = moves.find(puzzle);
    if (found == moves.end()) return std::nullopt;
    return found->second();
}

} // namespace vantrel::testing
