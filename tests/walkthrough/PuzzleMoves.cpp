#include "PuzzleMoves.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <numbers>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "rooms/containment/CalibratorScreens.h"
#include "rooms/genetics/BaseSequence.h"
#include "rooms/genetics/GeneticsRoomLensPuzzle.h"
#include "rooms/kit/FingerAngle.h"
#include "rooms/robotics/DialNeedles.h"
#include "rooms/serverroom/PassCodeEntry.h"
#include "services/PuzzleAnswers.h"
#include "services/ShapeLockCode.h"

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


// The robotics door's shape lock set to the server room's table as a player first finds it, the
// eggplant in its empty place: each cell that differs from its start ("cube_blue", the frame on the
// first) framed, then given its shape and colour. The last change opens the lock, so nothing is
// touched after it.
std::string shapeLock() {
    std::ostringstream out;
    int framed = 0;
    for (size_t cell = 0; cell < ShapeLockCode::CELLS; ++cell) {
        const std::string_view key = ShapeLockCode::TableKeys[cell];
        const std::string target = ShapeLockCode::targetOf(ShapeLockCode::TableStart[size_t(key[0] - '0')]);
        const std::string shape = target.substr(0, target.find('_')), colour = target.substr(target.find('_') + 1);
        if (shape == "cube" && colour == "blue") continue;
        if (static_cast<int>(cell) != framed) out << "tap pos_0" << cell << "\n";
        framed = static_cast<int>(cell);
        if (shape != "cube") out << "tap " << shape << "\n";
        if (colour != "blue") out << "tap " << colour << "\n";
    }
    return out.str();
}

// The elevator's circuit box, its three fuses in, each circuit set to its clue equation from the
// values it shows first: a touch steps a number tile along its cycle, an operator through "+", "-",
// "*", "/". The numbers and operators of an equation read in order are its tiles'.
std::string fuseBox() {
    struct Circuit {
        std::string_view colour;
        std::array<int, 4> start, cycle;
        std::string_view startOps;
    };
    constexpr Circuit circuits[] = {
        {"red", {4, 10, 5, 30}, {4, 5, 10, 30}, "-++"},
        {"green", {96, 2, 32, 36}, {2, 32, 36, 96}, "+/+"},
        {"blue", {42, 9, 7, 5}, {5, 7, 9, 42}, "+++"},
    };
    constexpr std::string_view ops = "+-*/";
    std::ostringstream out;
    for (const auto& [colour, equation] : answers::FuseEquations) {
        const Circuit* circuit = nullptr;
        for (const Circuit& each : circuits)
            if (each.colour == colour) circuit = &each;
        std::vector<int> numbers;
        std::string operators;
        for (size_t i = 0; i < equation.size();) {
            if (std::isdigit(static_cast<unsigned char>(equation[i]))) {
                size_t end = i;
                while (end < equation.size() && std::isdigit(static_cast<unsigned char>(equation[end]))) ++end;
                numbers.push_back(std::stoi(std::string(equation.substr(i, end - i))));
                i = end;
                continue;
            }
            if (ops.find(equation[i]) != std::string_view::npos) operators += equation[i];
            ++i;
        }
        const auto place = [](const auto& ring, auto value) {
            return static_cast<int>(std::find(ring.begin(), ring.end(), value) - ring.begin());
        };
        for (size_t tile = 0; tile < numbers.size(); ++tile) {
            const int steps = (place(circuit->cycle, numbers[tile]) - place(circuit->cycle, circuit->start[tile]) + 4) % 4;
            if (steps > 0) out << "tap " << colour << "_0" << tile << " " << steps << "\n";
        }
        for (size_t op = 0; op < operators.size(); ++op) {
            const int steps = (place(ops, operators[op]) - place(ops, circuit->startOps[op]) + 4) % 4;
            if (steps > 0) out << "tap " << colour << "_op_0" << op << " " << steps << "\n";
        }
    }
    return out.str();
}

// The server computer's passcode: each position stepped from "#" to its character the shorter way
// round the ring ("Down" on, "Up" back), the next position selected with the right button; then
// Enter.
std::string passcode() {
    const std::string_view ring = PassCodeEntry::kRing.cycle();
    const int size = static_cast<int>(ring.size());
    std::ostringstream out;
    for (size_t i = 0; i < answers::PassCode.size(); ++i) {
        if (i > 0) out << "tap pc_right\n";
        const int at = static_cast<int>(ring.find(answers::PassCode[i])) - static_cast<int>(ring.find(PassCodeEntry::BLANK));
        if (at <= size - at) out << "tap pc_pos_0" << i << "_down " << at << "\n";
        else out << "tap pc_pos_0" << i << "_up " << size - at << "\n";
    }
    out << "tap pc_enter\n";
    return out.str();
}

