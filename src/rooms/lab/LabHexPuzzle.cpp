/*
 * Keeps the board as two parallel arrays, a kind and a step per cell, with showCell bringing a
 * cell's picture into line after a change. The piece, turn and clear controls change the arrays
 * and then call SaveHexArray, which build() reads back on the next visit. PushHandler compares the
 * arrays with the answer table, then either starts a delayed message or saves the solution and
 * walks back to the desk. Animating covers the waits, and PopUpOpen turns the next touch into
 * closing the message.
 */
#include "rooms/lab/LabHexPuzzle.h"

#include <numbers>
#include <span>
#include <string_view>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "rooms/kit/TwoDigits.h"
#include "services/PuzzleAnswers.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"labHexPuzzle_01", "LabHexPuzzle/labHexPuzzle_bg.jpg"},
    {"labHexPuzzle_02", "LabHexPuzzle/LabHexPuzzle_Sprite_01.png"},
    {"labHexPuzzle_03", "LabHexPuzzle/LabHexPuzzle_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::LabHexPuzzle, kFiles};

// The cells, each a flat-topped hexagon from its left corner clockwise, and the centre its picture
// turns about.
constexpr Point kHex00[] = {{246, 57}, {267, 19}, {311, 19}, {330, 57}, {311, 93}, {267, 93}};
constexpr Point kHex01[] = {{184, 169}, {205, 131}, {246, 131}, {267, 169}, {246, 206}, {205, 206}};
constexpr Point kHex02[] = {{248, 133}, {269, 95}, {310, 95}, {331, 133}, {310, 170}, {269, 170}};
constexpr Point kHex03[] = {{312, 97}, {333, 59}, {374, 59}, {395, 97}, {374, 134}, {333, 134}};
constexpr Point kHex04[] = {{374, 60}, {395, 22}, {436, 22}, {457, 60}, {436, 97}, {395, 97}};
constexpr Point kHex05[] = {{248, 206}, {268, 169}, {310, 169}, {331, 206}, {310, 242}, {268, 242}};
constexpr Point kHex06[] = {{497, 53}, {519, 16}, {562, 16}, {582, 53}, {561, 92}, {519, 92}};
constexpr Point kHex07[] = {{184, 318}, {206, 279}, {247, 279}, {267, 318}, {247, 353}, {206, 353}};
constexpr Point kHex08[] = {{248, 282}, {270, 243}, {311, 243}, {331, 282}, {311, 317}, {270, 317}};
constexpr Point kHex09[] = {{312, 246}, {334, 207}, {375, 207}, {395, 246}, {375, 281}, {334, 281}};
constexpr Point kHex10[] = {{374, 209}, {396, 170}, {437, 170}, {457, 209}, {437, 244}, {396, 244}};
constexpr Point kHex11[] = {{436, 170}, {458, 131}, {499, 131}, {519, 170}, {499, 205}, {458, 205}};
constexpr Point kHex12[] = {{499, 133}, {521, 94}, {562, 94}, {582, 133}, {562, 168}, {521, 168}};
constexpr Point kHex13[] = {{562, 96}, {584, 57}, {625, 57}, {645, 96}, {625, 131}, {584, 131}};
constexpr Point kHex14[] = {{311, 316}, {332, 278}, {374, 278}, {393, 316}, {374, 352}, {332, 352}};
constexpr Point kHex15[] = {{437, 242}, {458, 204}, {500, 204}, {519, 242}, {500, 278}, {458, 278}};
constexpr Point kHex16[] = {{563, 168}, {584, 130}, {626, 130}, {645, 168}, {626, 204}, {584, 204}};
constexpr Point kHex17[] = {{247, 427}, {268, 389}, {311, 389}, {331, 427}, {311, 463}, {268, 463}};
constexpr Point kHex18[] = {{310, 390}, {331, 352}, {374, 352}, {394, 390}, {374, 426}, {331, 426}};
constexpr Point kHex19[] = {{373, 353}, {394, 315}, {437, 315}, {457, 353}, {437, 389}, {394, 389}};
constexpr Point kHex20[] = {{499, 279}, {520, 241}, {563, 241}, {583, 279}, {563, 315}, {520, 315}};
constexpr Point kHex21[] = {{562, 242}, {583, 204}, {626, 204}, {646, 242}, {626, 278}, {583, 278}};
constexpr Point kHex22[] = {{625, 205}, {646, 167}, {689, 167}, {709, 205}, {689, 241}, {646, 241}};
constexpr Point kHex23[] = {{688, 168}, {709, 130}, {752, 130}, {772, 168}, {752, 204}, {709, 204}};
constexpr Point kHex24[] = {{561, 313}, {581, 277}, {624, 277}, {644, 313}, {624, 349}, {581, 349}};
constexpr Point kHex25[] = {{687, 239}, {707, 203}, {750, 203}, {770, 239}, {750, 275}, {707, 275}};
constexpr Point kHex26[] = {{496, 426}, {518, 388}, {561, 388}, {581, 424}, {561, 461}, {518, 461}};
constexpr Point kHex27[] = {{559, 389}, {581, 351}, {624, 351}, {644, 387}, {624, 424}, {581, 424}};
constexpr Point kHex28[] = {{622, 352}, {644, 314}, {687, 314}, {707, 350}, {687, 387}, {644, 387}};
constexpr Point kHex29[] = {{622, 54}, {644, 15}, {686, 15}, {707, 54}, {686, 90}, {644, 90}};
constexpr std::span<const Point> kHexes[] = {kHex00, kHex01, kHex02, kHex03, kHex04, kHex05, kHex06, kHex07, kHex08, kHex09, kHex10, kHex11, kHex12, kHex13, kHex14, kHex15, kHex16, kHex17, kHex18, kHex19, kHex20, kHex21, kHex22, kHex23, kHex24, kHex25, kHex26, kHex27, kHex28, kHex29};
// The index is the cell's number here, in kHexes, in both board arrays and in the answer table, so
// an outline and its centre have to move together. An entry dropped from this list would leave the
// last centre at the point's default, since the array's size is fixed by CELLS.
constexpr Point kCellCentres[LabHexPuzzle::CELLS] = {{291, 60}, {227, 171}, {291, 134}, {353, 97}, {415, 61}, {291, 208}, {541, 60}, {227, 319}, {290, 282}, {352, 244}, {415, 206}, {478, 170}, {541, 132}, {604, 95}, {353, 318}, {478, 243}, {604, 169}, {291, 428}, {353, 392}, {415, 354}, {541, 280}, {603, 243}, {666, 204}, {728, 167}, {603, 316}, {729, 240}, {541, 428}, {604, 390}, {667, 352}, {667, 58}};
constexpr HotspotGrid kBoard{.polygons = kHexes};

// The piece buttons, in the order of the kinds (two columns of three rows), and the controls.
constexpr Point kOne[] = {{0, 33}, {80, 33}, {80, 112}, {0, 112}};
constexpr Point kTwo[] = {{81, 33}, {161, 33}, {161, 112}, {81, 112}};
constexpr Point kThreeLeft[] = {{0, 113}, {80, 113}, {80, 192}, {0, 192}};
constexpr Point kThreeRight[] = {{81, 113}, {161, 113}, {161, 192}, {81, 192}};
constexpr Point kFourFoot[] = {{0, 193}, {80, 193}, {80, 270}, {0, 270}};
constexpr Point kFourX[] = {{81, 193}, {161, 193}, {161, 270}, {81, 270}};
// The index of the touched outline reaches placePiece as the kind, so reordering this list changes
// which piece a button lays.
constexpr std::span<const Point> kPieceButtons[] = {kOne, kTwo, kThreeLeft, kThreeRight, kFourFoot, kFourX};
constexpr HotspotGrid kPieces{.polygons = kPieceButtons};
constexpr Point kRotateCounterwise[] = {{0, 284}, {80, 284}, {80, 373}, {0, 373}};
constexpr Point kRotateClockwise[] = {{81, 284}, {161, 284}, {161, 373}, {81, 373}};
constexpr Point kClearSelect[] = {{171, 0}, {225, 0}, {225, 83}, {204, 104}, {171, 104}};
constexpr Point kClearAll[] = {{333, 464}, {358, 441}, {482, 441}, {508, 464}, {508, 503}, {333, 503}};
constexpr Point kPush[] = {{115, 390}, {218, 390}, {218, 499}, {115, 499}};

constexpr int KINDS = static_cast<int>(answers::HexPieceEdges.size());
// There are six piece buttons; a change in the number of kinds stops the build here instead of
// leaving a kind without a button or a button without a kind.
static_assert(KINDS == 6);

// Makes no range check: NO_PIECE would become a huge index. Callers that may hold an empty cell
// test for it first.
std::string_view kindName(int kind) { return answers::HexPieceEdges[static_cast<size_t>(kind)].piece; }

// The reverse of kindName, used on saved names; a name outside the table comes back as NO_PIECE
// and so leaves its cell empty.
int kindOf(std::string_view name) {
    for (int kind = 0; kind < KINDS; ++kind)
        if (kindName(kind) == name) return kind;
    return LabHexPuzzle::NO_PIECE;
}

// The cell of an id, or -1.
int cellOf(const std::string& id) {
    // Two digits are required, so "9" is refused and "09" gives 0 * 10 + 9 = 9. "30" passes this
    // test and is turned down by the bound below.
    if (id.size() != 2 || id[0] < '0' || id[0] > '9' || id[1] < '0' || id[1] > '9') return -1;
    const int cell = (id[0] - '0') * 10 + (id[1] - '0');
    return cell < LabHexPuzzle::CELLS ? cell : -1;
}

// This is the centre of cell 9, the DEFAULT_CELL, which is why build() moves the highlight only
// when a selection is stored. Change the two together.
constexpr Placed kHighlight{"select_hex", 352, 244};
constexpr double kCellPivot = 40;
constexpr double kHighlightPivot = 50.5;
constexpr double kHighlightAlpha = 0.5;
constexpr Point kPopUpAt{289, 155};
constexpr Placed kPopUpFrame{"popup", 0, 0};
constexpr Placed kPopUpText{"popup_text_commencing", 26, 16};
constexpr const char* kCommencing = "popup_text_commencing";
constexpr const char* kUnstable = "popup_text_unstable";
constexpr const char* kReceptacle = "popup_text_receptacle";
constexpr const char* kInParams = "popup_text_inparams";

} // namespace

