#include "PuzzleMoves.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cmath>
#include <deque>
#include <functional>
#include <iterator>
#include <map>
#include <numbers>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "rooms/containment/CalibratorScreens.h"
#include "rooms/containment/ContainmentControl.h"
#include "rooms/elevator/FuseCircuitTiles.h"
#include "rooms/genetics/BaseSequence.h"
#include "rooms/genetics/GeneticsRoomLensPuzzle.h"
#include "rooms/genetics/SpinWheel.h"
#include "rooms/genetics/SpinWheelState.h"
#include "rooms/greenhouse/GreenHouseMicroscope.h"
#include "rooms/greenhouse/GreenHouseSpore.h"
#include "rooms/kit/CharacterRing.h"
#include "rooms/kit/FingerAngle.h"
#include "rooms/kit/RoomNames.h"
#include "rooms/kit/TwoDigits.h"
#include "rooms/lab/LabAsteriodPuzzle.h"
#include "rooms/lab/LabHexPuzzle.h"
#include "rooms/office/BuildingOfficePushBox.h"
#include "rooms/office/BuildingOfficeShapePuzzle.h"
#include "rooms/officeback/BuildingOfficeLock.h"
#include "rooms/powerboxes/ElectricBox.h"
#include "rooms/powerboxes/PowerBoxBoards.h"
#include "rooms/robotics/DialNeedles.h"
#include "rooms/secondfloor/DirLock.h"
#include "rooms/serverroom/PassCodeEntry.h"
#include "rooms/spiderrobot/OfficeBugWire.h"
#include "rooms/spiderrobot/SplatLegs.h"
#include "services/PuzzleAnswers.h"
#include "services/RoomRecord.h"
#include "services/ShapeLockCode.h"
#include "support/PowerBoxArrangements.h"

namespace vantrel::testing {

namespace {

namespace answers = vantrel::answers;

// What a puzzle's moves are made from, and the reason when they cannot be.
struct Made {
    const SaveValue& game;
    std::string error;

