/*
 * Runs a lock panel that compares five shape-and-colour pairs with a target set. build() reads two
 * other rooms' records for power and targets, then restores the panel's own cells and draws them.
 * The taps lead to two kinds of change: moving the selection, or setting the selected cell's shape
 * or colour, which passes through changeCell() to redraw, store and check. CurrentPos ties the two
 * together, since a shape or colour button acts on whichever cell it names. A match in Solve()
 * saves the result at once and walks to the office after a delay.
 */
#include "rooms/office/BuildingOfficeShapePuzzle.h"

#include "engine/display/Image.h"
#include "engine/text/TextField.h"
#include "services/ShapeLockCode.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"buildingOfficeShapePuzzle_01", "BuildingOfficeShapePuzzle/BuildingOfficeShapePuzzle_Sprite_01.png"},
    {"buildingOfficeShapePuzzle_02", "BuildingOfficeShapePuzzle/BuildingOfficeShapePuzzle_Sprite_01.xml"},
    {"buildingOfficeShapePuzzle_03", "BuildingOfficeShapePuzzle/BuildingOfficeShapePuzzle_Sprite_02.png"},
    {"buildingOfficeShapePuzzle_04", "BuildingOfficeShapePuzzle/BuildingOfficeShapePuzzle_Sprite_02.xml"},
};
constexpr RoomSpec kSpec{room::BuildingOfficeShapePuzzle, kFiles};
// The lock compares the shown and target arrays cell by cell, so a change of length on either side
// has to stop the build here.
static_assert(BuildingOfficeShapePuzzle::CELLS == ShapeLockCode::CELLS);

// Wait between the match, when the lamp and message change, and the walk back to the office.
constexpr double OPENING_SECONDS = 2;

// The index is shared by the template arguments in kTaps and by kShapeOffline, and the words
// themselves go into the record and the picture names. Reordering one list alone would make a
// button set a different shape from the one it stands for.
constexpr std::string_view kShapes[] = {"cube", "cylinder", "sphere"};
constexpr std::string_view kColours[] = {"orange", "red", "purple", "blue", "green"};

// Left edge of the selection frame for cells 0 to 4. Each cell's picture in kCellAt sits 22 to 26
// to the right of it and 18 below FRAME_Y, as with cell 0: 71 against 47, and 141 against 123.
constexpr double kFrameX[] = {47, 191, 338, 484, 627};
constexpr double FRAME_Y = 123;
constexpr Point kCellAt[] = {{71, 141}, {216, 141}, {360, 141}, {506, 141}, {653, 141}};
// Indexed by colour rather than by cell: entry 0 is where "dot_orange" goes, following kColours.
constexpr Point kDotAt[] = {{226, 436}, {312, 436}, {398, 435}, {483, 436}, {566, 436}};

constexpr Point kLeft[] = {{43, 329}, {56, 287}, {107, 268}, {153, 293}, {160, 336}, {144, 372}, {103, 388}, {67, 376}};
constexpr Point kRight[] = {{634, 326}, {646, 289}, {693, 271}, {732, 286},
                            {750, 328}, {730, 369}, {694, 385}, {655, 371}};
constexpr Point kCube[] = {{198, 316}, {213, 284}, {261, 269}, {300, 286}, {311, 323}, {295, 364}, {255, 381}, {216, 364}};
constexpr Point kCylinder[] = {{343, 323}, {360, 284}, {404, 268}, {444, 288},
                               {458, 325}, {441, 364}, {401, 381}, {365, 367}};