// The order of the rows matters: back stands before the pop-up's row and so still leaves the room
// while a message shows, whereas the controls and cells below it wait until the message is closed.
const LabHexPuzzle::Tap LabHexPuzzle::kTaps[] = {
    back(&LabHexPuzzle::onBack),
    // While a message shows, any other touch only closes it.
    otherwise(&LabHexPuzzle::ClosePopUp, &LabHexPuzzle::popUpShown),
    cells("piece_", kPieces, &LabHexPuzzle::placePiece),
    spot("rotate_counterwise", kRotateCounterwise, &LabHexPuzzle::RotateCC),
    spot("rotate_clockwise", kRotateClockwise, &LabHexPuzzle::RotateCW),
    spot("clear_select", kClearSelect, &LabHexPuzzle::ClearSelect),
    spot("clear_all", kClearAll, &LabHexPuzzle::ClearAll),
    spot("push", kPush, &LabHexPuzzle::PushHandler),
    cells("pos_", kBoard, &LabHexPuzzle::HexHandler),
};

LabHexPuzzle::LabHexPuzzle(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {
    // A zeroed array would mean kind 0 on every cell, which is a real piece. The steps need no
    // such filling, as 0 is their resting value.
    hexArray.fill(NO_PIECE);
}

std::string LabHexPuzzle::cellId(int cell) { return twoDigits(cell); }

void LabHexPuzzle::build() {
    background();
    for (int cell = 0; cell < CELLS; ++cell) {
        auto& image = pos[size_t(cell)];
        // The texture "one" is a stand-by at alpha 0; showCell puts in the right piece before
        // making the picture visible.
        image = picture("one", kCellCentres[cell].x, kCellCentres[cell].y, 0);
        image->setPivotX(kCellPivot);
        image->setPivotY(kCellPivot);
    }
    highlight = picture(kHighlight, kHighlightAlpha);
    highlight->setPivotX(kHighlightPivot);
    highlight->setPivotY(kHighlightPivot);
    popupSprite = std::make_shared<Sprite>();
    popupSprite->setTouchable(false);
    popupSprite->setPosition(kPopUpAt.x, kPopUpAt.y);
    popupSprite->setAlpha(0);
    popup_bg = pictureIn(*popupSprite, std::string(kPopUpFrame.texture), kPopUpFrame.x, kPopUpFrame.y);
    popup_text = pictureIn(*popupSprite, std::string(kPopUpText.texture), kPopUpText.x, kPopUpText.y);
    addChild(popupSprite);

    // Read once, at building; PushHandler tests this copy and not the desk's record.
    TubeAttached = recordOf(room::LabDesk).is("TubeAttached", "Yes");

    // The stored board, read past where it holds what no board can (logged): an id out of the board
    // selects "09", an unknown kind leaves its cell empty, a step out of 0-5 reads 0; a board that is
    // not a map is damage (reported, copied) and reads as empty.
    const RoomRecord own = record();
    if (own.has("SelectedHex")) {
        const int cell = cellOf(own.text("SelectedHex"));
        SelectedHex = cell < 0 ? DEFAULT_CELL : cell;
        highlight->setPosition(kCellCentres[SelectedHex].x, kCellCentres[SelectedHex].y);
    }
    const SaveValue board = kept("HexArray", SaveValue::Kind::Map);
    const SaveValue turns = kept("HexRotArray", SaveValue::Kind::Map);
    // When the stored board is not a map the loop is skipped, and the arrays stay as the
    // constructor left them: no pieces, steps at 0.
    if (board.isMap()) {
        const RoomRecord pieces(board, "LabHexPuzzle.HexArray");
        const RoomRecord steps(turns, "LabHexPuzzle.HexRotArray");
        for (int cell = 0; cell < CELLS; ++cell) {
            const std::string id = cellId(cell);
            // Null is how SaveHexArray stores an empty cell, so it is settled before a name is
            // looked up.
            hexArray[size_t(cell)] = pieces.get(id).isNull() ? NO_PIECE : kindOf(pieces.text(id));
            hexRotArray[size_t(cell)] = static_cast<int>(steps.integer(id, 0, 0, 5));
            showCell(cell);
        }
    }
}

// A cell shows its piece turned by its step, or nothing.
void LabHexPuzzle::showCell(int cell) {
    Image& image = *pos[size_t(cell)];
    const int kind = hexArray[size_t(cell)];
    // An empty cell keeps its former texture, hidden by the alpha set next; kindName must not be
    // called for it.
    if (kind != NO_PIECE) show(image, std::string(kindName(kind)));
    image.setAlpha(kind == NO_PIECE ? 0 : 1);
    // A step is a sixth of a turn, given in radians: step 2 is 2 * pi / 3, or 120 degrees.
    image.setRotation(hexRotArray[size_t(cell)] * std::numbers::pi / 3);
}

// Rebuilds both maps from the arrays on each call, so what is saved does not depend on which cell
// changed.
void LabHexPuzzle::SaveHexArray() {
    SaveValue pieces = SaveValue::map();
    SaveValue steps = SaveValue::map();
    for (int cell = 0; cell < CELLS; ++cell) {
        const int kind = hexArray[size_t(cell)];
        // Pieces are saved by name and not by index, so reordering the kinds leaves stored boards
        // readable, while renaming one would make its cells load as empty.
        pieces.set(cellId(cell), kind == NO_PIECE ? SaveValue(nullptr) : SaveValue(std::string(kindName(kind))));
        steps.set(cellId(cell), hexRotArray[size_t(cell)]);
    }
    // Both maps go in one write, which keeps a piece and its step from being saved apart.
    write({{"HexArray", pieces}, {"HexRotArray", steps}});
}

void LabHexPuzzle::onBack() {
    leaveTo(room::LabDesk);
}

// Hides the sprite without removing it; showPopUp uses the same one again.
void LabHexPuzzle::ClosePopUp() {
    PopUpOpen = false;
    popupSprite->setAlpha(0);
}

// A piece replaces whatever lies on the selected cell and keeps its step.
void LabHexPuzzle::placePiece(int kind) {
    sfx().PlaySFX_ClickSciFi();
    // SelectedHex needs no range check: it starts at DEFAULT_CELL, build() replaces an id that
    // cellOf refuses, and HexHandler sets it from the touched cell.
    hexArray[size_t(SelectedHex)] = kind;
    showCell(SelectedHex);
    SaveHexArray();
}

void LabHexPuzzle::turn(int steps) {
    // An empty cell is not turned, so its step stays at 0 after a clearing and the next piece laid
    // there starts unturned.
    if (hexArray[size_t(SelectedHex)] == NO_PIECE) {
        sfx().PlaySFX_Error();
        return;
    }
    sfx().PlaySFX_ClickSciFiTwo();
    int& step = hexRotArray[size_t(SelectedHex)];
    // The remainder of a negative number is negative in C++, hence the added 6. From step 0, a
    // turn of -1 gives -1, then 5, then 5; from step 5, a turn of 1 gives 0, then 6, then 0.
    step = ((step + steps) % 6 + 6) % 6;
    showCell(SelectedHex);
    SaveHexArray();
}

void LabHexPuzzle::ClearSelect() {
    sfx().PlaySFX_InputTiny();
    hexArray[size_t(SelectedHex)] = NO_PIECE;
    // The step has to be reset along with the piece, because placePiece keeps whatever step it
    // finds.
    hexRotArray[size_t(SelectedHex)] = 0;
    showCell(SelectedHex);
    SaveHexArray();
}

// The selection stays where it is.
void LabHexPuzzle::ClearAll() {
    sfx().PlaySFX_InputTiny();
    hexArray.fill(NO_PIECE);
    hexRotArray.fill(0);
    // Every picture is brought up to date first, then the board is saved once for the whole
    // clearing.
    for (int cell = 0; cell < CELLS; ++cell) showCell(cell);
    SaveHexArray();
}

// Touching the selected cell again turns it counter-clockwise.
void LabHexPuzzle::HexHandler(int cell) {
    if (cell == SelectedHex) {
        // The turn does its own sound and saving, and on an empty cell it answers with the error
        // sound. The selection is unchanged, so there is nothing else to write.
        RotateCC();
        return;
    }
    sfx().PlaySFX_Click();
    SelectedHex = cell;
    highlight->setPosition(kCellCentres[cell].x, kCellCentres[cell].y);
    // Saves the selection by itself; moving it does not alter the board's maps.
    write("SelectedHex", cellId(cell));
}

void LabHexPuzzle::PushHandler() {
    sfx().PlaySFX_InputTiny();
    sfx().PlaySFX_ComputerBeepsTwo();
    // The first cell that differs ends the run, and an empty cell counts as different, so the
    // whole board must be filled.
    for (int cell = 0; cell < CELLS; ++cell) {
        const answers::HexCellTarget& target = answers::HexBoardTarget[size_t(cell)];
        const int kind = hexArray[size_t(cell)];
        const int step = hexRotArray[size_t(cell)];
        // The test for NO_PIECE comes first because kindName cannot take it. A target accepts two
        // steps: with step 1 and otherStep 4, a piece at 1 or 4 passes and one at 2 fails.
        if (kind == NO_PIECE || kindName(kind) != target.piece || (step != target.step && step != target.otherStep)) {
            startRun(kUnstable);
            return;
        }
    }
    // Tested after the board, so a wrong board reports kUnstable even when the tube is missing
    // too; kReceptacle tells the player that the pieces are right.
    if (!TubeAttached) {
        startRun(kReceptacle);
        return;
    }
    // Solved: saved at once; the room stays busy until it has gone (or its walk back is refused).
    Animating = true;
    sfx().PlaySFX_CosmicProcess();
    // Saved ahead of the timers, so the solution does not depend on the walk 2.5 s later.
    write("Solved", "Yes");
    showPopUp(kCommencing);
    // The text changes at 1.25 s, halfway to the walk at 2.5 s.
    later(IN_PARAMS_SECONDS, [this] { show(*popup_text, kInParams); });
    later(RETURN_SECONDS, [this] {
        // After a refused walk the pop-up is still open, so the next touch closes it and the board
        // can be used again.
        if (!walk(room::LabDesk, Walk::Cross)) Animating = false;
    });
}

void LabHexPuzzle::startRun(const char* message) {
    Animating = true;
    showPopUp(kCommencing);
    // The pointer is kept for the 2 s wait, so the text it points to must outlive the call; the
    // callers pass string literals, which do.
    later(MESSAGE_SECONDS, [this, message] {
        sfx().PlaySFX_Error();
        show(*popup_text, message);
        // Touches return while PopUpOpen is still true, which is what sends the next one to
        // ClosePopUp.
        Animating = false;
    });
}

void LabHexPuzzle::showPopUp(const std::string& texture) {
    // The text is changed before the sprite appears, so an earlier message does not show through.
    show(*popup_text, texture);
    PopUpOpen = true;
    popupSprite->setAlpha(1);
}

} // namespace vantrel