    RoomRecord record(std::string_view room) const {
        return RoomRecord(game.get(std::string(room)), std::string(room));
    }
    std::string fail(std::string why) {
        error = std::move(why);
        return {};
    }
};

std::string tapTimes(std::string_view area, int times) {
    if (times == 0) return {};
    std::ostringstream out;
    out << "tap " << area;
    if (times > 1) out << " " << times;
    out << "\n";
    return out.str();
}

// A drag through stage points: the finger down at the first, up at the last.
std::string drag(const std::vector<Point>& points) {
    std::ostringstream out;
    out << "drag";
    for (const Point& at : points) out << " " << std::lround(at.x) << "," << std::lround(at.y);
    out << "\n";
    return out.str();
}

// A stage point at a finger angle about a pivot, as the rooms read one (FingerAngle.h: 0 left of the
// pivot, 90 above it, growing clockwise on the screen).
Point pointAt(Point pivot, double radius, double degrees) {
    const double a = degrees * std::numbers::pi / 180;
    return {pivot.x - radius * std::cos(a), pivot.y - radius * std::sin(a)};
}

// A character screen stepped from one character of its ring to another the shorter way round:
// "Down" (`down`) goes on along the ring, "Up" (`up`) back.
std::string ringTouches(const CharacterRing& ring, char from, char to, std::string_view down, std::string_view up) {
    const int size = static_cast<int>(ring.size());
    const int distance = static_cast<int>(ring.cycle().find(to)) - static_cast<int>(ring.cycle().find(from));
    const int on = (distance % size + size) % size;
    return on <= size - on ? tapTimes(down, on) : tapTimes(up, size - on);
}

// The steps round a cycle from one entry to another, going forwards only.
int stepsAlong(std::span<const std::string_view> cycle, std::string_view from, std::string_view to) {
    const auto at = [&](std::string_view name) {
        return static_cast<int>(std::find(cycle.begin(), cycle.end(), name) - cycle.begin());
    };
    const int size = static_cast<int>(cycle.size());
    return ((at(to) - at(from)) % size + size) % size;
}

// The push box's six screens, each stepped from blank to its character of the code; "Right" to the
// next screen, "Enter" at the end.
std::string pushBox(Made&) {
    using Box = BuildingOfficePushBox;
    std::string out;
    for (size_t i = 0; i < answers::PushBoxCode.size(); ++i) {
        if (i > 0) out += "tap button_right\n";
        out += ringTouches(Box::RING, Box::BLANK[0], answers::PushBoxCode[i], "button_down", "button_up");
    }
    return out + "tap button_enter\n";
}

// The server computer's passcode: each position stepped from blank to its character, the next
// position selected with the right button; then Enter.
std::string passcode(Made&) {
    std::string out;
    for (size_t i = 0; i < answers::PassCode.size(); ++i) {
        const std::string position = "pc_pos_0" + std::to_string(i);
        if (i > 0) out += "tap pc_right\n";
        out += ringTouches(PassCodeEntry::kRing, PassCodeEntry::BLANK[0], answers::PassCode[i], position + "_down",
                           position + "_up");
    }
    return out + "tap pc_enter\n";
}

// A drag a quarter of the way round a dial's pivot, from straight right up to straight above
// (counter-clockwise on the screen) or back (clockwise).
std::string quarterTurn(Point pivot, double radius, bool clockwise) {
    std::vector<Point> points;
    for (int i = 0; i <= 2; ++i) points.push_back(pointAt(pivot, radius, 180 - (clockwise ? 2 - i : i) * 45));
    return drag(points);
}

// The safe's four dials, each turned from 0 to its number a drag a step, the shorter way round; then
// the handle's wheel.
std::string safe(Made&) {
    using Lock = BuildingOfficeLock;
    std::string out;
    for (size_t dial = 0; dial < answers::SafeCombination.size(); ++dial) {
        const int number = answers::SafeCombination[dial];
        const auto turns = [&](bool clockwise) {
            int steps = 0;
            for (int value = 0; value != number; value = Lock::afterTurn(value, clockwise)) ++steps;
            return steps;
        };
        const bool clockwise = turns(true) < turns(false);
        for (int step = 0; step < turns(clockwise); ++step) out += quarterTurn(Lock::PIVOTS[dial], 60, clockwise);
    }
    return out + "tap wheel\n";
}

// The chain lock's dial, the knob in: for each light of the answer a drag from the dial's face out
// towards the arrow of its colour, along the middle of the dial frame that points at that arrow.
std::string chainLock(Made& made) {
    constexpr Point pivot{DirLock::DIAL_X, DirLock::DIAL_Y};
    std::string out;
    for (std::string_view colour : answers::ChainLockColours) {
        const auto arrow = std::find(DirLock::ARROW_COLOURS.begin(), DirLock::ARROW_COLOURS.end(), colour);
        if (arrow == DirLock::ARROW_COLOURS.end()) return made.fail("the lock has no arrow of " + std::string(colour));
        const int frame = static_cast<int>(arrow - DirLock::ARROW_COLOURS.begin()) * DirLock::ARROW_EVERY;
        const auto frameAt = [](int degrees) { return DirLock::dialFrame((degrees % 360 + 360) % 360); };
        // The frame's sector: from its first whole degree round to its last.
        int first = 0;
        while (!(frameAt(first) == frame && frameAt(first - 1) != frame) && first < 360) ++first;
        if (first == 360) return made.fail("no dial frame " + std::to_string(frame));
        int last = first;
        while (frameAt(last + 1) == frame && last < first + 360) ++last;
        const double middle = (first + last + 1) / 2.0;
        out += drag({pointAt(pivot, 110, middle), pointAt(pivot, 115, middle)});
    }
    return out;
}

// The programming computer's motor page as found: each leg, in the legs' order, given the colour of
// the same place in the colours' order (a touch steps a leg from none through the four), so that no
// two share one.
std::string motors(Made&) {
    std::string out;
    for (size_t leg = 0; leg < splat::kLegs.size(); ++leg)
        out += tapTimes("motor_" + std::string(splat::kLegs[leg].code), static_cast<int>(leg) + 1);
    return out;
}

// The spider robot's wiring, the controller in its well: each colour's dial dragged by its grab
// square to the contact of the leg programmed with that colour (as the saved game holds the legs).
std::string wiring(Made& made) {
    using Wire = OfficeBugWire;
    const RoomRecord program = made.record(room::OfficeSplatComputer);
    const RoomRecord wires = made.record(room::OfficeBugWire);
    if (!program.is("SplatProgrammed", "Yes")) return made.fail("the legs are not programmed");
    std::string out;
    for (const splat::Leg& leg : splat::kLegs) {
        const std::string colour = program.text("OutColor" + std::string(leg.index));
        const auto dial = std::find_if(Wire::DIALS.begin(), Wire::DIALS.end(),
                                       [&](const Wire::Dial& each) { return each.colour == colour; });
        if (dial == Wire::DIALS.end()) return made.fail("leg " + std::string(leg.code) + " has no dial's colour");
        // The finger holds the dial's grab square by its middle.
        const double grab = Wire::GRAB_SIZE / 2, x = dial->start.x + grab;
        const double from = wires.number("dial_" + std::string(dial->colour) + "_y", dial->start.y, -1e6, 1e6);
        const double to = Wire::CONTACTS[splat::contactOf(leg.code)].y;
        out += drag({{x, from + grab}, {x, (from + to) / 2 + grab}, {x, to + grab}});
    }
    return out;
}

// A power box's tiles turned from what the saved game holds into the first solved arrangement (a
// straight the nearer of its two ways), a touch a quarter turn, in an order that solves the box only
// with the last touch: a tile whose touches would solve it before then is left to the end.
std::string powerBox(Made& made, std::string_view room, const circuit::CircuitBoard& board) {
    const PowerBoxArrangements found = solvedArrangements(board, 1);
    if (found.solved.empty()) return made.fail("no arrangement solves the box");
    const std::vector<int>& target = found.solved.front();
    const RoomRecord box = made.record(room);
    std::vector<int> stored(target.size());
    for (int tile = 0; tile < board.tiles(); ++tile)
        stored[size_t(tile)] = static_cast<int>(box.integer(ElectricBox::key(tile), 0, 0, 3));
    const auto touches = [&](int tile) {
        const int need = ((target[size_t(tile)] - stored[size_t(tile)]) % 4 + 4) % 4;
        return board.pieces[size_t(tile)] == circuit::Piece::Straight ? need % 2 : need;
    };
    std::vector<int> order;
    for (int tile = 0; tile < board.tiles(); ++tile)
        if (touches(tile) > 0 && tile != board.finish) order.push_back(tile);
    if (touches(board.finish) > 0) order.push_back(board.finish);
    const auto solved = [&](const std::vector<int>& values) {
        return circuit::isSolved(board, values, circuit::walkPower(board, circuit::sidesAt(board, values)).size());
    };
    for (size_t tries = 0; tries <= order.size(); ++tries) {
        std::vector<int> values = stored;
        size_t early = order.size();
        for (size_t at = 0; at < order.size() && early == order.size(); ++at) {
            const int tile = order[at];
            for (int touch = touches(tile); touch > 0; --touch) {
                values[size_t(tile)] = circuit::nextStored(values[size_t(tile)]);
                if (solved(values) && !(at + 1 == order.size() && touch == 1)) early = at;
            }
        }
        if (early == order.size()) {
            if (!solved(values)) return made.fail("the touches do not solve the box");
            std::string out;
            for (const int tile : order) out += tapTimes(twoDigits(tile), touches(tile));
            return out;
        }
        const auto last = order.begin() + static_cast<long>(early);
        std::rotate(last, last + 1, order.end());
    }
    return made.fail("every order of the touches solves the box before its last");
}

// The lab's hex board laid out as its target: each cell selected, given its piece and turned
// clockwise by its step; then the run. The board starts empty with its default cell selected, and a
// touch on the selected cell turns it, so that cell is taken last.
std::string hexBoard(Made&) {
    std::string out;
    auto cell = [&](int index) {
        const answers::HexCellTarget& target = answers::HexBoardTarget[size_t(index)];
        size_t kind = 0;
        while (answers::HexPieceEdges[kind].piece != target.piece) ++kind;
        out += "tap pos_" + LabHexPuzzle::cellId(index) + "\n";
        out += "tap piece_0" + std::to_string(kind) + "\n";
        out += tapTimes("rotate_clockwise", target.step);
    };
    for (int index = 0; index < LabHexPuzzle::CELLS; ++index)
        if (index != LabHexPuzzle::DEFAULT_CELL) cell(index);
    cell(LabHexPuzzle::DEFAULT_CELL);
    return out + "tap push\n";
}

// The robotics door's shape lock set to the server room's table as a player first finds it, the
// eggplant in its empty place: each cell that differs from the start framed, then given its shape
// and colour. The last change opens the lock, so nothing is touched after it.
std::string shapeLock(Made&) {
    using Lock = BuildingOfficeShapePuzzle;
    std::string out;
    int framed = Lock::FIRST_CELL;
    for (size_t cell = 0; cell < ShapeLockCode::CELLS; ++cell) {
        const std::string_view key = ShapeLockCode::TableKeys[cell];
        const std::string target = ShapeLockCode::targetOf(ShapeLockCode::TableStart[size_t(key[0] - '0')]);
        const std::string shape = target.substr(0, target.find('_')), colour = target.substr(target.find('_') + 1);
        if (shape == Lock::START_SHAPE && colour == Lock::START_COLOUR) continue;
        if (static_cast<int>(cell) != framed) out += "tap pos_0" + std::to_string(cell) + "\n";
        framed = static_cast<int>(cell);
        if (shape != Lock::START_SHAPE) out += "tap " + shape + "\n";
        if (colour != Lock::START_COLOUR) out += "tap " + colour + "\n";
    }
    return out;
}

// The elevator's circuit box, its three fuses in, each circuit set to its clue equation from the
// tiles it shows first: the equation read against the circuit's own (its digits the number tiles,
// a b c the operator tiles), each changeable tile stepped along its cycle to its number, each
// operator along the operators.
std::string fuseBox(Made& made) {
    std::string out;
    for (const auto& [colour, equation] : answers::FuseEquations) {
        const auto unread = [&] { return std::string(equation) + " does not read as the circuit's tiles"; };
        const auto circuit = std::find_if(fuse::kCircuitTiles.begin(), fuse::kCircuitTiles.end(),
                                          [&](const fuse::CircuitTiles& each) { return each.colour == colour; });
        if (circuit == fuse::kCircuitTiles.end()) return made.fail("no circuit " + std::string(colour));
        std::array<int, 4> numbers = circuit->start;
        std::array<std::string_view, 3> operators = circuit->startOps;
        size_t at = 0;
        for (const char c : circuit->shape) {
            if (c >= '0' && c <= '3') {
                const size_t end = std::min(equation.find_first_not_of("0123456789", at), equation.size());
                if (end == at) return made.fail(unread());
                numbers[size_t(c - '0')] = std::stoi(std::string(equation.substr(at, end - at)));
                at = end;
            } else if (c >= 'a' && c <= 'c' && at < equation.size() &&
                       std::find(fuse::kOperators.begin(), fuse::kOperators.end(), equation.substr(at, 1)) !=
                           fuse::kOperators.end()) {
                operators[size_t(c - 'a')] = equation.substr(at++, 1);
            } else if (at < equation.size() && equation[at] == c) {
                ++at;
            } else {
                return made.fail(unread());
            }
        }
        if (at != equation.size()) return made.fail(unread());
        const auto place = [](const auto& ring, auto value) {
            return static_cast<int>(std::find(ring.begin(), ring.end(), value) - ring.begin());
        };
        for (size_t tile = 0; tile < numbers.size(); ++tile) {
            if (numbers[tile] == circuit->start[tile]) continue;
            if (static_cast<int>(tile) == circuit->fixedTile || place(circuit->cycle, numbers[tile]) == 4)
                return made.fail(std::string(equation) + ": tile " + std::to_string(tile) + " cannot show it");
            const int steps = place(circuit->cycle, numbers[tile]) - place(circuit->cycle, circuit->start[tile]);
            out += tapTimes(circuit->tileSpots[tile], (steps + 4) % 4);
        }
        for (size_t op = 0; op < operators.size(); ++op) {
            if (operators[op] == circuit->startOps[op]) continue;
            if (static_cast<int>(op) == circuit->fixedOp)
                return made.fail(std::string(equation) + ": operator " + std::to_string(op) + " cannot show it");
            out += tapTimes(circuit->opSpots[op], stepsAlong(fuse::kOperators, circuit->startOps[op], operators[op]));
        }
    }
    return out;
}

// The orange robot's dial lock, its dial fitted: each needle brought to the middle of its window by
// its own disk, in the order that disturbs no needle already set (first the needle no other disk
// turns, and so on). A slide straight up or down beside a disk's centre turns it a degree for each
// move in which the finger's angle about the centre changed: down clockwise, up counter-clockwise;
// the slide is as long as that takes.
std::string dialLock(Made& made) {
    std::vector<int> order, left{0, 1, 2, 3, 4};
    while (!left.empty()) {
        const auto next = std::find_if(left.begin(), left.end(), [&](int needle) {
            return std::all_of(left.begin(), left.end(), [&](int disk) {
                return disk == needle || DialNeedles::COUPLING[size_t(disk)][size_t(needle)] == 0;
            });
        });
        if (next == left.end()) return made.fail("every needle is turned by another disk");
        order.push_back(*next);
        left.erase(next);
    }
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
            needles[size_t(needle)] =
                wrapped(needles[size_t(needle)] + turn * DialNeedles::COUPLING[size_t(disk)][size_t(needle)]);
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

// The growth's ten spores, after the injection: a touch steps a spore's colour on along the room's
// cycle, so each is touched from its first colour round to its colour of the answer.
std::string spores(Made&) {
    std::string out;
    using Growth = GreenHouseSpore;
    for (size_t spore = 0; spore < Growth::FIRST_COLOURS.size(); ++spore)
        out += tapTimes("pos_0" + std::to_string(spore),
                        stepsAlong(Growth::COLOUR_CYCLE, Growth::FIRST_COLOURS[spore], answers::SporeColours[spore]));
    return out;
}

// The greenhouse microscope's crossing, its tubes in: the forms not yet out brought out by their
// caps, then the shortest run of journeys (found by a search over the room's own judgement of the far
// side) that takes all three across with the far side never judged a loss. Each journey: its forms
// dragged from where they rest onto the carrier, the nucleus touched, the journey waited for, the
// forms dragged off to their places on the other side. Two forms unloaded together may trade places
// (both lie on the carrier's centre); neither is taken again in the shortest run.
std::string crossing(Made& made) {
    using Scope = GreenHouseMicroscope;
    using FarSide = Scope::FarSide;
    constexpr int FORMS = Scope::FORMS, ALL = (1 << FORMS) - 1;
    const RoomRecord view = made.record(room::GreenHouseMicroscope);
    std::string out;
    int far = 0;
    for (int form = 0; form < FORMS; ++form) {
        const std::string name(Scope::FORM_PLACES[size_t(form)].name);
        if (view.isTrue(name + "OnTransporter")) return made.fail("a form is on the carrier");
        if (view.isTrue(name + "OnFar")) far |= 1 << form;
        else if (!view.isTrue(name + "OnClose")) out += "tap top_" + name + "\n";
    }
    const bool startsFar = view.isTrue("ToggleState");
    const auto safe = [](int side) {
        const FarSide judged =
            Scope::farSide(side & (1 << Scope::Wolf), side & (1 << Scope::Goat), side & (1 << Scope::Cabbage));
        return judged == FarSide::Empty || judged == FarSide::Keep || judged == FarSide::Across;
    };
    // Breadth first over (forms across, carrier across); each state's journey from the one before.
    struct Journey {
        int from = -1;
        int riders = 0;
    };
    std::map<int, Journey> reached{{far * 2 + int(startsFar), {}}};
    std::deque<int> queue{far * 2 + int(startsFar)};
    int end = -1;
    while (!queue.empty() && end < 0) {
        const int state = queue.front();
        queue.pop_front();
        const int across = state / 2;
        const bool carrierFar = state % 2;
        const int here = carrierFar ? across : ALL & ~across;
        for (int riders = 0; riders <= ALL; ++riders) {
            if ((riders & ~here) || std::popcount(unsigned(riders)) > Scope::CARRIER_SEATS) continue;
            const int after = carrierFar ? across & ~riders : across | riders;
            if (riders && !safe(after)) continue;
            const int next = after * 2 + int(!carrierFar);
            if (!reached.emplace(next, Journey{state, riders}).second) continue;
            if (after == ALL) end = next;
            queue.push_back(next);
        }
    }
    if (end < 0) return made.fail("no run of journeys takes the forms across");
    std::vector<int> states;
    for (int state = end; state >= 0; state = reached[state].from) states.push_back(state);
    std::reverse(states.begin(), states.end());
    const auto carrierCentre = [](bool carrierFar) {
        const Point at = carrierFar ? Scope::CARRIER_FAR : Scope::CARRIER_NEAR;
        return Point{at.x + Scope::CARRIER_CENTRE.x, at.y + Scope::CARRIER_CENTRE.y};
    };
    for (size_t i = 1; i < states.size(); ++i) {
        const bool fromFar = states[i - 1] % 2;
        const int riders = reached[states[i]].riders;
        // Aboard, the forms lie on one another, the last one over the first: the cabbage boards before
        // the wolf, whose label the cabbage's would cover.
        for (int form = FORMS - 1; form >= 0; --form) {
            if (!(riders & (1 << form))) continue;
            const Scope::FormPlaces& places = Scope::FORM_PLACES[size_t(form)];
            const Point rests = fromFar ? places.farPlace : places.nearPlace;
            out += drag({rests, carrierCentre(fromFar)});
        }
        out += "tap toggle\nin " + std::string(room::GreenHouseMicroscope) + "\n";
        for (int form = 0; form < FORMS; ++form) {
            if (!(riders & (1 << form))) continue;
            const Scope::FormPlaces& places = Scope::FORM_PLACES[size_t(form)];
            const Point rests = fromFar ? places.nearPlace : places.farPlace;
            out += drag({carrierCentre(!fromFar), rests});
        }
    }
    return out;
}

// The genetics microscope's three sets, each chosen by its square (the first is chosen at the
// start): every empty position but the set's fixed one touched on from empty, through the bases the
// machine has released (all four by then), to its base of the answer.
std::string microscope(Made& made) {
    constexpr BaseSequence::Available all{true, true, true, true};
    std::string out;
    for (size_t set = 0; set < answers::MicroscopeSets.size(); ++set) {
        if (set > 0) out += "tap set_" + std::to_string(set) + "\n";
        for (size_t position = 0; position < 10; ++position) {
            if (static_cast<int>(position) == answers::MicroscopePresetPositions[set]) continue;
            const char base = answers::microscopeBase(set, position);
            int touches = 0;
            for (char letter = 'n'; letter != base && touches <= 4; ++touches)
                letter = BaseSequence::next(letter, all).value_or('n');
            if (touches > 4) return made.fail(std::string("no touch puts ") + base);
            out += tapTimes("pos_0" + std::to_string(position), touches);
        }
    }
    return out;
}

// The reading room's shelf as the saved game holds it, swapped into the answer's word from the left:
// a touch picks a book, a touch on another swaps the two.
std::string bookcase(Made& made) {
    const RoomRecord shelf = made.record(room::BuildingOfficeBookCase);
    std::string letters;
    for (size_t at = 0; at < answers::BookcaseWord.size(); ++at) {
        const std::string book = shelf.text("pos_" + std::to_string(at));
        letters += book.empty() ? ' ' : book[0];
    }
    std::string out;
    for (size_t at = 0; at < letters.size(); ++at) {
        if (letters[at] == answers::BookcaseWord[at]) continue;
        const size_t from = letters.find(answers::BookcaseWord[at], at + 1);
        if (from == std::string::npos) return made.fail("the shelf holds \"" + letters + "\"");
        out += "tap pos_" + std::to_string(at) + "\ntap pos_" + std::to_string(from) + "\n";
        std::swap(letters[at], letters[from]);
    }
    return out;
}

// The containment panel's six sliders, each from where it starts: a swipe up moves one a position
// up, a swipe down one down.
std::string sliders(Made&) {
    using Panel = ContainmentControl;
    std::string out;
    for (size_t slider = 0; slider < answers::SliderPattern.size(); ++slider) {
        const auto target = std::find(Panel::POSITIONS.begin(), Panel::POSITIONS.end(), answers::SliderPattern[slider]);
        const int steps = static_cast<int>(target - Panel::POSITIONS.begin()) - Panel::START_POSITION;
        for (int i = 0; i < std::abs(steps); ++i)
            out += "swipe pos_0" + std::to_string(slider) + (steps > 0 ? " up\n" : " down\n");
    }
    return out;
}

// The lens housing's three holders (the glass lens in the middle one), each dragged from where it
// is built to a height whose read-out is its answer; a holder the others stop is taken again
// once they have moved.
std::string lens(Made&) {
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
// step its letter on from where it starts to the answer's; the lever swiped down; then each screen's
// touches step its colour on along the cycle from its first colour to the answer's.
std::string calibrator(Made&) {
    namespace screens = vantrel::calibrator;
    std::string out;
    for (size_t screen = 0; screen < size_t(screens::SCREENS); ++screen) {
        const int steps = answers::CalibratorLetters[screen] - screens::kStartLetters[screen];
        out += tapTimes("pos_0" + std::to_string(screen), (steps + screens::LETTERS) % screens::LETTERS);
    }
    out += "swipe toggle_switch down\n";
    for (size_t screen = 0; screen < screens::kStartColours.size(); ++screen) {
        const std::string_view from = screens::kStartColours[screen], to = answers::CalibratorColours[screen];
        out += tapTimes("pos_0" + std::to_string(screen), stepsAlong(screens::kColourCycle, from, to));
    }
    return out;
}

// The spin wheel from its new-game balls: the centre's balls go through the arm at the hood (into it
// from the retainer, then on into the centre); then each arm, as a swipe over the top of the wheel
// brings it round to the hood, gets its balls from the retainer. The wheel's own rules (its balls'
// moves and a swipe's turn) follow the touches.
std::string spinWheel(Made& made) {
    const answers::SpinWheelBalls& balls = answers::SpinWheelArrangement;
    SpinWheelState wheel;
    std::string out;
    const auto moveBalls = [&](std::string_view button, int count, SpinWheelState::Move (SpinWheelState::*move)()) {
        for (int i = 0; i < count; ++i)
            if ((wheel.*move)() != SpinWheelState::Move::MOVED) return false;
        out += tapTimes(button, count);
        return true;
    };
    if (!moveBalls("hood_button_01", balls.centre, &SpinWheelState::fromRetainer) ||
        !moveBalls("center_button_02", balls.centre, &SpinWheelState::toCentre))
        return made.fail("the centre's balls cannot be moved in");
    double from = 110, to = 70;
    if (!SpinWheelSwipe::forward(from, to, SpinWheelSwipe::flips(from, to))) std::swap(from, to);
    if (!SpinWheelSwipe::turns(from, to)) return made.fail("the swipe turns no arm");
    for (int arm = 0; arm < SpinWheelState::ARMS; ++arm) {
        if (arm > 0) {
            const Point pivot = SpinWheel::ANGLE_PIVOT;
            out += drag({pointAt(pivot, 150, from), pointAt(pivot, 150, (from + to) / 2), pointAt(pivot, 150, to)});
            wheel.turn(true);
        }
        if (!moveBalls("hood_button_01", balls.arms[size_t(wheel.hoodArm())], &SpinWheelState::fromRetainer))
            return made.fail("arm " + std::to_string(wheel.hoodArm()) + " cannot take its balls");
    }
    if (!wheel.solved()) return made.fail("the balls do not solve the wheel");
    return out;
}

// The asteroid's four rings, innermost first, each turned from 0 into the middle of its window the
// shorter way round. A finger going down on a ring's band holds that ring; every move of the finger
// round the centre by more than the ring's threshold turns it one step of its own in the finger's
// direction, so each ring takes swipes of a few degrees a move.
std::string asteroidRings(Made&) {
    using Asteroid = LabAsteriodPuzzle;
    // Where a finger goes down on each ring: between its outline and the next one inside it.
    constexpr std::array<double, Asteroid::RINGS> bands{40, 85, 150, 212};
    constexpr double degreesAMove = 3;
    constexpr int movesASwipe = 63;
    static_assert(bands.size() == answers::AsteroidWindows.size());
    std::string out;
    for (size_t ring = 0; ring < answers::AsteroidWindows.size(); ++ring) {
        const answers::AngleWindow& window = answers::AsteroidWindows[ring];
        const double middle = std::remainder((window.low + window.high) / 2, 360.0);
        const int sign = middle < 0 ? -1 : 1;
        int moves = static_cast<int>(std::lround(std::abs(middle) / Asteroid::RING_TURNS[ring].step));
        while (moves > 0) {
            const int swipe = std::min(moves, movesASwipe);
            std::vector<Point> points{pointAt(Asteroid::CENTRE, bands[ring], 90)};
            for (int i = 1; i <= swipe; ++i)
                points.push_back(pointAt(Asteroid::CENTRE, bands[ring], 90 + i * sign * degreesAMove));
            out += drag(points);
            moves -= swipe;
        }
    }
    return out;
}

// The chamber's number grid: each prime's cell lit, one touch each.
std::string numberGrid(Made&) {
    std::string out;
    for (int prime : answers::NumberGridPrimes) out += "tap pos_" + twoDigits(prime) + "\n";
    return out;
}

} // namespace

std::optional<std::string> puzzleMoves(std::string_view puzzle, const SaveValue& game, std::string& error) {
    static const std::map<std::string_view, std::function<std::string(Made&)>> moves = {
        {"chainlock", chainLock},
        {"motors", motors},
        {"wiring", wiring},
        {"electricboxsmall", [](Made& made) { return powerBox(made, room::ElectricBoxSmall, circuit::kSmallBoard); }},
        {"electricbox", [](Made& made) { return powerBox(made, room::ElectricBox, circuit::kLargeBoard); }},
        {"pushbox", pushBox},
        {"safe", safe},
        {"hexboard", hexBoard},
        {"shapelock", shapeLock},
        {"fusebox", fuseBox},
        {"passcode", passcode},
        {"diallock", dialLock},
        {"crossing", crossing},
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
    if (found == moves.end()) {
        error = "no such puzzle";
        return std::nullopt;
    }
    Made made{game, {}};
    std::string steps = found->second(made);
    if (!made.error.empty()) {
        error = made.error;
        return std::nullopt;
    }
    return steps;
}

} // namespace vantrel::testing