constexpr Point kSphere[] = {{488, 323}, {503, 283}, {550, 266}, {590, 291}, {601, 325}, {583, 363}, {547, 381}, {507, 367}};
constexpr Point kOrange[] = {{196, 408}, {265, 408}, {265, 474}, {196, 474}};
constexpr Point kRed[] = {{282, 408}, {346, 408}, {346, 472}, {282, 472}};
constexpr Point kPurple[] = {{369, 408}, {432, 408}, {432, 473}, {369, 473}};
constexpr Point kBlue[] = {{453, 408}, {520, 408}, {520, 473}, {453, 473}};
constexpr Point kGreen[] = {{535, 408}, {605, 408}, {605, 473}, {535, 473}};
constexpr Point kPos00[] = {{44, 121}, {176, 120}, {175, 255}, {46, 253}};
constexpr Point kPos01[] = {{188, 120}, {320, 122}, {319, 252}, {190, 253}};
constexpr Point kPos02[] = {{335, 122}, {465, 120}, {465, 255}, {336, 253}};
constexpr Point kPos03[] = {{483, 122}, {611, 122}, {611, 252}, {481, 254}};
constexpr Point kPos04[] = {{626, 123}, {759, 122}, {759, 256}, {626, 256}};
constexpr Point kScreen[] = {{47, 19}, {458, 23}, {456, 93}, {45, 92}};

// What the buttons say without power.
constexpr std::string_view kShapeOffline[] = {"There's an image of a hexagon... or maybe a cube.",
                                              "That looks like a cylinder.",
                                              "There is a symbolic image of a cube on the button."};
// One line for each entry of kColours, in the same order, because colourButton() uses one index
// for both lists.
constexpr std::string_view kColourOffline[] = {
    "Doesn't seem to be working.", "Nothing happens when I press the button.", "Doesn't seem to be working.",
    "Nothing happens when I press the button.", "Doesn't seem to be working."};

// build() picks one of the first two texts by the power state; the third replaces it in Solve().
constexpr std::string_view kOffline = "System offline. Portal Locked.";
constexpr std::string_view kOnline = "PAL connection established. Awaiting authentication.";
constexpr std::string_view kOpening = "PAL has verfied entry: Access granted. Opening...";

// Builds the record key of one cell, so cell 3 with "color" gives "pos_03_color". The "0" is fixed
// text, which gives two digits only while cell numbers stay below 10. Saved games hold these keys,
// spelling "color" included.
std::string cellKey(int cell, const char* what) { return "pos_0" + std::to_string(cell) + "_" + what; }

} // namespace

// The arrows and the shape and colour buttons stay active without power, as they then have a line
// to say. The five cells are tied to online() instead, so selectCell() needs no power check of its
// own.
const BuildingOfficeShapePuzzle::Tap BuildingOfficeShapePuzzle::kTaps[] = {
    back(&BuildingOfficeShapePuzzle::onBack),
    offTree(spot("left", kLeft, &BuildingOfficeShapePuzzle::leftPressed)),
    offTree(spot("right", kRight, &BuildingOfficeShapePuzzle::rightPressed)),
    offTree(spot("cube", kCube, &BuildingOfficeShapePuzzle::shapePressed<0>)),
    offTree(spot("cylinder", kCylinder, &BuildingOfficeShapePuzzle::shapePressed<1>)),
    offTree(spot("sphere", kSphere, &BuildingOfficeShapePuzzle::shapePressed<2>)),
    offTree(spot("orange", kOrange, &BuildingOfficeShapePuzzle::colourPressed<0>)),
    offTree(spot("red", kRed, &BuildingOfficeShapePuzzle::colourPressed<1>)),
    offTree(spot("purple", kPurple, &BuildingOfficeShapePuzzle::colourPressed<2>)),
    offTree(spot("blue", kBlue, &BuildingOfficeShapePuzzle::colourPressed<3>)),
    offTree(spot("green", kGreen, &BuildingOfficeShapePuzzle::colourPressed<4>)),
    offTree(spot("pos_00", kPos00, &BuildingOfficeShapePuzzle::online, &BuildingOfficeShapePuzzle::cellTouched<0>)),
    offTree(spot("pos_01", kPos01, &BuildingOfficeShapePuzzle::online, &BuildingOfficeShapePuzzle::cellTouched<1>)),
    offTree(spot("pos_02", kPos02, &BuildingOfficeShapePuzzle::online, &BuildingOfficeShapePuzzle::cellTouched<2>)),
    offTree(spot("pos_03", kPos03, &BuildingOfficeShapePuzzle::online, &BuildingOfficeShapePuzzle::cellTouched<3>)),
    offTree(spot("pos_04", kPos04, &BuildingOfficeShapePuzzle::online, &BuildingOfficeShapePuzzle::cellTouched<4>)),
    offTree(spot("screen", kScreen, &BuildingOfficeShapePuzzle::screenTouched)),
};

