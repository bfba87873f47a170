/*
 * Runs the fuse box puzzle: three circuits, each woken by its fuse, whose number and operator
 * tiles are turned by touch until all three screens read 100. The fixed layout and rules sit in
 * kCircuitRows and the changing values in circuits, both indexed by Colour. A touch goes through
 * dispatch() to SocketHandler() for an empty socket or to EquationHandler() for a live circuit.
 * Both end in Calc(), which builds the equation as text, evaluates it, shows the result and lets
 * Solve() compare the screens. Changes are saved as they happen, and build() restores them.
 */
#include "rooms/elevator/ElevatorFuse.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/text/TextField.h"
#include "mathparser/MathParser.h"
#include "rooms/elevator/FuseCircuitTiles.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/common/ScreenParts.h"
#include "screens/hud/GoBackButton.h"
#include "screens/inventory/Inventory.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"elevatorFuse_01", "ElevatorFuse/elevatorFuse_bg.jpg"},
    {"elevatorFuse_02", "ElevatorFuse/ElevatorFuse_Sprite_01.png"},
    {"elevatorFuse_03", "ElevatorFuse/ElevatorFuse_Sprite_01.xml"},
    {"elevatorFuse_04", "ElevatorFuse/ElevatorFuse_Sprite_02.png"},
    {"elevatorFuse_05", "ElevatorFuse/ElevatorFuse_Sprite_02.xml"},
};
constexpr RoomSpec kSpec{room::ElevatorFuse, kFiles};

using Corners = std::array<Point, 4>;

// A rectangle's corners, clockwise on screen from the top left.
constexpr Corners box(double left, double top, double right, double bottom) {
    // For example, box(43, 16, 135, 65) gives (43, 16), (135, 16), (135, 65) and (43, 65): the
    // arguments are edges, not a width and a height.
    return {Point(left, top), Point(right, top), Point(right, bottom), Point(left, bottom)};
}

// The operators' pictures, in the order of `fuse::kOperators`.
constexpr std::string_view kOperatorPictures[] = {"op_add", "op_minus", "op_multiply", "op_divide"};
// operatorPicture() uses an index found in fuse::kOperators to read this table, so an operator
// added there without a picture must not compile.
static_assert(std::size(kOperatorPictures) == fuse::kOperators.size());

// A wrong fuse on an empty socket: the first of the other two fuses, then the second.
constexpr std::string_view kOtherFuseLines[] = {"Maybe I should try placing the a fuse in one the othe slots...",
                                               "I think this fuse goes in this slot...."};
// Spoken when none of the three fuses is in hand; a wrong fuse gets one of the lines above
// instead.
constexpr LookLines kEmptySocketLines = {"Hmm... A slot exists where it looks like another fuse is supposed to go.",
                                         "This must be the reason the elevator isn't working...",
                                         "Hmm... A slot exists where it looks like another fuse is supposed to go."};

constexpr double kFadeInSeconds = 1;
constexpr double kResultWidth = 135, kResultHeight = 100, kResultFontSize = 54;
constexpr const char* kResultFont = "digital";
constexpr const char* kSolvedText = "100";

int operatorIndex(std::string_view op) {
    const auto found = std::find(fuse::kOperators.begin(), fuse::kOperators.end(), op);
    return found == fuse::kOperators.end() ? -1 : static_cast<int>(found - fuse::kOperators.begin());
}

// Pads to three digits, so 7 becomes "num_007". The buffer holds even the lowest 32-bit integer,
// which takes 15 characters with the prefix, plus the closing zero.
std::string numberPicture(int value) {
    char name[16];
    std::snprintf(name, sizeof name, "num_%03d", value);
    return name;
}

// An unknown operator gets the plus picture, so the index of -1 does not reach the table.
std::string operatorPicture(std::string_view op) {
    const int index = operatorIndex(op);
    return std::string(index < 0 ? kOperatorPictures[0] : kOperatorPictures[index]);
}

} // namespace