// The orange robot's dial lock, its dial fitted: each needle brought to the middle of its window by
// its own disk, in the order that disturbs no needle already set (the needle only the lower right
// disk turns first, the dial last). A slide straight up or down beside a disk's centre turns it a
// degree for each move in which the finger's angle about the centre changed: down clockwise, up
// counter-clockwise; the slide is as long as that takes.
std::string dialLock() {
    constexpr int order[] = {4, 0, 2, 3, 1};
    std::array<double, DialNeedles::COUNT> needles = DialNeedles::START_DEGREES;
    const auto wrapped = [](double degrees) {
        while (degrees > 180) degrees -= 360;
        while (degrees <= -180) degrees += 360;
        return degrees;
    };
    std::ostringstream out;
    for (const int disk : order) {
        const answers::DialWindow& window = answers::KomaDialWindows[size_t(disk)];
        const int turn = static_cast<int>(std::lround(wrapped((window.low + window.high) / 2 - needles[size_t(disk)])));
        if (turn == 0) continue;
        for (int needle = 0; needle < DialNeedles::COUNT; ++needle)
            needles[size_t(needle)] = wrapped(needles[size_t(needle)] + turn * DialNeedles::COUPLING[size_t(disk)][size_t(needle)]);
        const Point centre = DialNeedles::CENTRES[size_t(disk)], moves = DialNeedles::MOVE_CENTRES[size_t(disk)];
        const int way = turn > 0 ? 1 : -1;
        const double x = centre.x + 20;
        // From half the slide's length before the centre's level, so the finger starts on the disk.
        double y = centre.y - way * std::abs(turn) / 2;
        const double fromY = y;
        double previous = fingerAngle(centre, x, y);
        for (int counted = 0; counted < std::abs(turn);) {
            y += way;
            const double angle = fingerAngle(moves, x, y);
            if (angle != previous) ++counted;
            previous = angle;
        }
        out << "slide " << x << "," << fromY << " " << x << "," << y << "\n";
    }
    return out.str();
}

// The steps round a cycle from one entry to another, going forwards only.
int stepsAlong(std::span<const std::string_view> cycle, std::string_view from, std::string_view to) {
    const auto at = [&](std::string_view name) {
        return static_cast<int>(std::find(cycle.begin(), cycle.end(), name) - cycle.begin());
    };
    const int size = static_cast<int>(cycle.size());
    return ((at(to) - at(from)) % size + size) % size;
}

std::string tapTimes(std::string_view area, int times) {
    if (times == 0) return {};
    std::ostringstream out;
    out << "tap " << area;
    if (times > 1) out << " " << times;
    out << "\n";
    return out.str();
}

// The growth's ten spores, after the injection: a touch steps a spore's colour on along the room's
// cycle, so each is touched from its first colour round to its colour of the answer.
std::string spores() {
    constexpr std::array<std::string_view, 8> cycle{"black", "blue", "magenta", "red", "yellow", "cyan", "green", "white"};
    constexpr std::array<std::string_view, 10> first{"black", "magenta", "red",     "white", "green",
                                                     "white", "black",   "magenta", "green", "black"};
    std::string out;
    for (size_t spore = 0; spore < first.size(); ++spore)
        out += tapTimes("pos_0" + std::to_string(spore), stepsAlong(cycle, first[spore], answers::SporeColours[spore]));
    return out;
}

// The genetics microscope's three sets, each chosen by its square (the first is chosen at the
// start): every empty position but the set's fixed one is touched on from empty along the bases'
// cycle to its base of the answer (the machine has released all four bases).
std::string microscope() {
    std::ostringstream out;
    for (size_t set = 0; set < answers::MicroscopeSets.size(); ++set) {
        if (set > 0) out << "tap set_" << set << "\n";
        for (size_t position = 0; position < 10; ++position) {
            if (static_cast<int>(position) == answers::MicroscopePresetPositions[set]) continue;
            const char base = answers::microscopeBase(set, position);
            int touches = 1;
            while (BaseSequence::kBases[static_cast<size_t>(touches - 1)].letter != base) ++touches;
            out << tapTimes("pos_0" + std::to_string(position), touches);
        }
    }
    return out.str();
}