BuildingOfficeShapePuzzle::BuildingOfficeShapePuzzle(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {
    // Gives each cell "cube_blue" before build() reads the record, so the arrays are filled from
    // the start. TableArr comes from an empty record here and is replaced in build() once the
    // table can give targets.
    shapes.fill(std::string(START_SHAPE));
    colours.fill(std::string(START_COLOUR));
    SolveArr.fill(std::string(START_SHAPE) + "_" + std::string(START_COLOUR));
    TableArr = ShapeLockCode::of(RoomRecord());
}

void BuildingOfficeShapePuzzle::build() {
    background("buildingOfficeShapePuzzle_bg");
    bg->setWidth(800);
    bg->setHeight(512);

    // Power and targets are read here and not again while the room is up, so the buttons and
    // Solve() work from the state found at this point.
    SystemOnline = recordOf(room::ElectricBox).is("Solved", "Yes");
    const RoomRecord table = recordOf(room::ServerRoomTable);
    Solvable = table.is("EggplantAttached", "Yes");
    // Without the eggplant TableArr keeps its value from the constructor, and Solvable keeps
    // Solve() from acting on it.
    if (Solvable) TableArr = ShapeLockCode::of(table);

    const RoomRecord own = record();
    // The default and the limits 0 to 4 matter because CurrentPos directly indexes kFrameX,
    // shapes, colours and cells.
    CurrentPos = int(own.integer("CurrentPos", FIRST_CELL, 0, CELLS - 1));
    for (int cell = 0; cell < CELLS; ++cell) {
        const size_t i = size_t(cell);
        // The allowed words are passed along with the start value, since the result becomes part
        // of a picture name and of the comparison with TableArr.
        shapes[i] = own.oneOf(cellKey(cell, "shape"), {kShapes[0], kShapes[1], kShapes[2]}, START_SHAPE);
        colours[i] = own.oneOf(cellKey(cell, "color"), {kColours[0], kColours[1], kColours[2], kColours[3], kColours[4]},
                               START_COLOUR);
        SolveArr[i] = shapes[i] + "_" + colours[i];
    }

    // Used as alpha: the frame, cells and dots are created even without power, but invisible, so
    // later code can use their pointers without testing them.
    const double powered = SystemOnline ? 1 : 0;
    highlight = picture("pos_highlight", kFrameX[CurrentPos], FRAME_Y, powered);
    for (int cell = 0; cell < CELLS; ++cell)
        cells[size_t(cell)] = picture(SolveArr[size_t(cell)], kCellAt[cell].x, kCellAt[cell].y, powered);
    errorText = std::make_shared<TextField>(380, 60, std::string(SystemOnline ? kOnline : kOffline), "Fake Receipt", 20,
                                            0x0099AA, false);
    errorText->setHAlign("left");
    errorText->setVAlign("top");
    errorText->setTouchable(false);
    errorText->setX(53);
    errorText->setY(24);
    addChild(errorText);
    hood = picture("back_plate", 0, 0);
    // Runs over the colours although the bound is CELLS; this works because there are five of
    // each.
    for (int dot = 0; dot < CELLS; ++dot)
        dots[size_t(dot)] = picture("dot_" + std::string(kColours[dot]), kDotAt[dot].x, kDotAt[dot].y, powered);
    // The red lamp does not depend on power. The green one starts at alpha 0, and Solve() swaps
    // the two.
    red_light = picture("red_light", 514, 29);
    green_light = picture("green_light", 616, 29, 0);
}

void BuildingOfficeShapePuzzle::onBack() {
    leaveTo(room::BuildingOffice);
}

// Without power a button only sounds dull and says its line; with power it sounds and acts.
bool BuildingOfficeShapePuzzle::powered(void (SoundFX::*online)(), void (SoundFX::*offline)(),
                                        std::string_view offlineLine) {
    // The callers act only on a true result, which keeps the power test, the choice of sound and
    // the spoken line in one place for the arrows and the coloured and shaped buttons.
    if (!SystemOnline) {
        (sfx().*offline)();
        say(offlineLine);
        return false;
    }
    (sfx().*online)();
    return true;
}

void BuildingOfficeShapePuzzle::leftPressed() {
    if (powered(&SoundFX::PlaySFX_ThakOne, &SoundFX::PlaySFX_ThakTwo, "Nothing happens when I press the button."))
        MovePosition(-1);
}

void BuildingOfficeShapePuzzle::rightPressed() {
    if (powered(&SoundFX::PlaySFX_ThakOne, &SoundFX::PlaySFX_ThakTwo, "The devices appears to be switched off."))
        MovePosition(1);
}

void BuildingOfficeShapePuzzle::shapeButton(int index) {
    if (powered(&SoundFX::PlaySFX_Click, &SoundFX::PlaySFX_ThakOne, kShapeOffline[index]))
        ShapeChanger(std::string(kShapes[index]));
}

void BuildingOfficeShapePuzzle::colourButton(int index) {
    if (powered(&SoundFX::PlaySFX_ClickTiny, &SoundFX::PlaySFX_ThakOne, kColourOffline[index]))
        ColorChanger(std::string(kColours[index]));
}

// Only comments on the panel; it changes no state and works with or without power.
void BuildingOfficeShapePuzzle::screenTouched() {
    say(SystemOnline ? "Hmmm... it appears that this door lock is connect to PAL..."
                     : "The small screen indicates that the 'System' is offline.");
}

void BuildingOfficeShapePuzzle::placeFrame() { highlight->setX(kFrameX[CurrentPos]); }

void BuildingOfficeShapePuzzle::selectCell(int cell) {
    // Touching the framed cell again makes no sound and writes nothing. Unlike MovePosition(),
    // whose sound comes from powered(), this method plays its own.
    if (cell == CurrentPos) return;
    sfx().PlaySFX_ThakOne();
    CurrentPos = cell;
    placeFrame();
    write("CurrentPos", CurrentPos);
}

void BuildingOfficeShapePuzzle::MovePosition(int step) {
    // Adding CELLS keeps the left side of the remainder from going negative: from cell 0 a step of
    // -1 gives (0 - 1 + 5) % 5 = 4, and from cell 4 a step of 1 gives 10 % 5 = 0.
    CurrentPos = (CurrentPos + step + CELLS) % CELLS;
    placeFrame();
    write("CurrentPos", CurrentPos);
}

void BuildingOfficeShapePuzzle::ShapeChanger(const std::string& shape) {
    // The array has to change before changeCell(), which builds the combined name from shapes and
    // colours.
    shapes[size_t(CurrentPos)] = shape;
    changeCell(cellKey(CurrentPos, "shape"), shape);
}

void BuildingOfficeShapePuzzle::ColorChanger(const std::string& colour) {
    colours[size_t(CurrentPos)] = colour;
    changeCell(cellKey(CurrentPos, "color"), colour);
}

void BuildingOfficeShapePuzzle::changeCell(const std::string& key, const std::string& value) {
    const size_t cell = size_t(CurrentPos);
    // Joins both halves, for example "sphere" and "red" to "sphere_red". That one string is the
    // picture's name and the value compared with TableArr, while the record stores just the half
    // that changed.
    SolveArr[cell] = shapes[cell] + "_" + colours[cell];
    show(*cells[cell], SolveArr[cell]);
    write(key, value);
    Solve();
}

// A failed check is silent; a match lights the green lamp, saves "Solved" and opens the door 2 s later.
void BuildingOfficeShapePuzzle::Solve() {
    // All five strings must match in order; one wrong shape or colour is enough to return.
    if (!Solvable || SolveArr != TableArr) return;
    Animating = true;
    sfx().PlaySFX_SuccessLow();
    sfx().PlaySFX_CosmicWaffle();
    green_light->setAlpha(1);
    red_light->setAlpha(0);
    errorText->setText(std::string(kOpening));
    // Saved before the wait, so the result does not depend on the delayed walk taking place.
    write("Solved", "Yes");
    // Animating stays true from the match until the walk has been requested.
    later(OPENING_SECONDS, [this] {
        walk(room::BuildingOffice, Walk::Cross);
        Animating = false;
    });
}

} // namespace vantrel