// The unchanging half of a circuit: its texts, fuse and layout. What play changes, such as values,
// operators and pictures, is kept in the CircuitState of the same index.
struct ElevatorFuse::Circuit {
    // Its tiles, their cycles, its equation and their hotspots. The colour is lower case in picture
    // and hotspot names ("mid_red", "red_00"), capitalised in record keys ("Red_00", "RedOp_01",
    // "RedAttached").
    const fuse::CircuitTiles& rules;
    std::string_view key;
    Item fuse;
    Point fuseAt;
    std::string_view fixedTileLine, fixedOpLine, screenLine;
    // What the result screen shows until the circuit is first computed.
    std::string_view firstText;
    // Tile backgrounds, number pictures, operator backgrounds and symbols, result screen and text.
    std::array<Point, 4> tiles, numbers;
    // One fewer than the numbers, because an operator sits between two neighbouring number tiles.
    std::array<Point, 3> opTiles, symbols;
    Point screen, text;
    // Hotspots: the result screen, the socket; then the number tiles' and operator tiles' outlines.
    std::string_view screenSpot, socketSpot;
    std::array<Corners, 4> tileCorners;
    std::array<Corners, 3> opCorners;
    Corners screenCorners, socketCorners;
};

// The rows stand in the order of Colour, because loops cast the row index to it. Within a row,
// entry i of tiles, numbers and tileCorners belongs to the same tile, and so does entry i of
// opTiles, symbols and opCorners. Moving a tile therefore means changing its background, its
// picture and its outline together.
const std::array<ElevatorFuse::Circuit, ElevatorFuse::kCircuits> ElevatorFuse::kCircuitRows{{
    {.rules = fuse::kCircuitTiles[0], .key = "Red", .fuse = Item::FuseRed, .fuseAt = {31, 117},
     .fixedTileLine = "Hmm... this voltage seems fixed.", .fixedOpLine = "This one doesn't change.",
     .screenLine = "Maybe I need to try to calibrate all three of these circuits...", .firstText = "49",
     .tiles = {Point(56, 29), Point(56, 132), Point(58, 236), Point(58, 340)},
     .numbers = {Point(81, 29), Point(81, 132), Point(82, 236), Point(82, 340)},
     .opTiles = {Point(149, 81), Point(149, 184), Point(150, 286)},
     .symbols = {Point(148, 82), Point(148, 185), Point(149, 287)}, .screen = {101, 403}, .text = {90, 377},
     .screenSpot = "red_score", .socketSpot = "red_socket",
     .tileCorners = {box(43, 16, 135, 65), box(42, 117, 134, 170), box(41, 224, 135, 273), box(41, 327, 136, 378)},
     .opCorners = {box(136, 70, 190, 119), box(136, 170, 195, 220), box(135, 272, 193, 326)},
     .screenCorners = box(88, 392, 238, 456), .socketCorners = box(27, 112, 233, 181)},
    {.rules = fuse::kCircuitTiles[1], .key = "Green", .fuse = Item::FuseGreen, .fuseAt = {276, 15},
     .fixedTileLine = "The value is fixed.", .fixedOpLine = "The operator value is fixed...",
     .screenLine = "This screen shows the out-put of the above equation.", .firstText = "166",
     .tiles = {Point(305, 27), Point(306, 130), Point(307, 235), Point(307, 339)},
     .numbers = {Point(330, 27), Point(331, 130), Point(332, 235), Point(332, 339)},
     .opTiles = {Point(399, 79), Point(399, 182), Point(400, 284)},
     .symbols = {Point(398, 80), Point(398, 183), Point(399, 285)}, .screen = {317, 401}, .text = {307, 375},
     .screenSpot = "green_score", .socketSpot = "green_socket",
     .tileCorners = {box(298, 18, 378, 62), box(298, 122, 378, 164), box(298, 225, 378, 268), box(299, 330, 380, 374)},
     .opCorners = {box(390, 69, 436, 114), box(392, 172, 437, 216), box(392, 274, 438, 319)},
     .screenCorners = {Point(310, 394), Point(449, 392), Point(449, 452), Point(310, 452)},
     .socketCorners = box(276, 9, 477, 75)},
    {.rules = fuse::kCircuitTiles[2], .key = "Blue", .fuse = Item::FuseBlue, .fuseAt = {523, 217},
     .fixedTileLine = "The number won't change...",
     .fixedOpLine = "The operator value is fixed...",
     .screenLine = "The screen at the bottom shows out-put of the above equation.", .firstText = "73",
     .tiles = {Point(552, 25), Point(553, 128), Point(554, 233), Point(554, 337)},
     .numbers = {Point(576, 25), Point(577, 128), Point(578, 233), Point(579, 337)},
     .opTiles = {Point(638, 78), Point(639, 180), Point(640, 282)},
     .symbols = {Point(637, 79), Point(638, 181), Point(639, 283)}, .screen = {529, 400}, .text = {520, 373},
     .screenSpot = "blue_score", .socketSpot = "blue_socket",
     .tileCorners = {box(545, 17, 622, 60), box(545, 120, 625, 161), box(545, 224, 625, 265), box(545, 329, 626, 370)},
     .opCorners = {box(629, 68, 675, 112), box(630, 172, 675, 213), box(632, 273, 676, 317)},
     .screenCorners = box(523, 395, 662, 451), .socketCorners = box(523, 211, 723, 277)},
}};