// The reading room's shelf as the walkthrough fills it: the straightened Pellion book at position 0
// and the four books placed at positions 1 to 4 in the order the solution chain asks for them
// (Maldreth, Quorin, Varnoth, Tessily), each shown by its author's initial. The books are swapped
// into the answer's word from the left: a touch picks a book, a touch on another swaps the two.
std::string bookcase() {
    std::string shelf = "ohsac";
    std::ostringstream out;
    for (size_t at = 0; at < shelf.size(); ++at) {
        if (shelf[at] == answers::BookcaseWord[at]) continue;
        const size_t from = shelf.find(answers::BookcaseWord[at], at + 1);
        out << "tap pos_" << at << "\n" << "tap pos_" << from << "\n";
        std::swap(shelf[at], shelf[from]);
    }
    return out.str();
}

// The containment panel's six sliders, each from the middle position: a swipe up moves one a
// position up, a swipe down one down.
std::string sliders() {
    std::ostringstream out;
    for (size_t slider = 0; slider < answers::SliderPattern.size(); ++slider) {
        const int steps = answers::SliderPattern[slider][0] - '1';
        for (int i = 0; i < std::abs(steps); ++i)
            out << "swipe pos_0" << slider << " " << (steps > 0 ? "up" : "down") << "\n";
    }
    return out.str();
}

// The lens housing's three holders (the glass lens in the middle one), each dragged from where it
// is built to a height whose read-out is its answer; a holder the others stop is taken again
// once they have moved.
std::string lens() {
    using Lens = GeneticsRoomLensPuzzle;
    std::array<double, Lens::HOLDERS> ys = Lens::BUILT_Y;
    std::array<int, Lens::HOLDERS> targets{};
    for (size_t holder = 0; holder < targets.size(); ++holder) {
        int y = 0;
        while (Lens::readout(y) != answers::LensReadouts[holder]) ++y;
        targets[holder] = y;
    }
    // A point on the holder's lens, clear of its latch.
    constexpr double x = Lens::HOLDER_X + 150, below = 16;
    std::ostringstream out;
    for (int round = 0; round < Lens::HOLDERS; ++round)
        for (int holder = 0; holder < Lens::HOLDERS; ++holder) {
            const size_t at = static_cast<size_t>(holder);
            const double y = Lens::dragTo(holder, targets[at], ys);
            if (y == ys[at]) continue;
            out << "drag " << x << "," << ys[at] + below << " " << x << "," << targets[at] << "\n";
            ys[at] = y;
        }
    return out.str();
}

// The calibrator's eight screens: in letter mode (the lever up, as found) each screen's touches
// step its letter on from its own index to the answer's; the lever swiped down; then each screen's
// touches step its colour on along the cycle from its first colour to the answer's.
std::string calibrator() {
    std::ostringstream out;
    for (int screen = 0; screen < vantrel::calibrator::SCREENS; ++screen) {
        const int letter = answers::CalibratorLetters[static_cast<size_t>(screen)];
        out << tapTimes("pos_0" + std::to_string(screen), (letter - screen + vantrel::calibrator::LETTERS) % vantrel::calibrator::LETTERS);
    }
    out << "swipe toggle_switch down\n";
    for (size_t screen = 0; screen < vantrel::calibrator::kStartColours.size(); ++screen)
        out << tapTimes("pos_0" + std::to_string(screen),
                        stepsAlong(vantrel::calibrator::kColourCycle, vantrel::calibrator::kStartColours[screen],
                                   answers::CalibratorColours[screen]));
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
        {"shapelock", shapeLock},
        {"fusebox", fuseBox},
        {"passcode", passcode},
        {"diallock", dialLock},
        {"spores", spores},
        {"microscope", microscope},
        {"bookcase", bookcase},
        {"sliders", sliders},
        {"lens", lens},
        {"calibrator", calibrator},
        {"spinwheel", spinWheel},
        {"asteroid", asteroidRings},
        {"numbergrid", numberGrid},
    };
    const auto found = moves.find(puzzle);
    if (found == moves.end()) return std::nullopt;
    return found->second();
}

} // namespace vantrel::testing
