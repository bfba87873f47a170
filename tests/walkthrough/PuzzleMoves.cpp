#include "PuzzleMoves.h"

#include <cmath>
#include <functional>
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

} // namespace

std::optional<std::string> puzzleMoves(std::string_view puzzle) {
    static const std::map<std::string_view, std::function<std::string()>> moves = {
        {"pushbox", pushBox},
        {"safe", safe},
        {"hexboard", hexBoard},
    };
    const auto found = moves.find(puzzle);
    if (found == moves.end()) return std::nullopt;
    return found->second();
}

} // namespace vantrel::testing