// Sockets and tiles have no rows here, because one touch can concern several circuits; dispatch()
// works through them itself.
const ElevatorFuse::Tap ElevatorFuse::kTaps[] = {
    back(&ElevatorFuse::onBack),
};

// The fuse goes in at 0 s; the circuit fades in, its operators show at 1 s, its numbers at 1.75 s
// and its result at 2.5 s, when the box takes touches again.
const ElevatorFuse::Cue ElevatorFuse::kReveal[] = {
    {0, &ElevatorFuse::fadeInCircuit},
    {1, &ElevatorFuse::showOperators},
    {1.75, &ElevatorFuse::ShowText},
    {2.5, &ElevatorFuse::ShowScore},
};

namespace {

// The zero is part of the text, so the index has to be a single digit; tiles run from 0 to 3.
// Changing the format would cut off the values already saved.
std::string tileKey(const ElevatorFuse::Circuit& row, int tile) {
    return std::string(row.key) + "_0" + std::to_string(tile);
}

std::string opKey(const ElevatorFuse::Circuit& row, int op) {
    return std::string(row.key) + "Op_0" + std::to_string(op);
}

// Takes the wide integer as read from the record, so a value is checked before it is narrowed to
// int.
bool inCycle(const ElevatorFuse::Circuit& row, std::int64_t value) {
    return std::find(row.rules.cycle.begin(), row.rules.cycle.end(), value) != row.rules.cycle.end();
}

} // namespace

ElevatorFuse::ElevatorFuse(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {
    // The starting tiles have to be in place before build(), which picks the number and operator
    // pictures from them. They remain in force where the record holds nothing usable.
    for (int c = 0; c < kCircuits; ++c) {
        const Circuit& row = kCircuitRows[c];
        circuits[c].values = row.rules.start;
        for (int i = 0; i < 3; ++i) circuits[c].ops[i] = std::string(row.rules.startOps[i]);
    }
}

// ---- the view --------------------------------------------------------------------------------------

void ElevatorFuse::build() {
    background();
    for (int c = 0; c < kCircuits; ++c) {
        const Circuit& row = kCircuitRows[c];
        circuits[c].fuse = picture("fuse_" + std::string(row.rules.colour), row.fuseAt.x, row.fuseAt.y, 0);
    }
    // All circuits are built before the record is applied, since restoreCircuit() swaps pictures
    // that buildCircuit() creates.
    for (int c = 0; c < kCircuits; ++c) buildCircuit(static_cast<Colour>(c));

    const RoomRecord stored = record();
    for (int c = 0; c < kCircuits; ++c)
        if (stored.is(std::string(kCircuitRows[c].key) + "Attached", "Yes")) restoreCircuit(static_cast<Colour>(c), stored);

    // The spots of all circuits are registered once, whether or not a fuse is in. Which of them
    // count at a given moment is decided by the attached flag in dispatch() and touchAreasNow().
    for (int c = kCircuits - 1; c >= 0; --c)
        hotspots().add(kCircuitRows[c].socketSpot, kCircuitRows[c].socketCorners, this);
    for (int c = kCircuits - 1; c >= 0; --c) {
        const Circuit& row = kCircuitRows[c];
        for (int i = 0; i < 4; ++i) hotspots().add(row.rules.tileSpots[i], row.tileCorners[i], this);
        for (int i = 0; i < 3; ++i) hotspots().add(row.rules.opSpots[i], row.opCorners[i], this);
        hotspots().add(row.screenSpot, row.screenCorners, this);
    }
}

// A circuit's tiles on their backgrounds (white where fixed), its result screen and text, all hidden
// with the circuit until its fuse is in.
void ElevatorFuse::buildCircuit(Colour colour) {
    const Circuit& row = kCircuitRows[colour];
    CircuitState& state = circuits[colour];
    state.sprite = std::make_shared<Sprite>();
    state.sprite->setTouchable(false);
    state.sprite->setAlpha(0);
    // Adds a picture to the circuit's sprite. The sprite is not moved from its origin, so the
    // table's positions serve as room coordinates, and its alpha hides or fades the whole circuit
    // at once.
    const auto place = [&](const std::string& texture, Point at, double alpha) {
        auto image = pictureOf(assets(), texture);
        image->setTouchable(false);
        image->setX(at.x);
        image->setY(at.y);
        image->setAlpha(alpha);
        state.sprite->addChild(image);
        return image;
    };
    const std::string own(row.rules.colour);
    for (int i = 0; i < 4; ++i)
        state.md[i] = place(i == row.rules.fixedTile ? "mid_white" : "mid_" + own, row.tiles[i], 1);
    for (int i = 0; i < 3; ++i)
        state.sm[i] = place(i == row.rules.fixedOp ? "sm_white" : "sm_" + own, row.opTiles[i], 1);
    // The result screen, numbers and operators start hidden on their own as well, because the
    // reveal shows them one after another once the sprite has faded in. The tile backgrounds start
    // visible and come in with the sprite.
    state.lg = place("lg_" + own, row.screen, 0);
    for (int i = 0; i < 4; ++i) state.md_text[i] = place(numberPicture(state.values[i]), row.numbers[i], 0);
    for (int i = 0; i < 3; ++i) state.sm_text[i] = place(operatorPicture(state.ops[i]), row.symbols[i], 0);
    state.lg_text = std::make_shared<TextField>(kResultWidth, kResultHeight, std::string(row.firstText), kResultFont,
                                                kResultFontSize, 0x000000, false);
    state.lg_text->setHAlign("right");
    state.lg_text->setTouchable(false);
    state.lg_text->setX(row.text.x);
    state.lg_text->setY(row.text.y);
    state.lg_text->setAlpha(0);
    state.sprite->addChild(state.lg_text);
    addChild(state.sprite);
}

// A circuit whose fuse is in: its tiles as stored, computed and shown whole. A stored value that is
// not one of the tile's own (a number off its cycle, any other text as an operator, a fixed tile's
// key) leaves the tile as it starts.
void ElevatorFuse::restoreCircuit(Colour colour, const RoomRecord& stored) {
    const Circuit& row = kCircuitRows[colour];
    CircuitState& state = circuits[colour];
    for (int i = 0; i < 4; ++i) {
        if (i == row.rules.fixedTile) continue;
        // The range of 0 to 999 matches the three digits of the number pictures; the cycle test
        // below then narrows it to values the tile can really have.
        const std::int64_t value = stored.integer(tileKey(row, i), row.rules.start[i], 0, 999);
        if (!inCycle(row, value)) continue;
        state.values[i] = static_cast<int>(value);
        show(*state.md_text[i], numberPicture(state.values[i]));
    }
    for (int i = 0; i < 3; ++i) {
        if (i == row.rules.fixedOp) continue;
        const std::string op = stored.oneOf(opKey(row, i), {"+", "-", "*", "/"}, row.rules.startOps[i]);
        state.ops[i] = op;
        show(*state.sm_text[i], operatorPicture(op));
    }
    // Needs the restored values and operators, so it follows both loops. Run earlier, the screen
    // would show the result of the starting tiles.
    Calc(colour);
    showCircuit(colour);
    state.attached = true;
}

// Puts the circuit straight into the state that the steps of kReveal reach over 2.5 s, for a fuse
// seated on an earlier visit.
void ElevatorFuse::showCircuit(Colour colour) {
    CircuitState& state = circuits[colour];
    state.fuse->setAlpha(1);
    state.sprite->setAlpha(1);
    for (const auto& picture : state.sm_text) picture->setAlpha(1);
    for (const auto& picture : state.md_text) picture->setAlpha(1);
    state.lg->setAlpha(1);
    state.lg_text->setAlpha(1);
}

// ---- touches ---------------------------------------------------------------------------------------

std::vector<std::string> ElevatorFuse::touchAreasNow() const {
    // Lists the spots that dispatch() would answer now: the socket alone for a circuit without its
    // fuse, otherwise its tiles and its result screen. The two must be changed together.
    std::vector<std::string> names;
    for (int c = 0; c < kCircuits; ++c) {
        const Circuit& row = kCircuitRows[c];
        if (!circuits[c].attached) {
            names.emplace_back(row.socketSpot);
            continue;
        }
        for (const std::string_view tile : row.rules.tileSpots) names.emplace_back(tile);
        for (const std::string_view op : row.rules.opSpots) names.emplace_back(op);
        names.emplace_back(row.screenSpot);
    }
    return names;
}

// Red, then green, then blue: an empty socket under the touch takes it; otherwise every live circuit
// gets it (its result screen answers with a line instead) and computes again.
void ElevatorFuse::dispatch(const Touch& touch, const DisplayObject* target) {
    if (goback && target == goback->SourceImage.get()) {
        onBack();
        return;
    }
    const double x = touch.globalX(), y = touch.globalY();
    // A live circuit does not end the loop, but a hit on an empty socket does. With red live and
    // green empty, a touch at (300, 40) first computes red again and then goes to green's socket,
    // and blue is not asked.
    for (int c = 0; c < kCircuits; ++c) {
        const Circuit& row = kCircuitRows[c];
        if (!circuits[c].attached) {
            if (!hotspots().hit(row.socketSpot, x, y)) continue;
            SocketHandler(static_cast<Colour>(c));
            return;
        }
        if (hotspots().hit(row.screenSpot, x, y)) say(row.screenLine);
        else EquationHandler(static_cast<Colour>(c), x, y);
    }
}

void ElevatorFuse::onBack() {
    leaveTo(room::Elevator);
}

void ElevatorFuse::SocketHandler(Colour colour) {
    const Circuit& row = kCircuitRows[colour];
    Inventory& inventory = *switcher().InventoryObj;
    if (inventory.isArmed(row.fuse)) {
        sfx().PlaySFX_TVBlip();
        // Set before Calc() below, so that the Solve() inside it returns at once and cannot start
        // the walk out during the reveal. ShowScore() clears it.
        Animating = true;
        CircuitState& state = circuits[colour];
        state.attached = true;
        state.fuse->setAlpha(1);
        state.sprite->setAlpha(0);
        // Saved before the reveal plays, in the same step that takes the fuse from the inventory,
        // so leaving early cannot lose the fuse.
        write(std::string(row.key) + "Attached", "Yes");
        inventory.removeItemFromInventory(row.fuse);
        // The screen shows the circuit's value from the start of its reveal.
        Calc(colour);
        // The timeline's steps take no arguments and find their circuit through this member. It
        // has to be set first, because the first step is due at 0 s.
        mRevealing = colour;
        runTimeline(kReveal);
        return;
    }
    // Counts the other circuits passed so far, which makes it 0 or 1. At green's socket with the
    // blue fuse in hand, red is passed first, so the second line is spoken.
    int told = 0;
    for (int c = 0; c < kCircuits; ++c) {
        if (c == colour) continue;
        if (inventory.isArmed(kCircuitRows[c].fuse)) {
            say(kOtherFuseLines[told]);
            return;
        }
        ++told;
    }
    lookAt(kEmptySocketLines);
}

void ElevatorFuse::EquationHandler(Colour colour, double x, double y) {
    const Circuit& row = kCircuitRows[colour];
    CircuitState& state = circuits[colour];
    // The loop ends at the first tile hit, so one touch turns at most one number tile in this
    // circuit. A fixed tile answers with its line and changes nothing.
    for (int i = 0; i < 4; ++i) {
        if (!hotspots().hit(row.rules.tileSpots[i], x, y)) continue;
        if (i == row.rules.fixedTile) {
            say(row.fixedTileLine);
            break;
        }
        sfx().PlaySFX_ThakTwo();
        const auto at = std::find(row.rules.cycle.begin(), row.rules.cycle.end(), state.values[i]);
        if (at != row.rules.cycle.end()) {
            // Steps to the next value of the cycle, and from the last one back to the first. A
            // value off the cycle would stay as it is, though restoreCircuit() does not let one
            // in.
            state.values[i] = *(at + 1 == row.rules.cycle.end() ? row.rules.cycle.begin() : at + 1);
            show(*state.md_text[i], numberPicture(state.values[i]));
        }
        write(tileKey(row, i), state.values[i]);
        break;
    }
    for (int i = 0; i < 3; ++i) {
        if (!hotspots().hit(row.rules.opSpots[i], x, y)) continue;
        if (i == row.rules.fixedOp) {
            say(row.fixedOpLine);
            break;
        }
        sfx().PlaySFX_ThakOne();
        const int index = operatorIndex(state.ops[i]);
        if (index >= 0) {
            // The remainder closes the circle of four operators: index 3 goes to (3 + 1) % 4 = 0,
            // the first one again.
            state.ops[i] = std::string(fuse::kOperators[static_cast<size_t>(index + 1) % fuse::kOperators.size()]);
            show(*state.sm_text[i], operatorPicture(state.ops[i]));
        }
        write(opKey(row, i), state.ops[i]);
        break;
    }
    Calc(colour);
}

// ---- computing -------------------------------------------------------------------------------------

std::string ElevatorFuse::equation(Colour colour) const {
    // Fills the circuit's pattern in: digits 0 to 3 stand for the number tiles, letters a to c for
    // the operator tiles, and other characters, such as brackets, are copied. A pattern "(0a1)b2"
    // with values 5, 3, 2 and operators + and * would give "(5+3)*2".
    const CircuitState& state = circuits[colour];
    std::string text;
    for (const char c : kCircuitRows[colour].rules.shape) {
        if (c >= '0' && c <= '3') text += std::to_string(state.values[c - '0']);
        else if (c >= 'a' && c <= 'c') text += state.ops[c - 'a'];
        else text += c;
    }
    return text;
}

double ElevatorFuse::MathTest(std::string_view expression) {
    // A fresh parser for each call, so nothing carries over from one equation to the next. The
    // text is compiled first, and the compiled form is then evaluated.
    MathParser parser;
    const CompiledObject compiled = parser.doCompile(expression);
    return parser.doEval(compiled.PolishArray);
}

std::string ElevatorFuse::resultText(double value) {
    // The limits themselves are still written out: 9999 shows as "9999", while 9999.5 shows as
    // ">9999". An infinite result falls under one of these two lines as well.
    if (value > 9999) return ">9999";
    if (value < -9999) return "<9999";
    // Room for the longest fixed form of any double (the smallest subnormal has 324 decimals).
    char text[400];
    // Without a given precision, to_chars writes the fewest digits that read back as the same
    // double and adds no trailing zeros. So 100.0 becomes "100", which the comparison in Solve()
    // relies on, and 12.5 stays "12.5".
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (result.ec != std::errc()) return "?";
    return std::string(text, result.ptr);
}

void ElevatorFuse::Calc(Colour colour) {
    CircuitState& state = circuits[colour];
    const std::string shown = resultText(MathTest(equation(colour)));
    state.lg_text->setText(shown);
    // Red's result alone goes into the record; the texts of all live circuits are computed again
    // when the room is built.
    if (colour == Red) write("lg_red_text", shown);
    Solve();
}

// All three screens at "100": solved once, back in the car 2 s later.
void ElevatorFuse::Solve() {
    // dispatch() computes the live circuits in turn, so after red completes the puzzle, green and
    // blue still come through here in the same touch. The flag set below keeps them from solving
    // it a second time.
    if (Animating) return;
    // A circuit without its fuse still shows its first text, 49, 166 or 73. None of these is 100,
    // so the puzzle cannot be solved before all three fuses are in.
    for (const Colour colour : {Blue, Red, Green})
        if (circuits[colour].lg_text->text() != kSolvedText) return;
    sfx().PlaySFX_CosmicWaffle();
    Animating = true;
    // Saved before the 2 s wait. The car reads this key when it is built and switches its power on
    // by it.
    write("Solved", "Yes");
    later(kSolvedSeconds, [this] { RunSolve(); });
}

void ElevatorFuse::RunSolve() {
    // The sound depends on walk() reporting success, while the flag is cleared in either case so
    // that the room does not stay locked.
    if (walk(room::Elevator, Walk::Cross)) sfx().PlaySFX_EnergyPulse();
    Animating = false;
}

// ---- the reveal ------------------------------------------------------------------------------------

void ElevatorFuse::fadeInCircuit() {
    sfx().PlaySFX_CosmicWaffle();
    // Raises the alpha from the 0 that SocketHandler() set. The fade lasts 1 s and so ends just as
    // showOperators() is due.
    linearTween(circuits[mRevealing].sprite, kFadeInSeconds, "alpha", 1);
}

void ElevatorFuse::showOperators() {
    sfx().PlaySFX_ThakOne();
    for (const auto& picture : circuits[mRevealing].sm_text) picture->setAlpha(1);
}

void ElevatorFuse::ShowText() {
    sfx().PlaySFX_ThakOne();
    for (const auto& picture : circuits[mRevealing].md_text) picture->setAlpha(1);
}

void ElevatorFuse::ShowScore() {
    sfx().PlaySFX_ThakOne();
    circuits[mRevealing].lg->setAlpha(1);
    circuits[mRevealing].lg_text->setAlpha(1);
    // Ends the lock that began when the fuse went in; as the last step of the timeline, this is
    // the place that gives touches back.
    Animating = false;
}

} // namespace vantrel
