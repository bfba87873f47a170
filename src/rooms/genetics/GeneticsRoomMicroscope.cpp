/*
 * Runs a puzzle of three sets, each of ten letters laid out as two strands of five. build() loads
 * the letters, the solved flags and the bases on offer from the records, then draws the current
 * set. A touch on a position goes through onPosition, PosHandler and place, which changes the
 * letter, redraws it, stores it and tests the set; once all three sets are solved, CheckSolve
 * leaves the room. The sets share one group of pictures, so a switch of set redraws them all from
 * the letters.
 */
#include "rooms/genetics/GeneticsRoomMicroscope.h"

#include <string>

#include "engine/display/Image.h"
#include "services/PuzzleAnswers.h"
#include "services/Services.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"geneticsRoomMicroscope_01", "GeneticsRoomMicroscope/geneticsRoomMicroscope_bg.jpg"},
    {"geneticsRoomMicroscope_02", "GeneticsRoomMicroscope/GeneticsRoomMicroscope_Sprite_01.png"},
    {"geneticsRoomMicroscope_03", "GeneticsRoomMicroscope/GeneticsRoomMicroscope_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::GeneticsRoomMicroscope, kFiles};

constexpr Point kSet0[] = {{119, 0}, {172, 0}, {172, 54}, {119, 54}};
constexpr Point kSet1[] = {{345, 0}, {398, 0}, {398, 54}, {345, 54}};
constexpr Point kSet2[] = {{454, 0}, {508, 0}, {508, 54}, {454, 54}};

// The positions: the first strand along the top, the second below it, each column as wide as its
// base picture's place.
constexpr double kColumns[][2] = {{15, 155}, {160, 300}, {301, 468}, {469, 644}, {646, 790}};
// Corners run clockwise from the top left. Position 7 is column 2 of the lower strand, so its
// corner 2 is (468, 382).
constexpr Point cellCorner(int p, int corner) {
    const double top = p < 5 ? 112 : 249, bottom = p < 5 ? 247 : 382;
    const double left = kColumns[p % 5][0], right = kColumns[p % 5][1];
    constexpr int kX[] = {0, 1, 1, 0}, kY[] = {0, 0, 1, 1};
    return {kX[corner] ? right : left, kY[corner] ? bottom : top};
}
// Each position gets an array of its own with static storage, because the spans in kCells only
// point at the corners.
template <int P>
constexpr Point kCell[4] = {cellCorner(P, 0), cellCorner(P, 1), cellCorner(P, 2), cellCorner(P, 3)};
constexpr std::span<const Point> kCells[] = {kCell<0>, kCell<1>, kCell<2>, kCell<3>, kCell<4>,
                                             kCell<5>, kCell<6>, kCell<7>, kCell<8>, kCell<9>};
constexpr HotspotGrid kPositions{.polygons = kCells};

// Where the pictures of each position lie.
constexpr double kStrandX[] = {90, 248, 403, 558, 717, 60, 218, 374, 529, 689};
// The lower strand's pictures are turned by UPSIDE_DOWN, so their x lies about 170 right of the
// upper ones: 162 against -8 in the first column.
constexpr double kBaseX[] = {-8, 150, 305, 460, 620, 162, 320, 475, 631, 791};
constexpr double kPairX[] = {25, 183, 337, 492, 653};
constexpr double kSquareX[] = {125, 351, 460};

constexpr std::string_view kNoBaseLine = "I can see two strands of molecules.";

// The touch notes: by the counter, for even and odd positions.
constexpr void (SoundFX::*kNotes[3][2])(int) = {
    {&SoundFX::PlaySFX_Note00, &SoundFX::PlaySFX_Note03},
    {&SoundFX::PlaySFX_Note01, &SoundFX::PlaySFX_Note04},
    {&SoundFX::PlaySFX_Note02, &SoundFX::PlaySFX_Note05},
};

// Position 3 of set 1 is stored as "pos_3_s1". Saved records use these names, so a changed format
// would lose the player's letters.
std::string letterKey(int position, int set) {
    return "pos_" + std::to_string(position) + "_s" + std::to_string(set);
}
std::string solvedKey(int set) { return "Set" + std::to_string(set) + "Solved"; }
int presetOf(int set) { return answers::MicroscopePresetPositions[static_cast<size_t>(set)]; }

} // namespace

// The stop stands after the back and set spots, so a player looking at a solved set can still
// leave or switch.
const GeneticsRoomMicroscope::Tap GeneticsRoomMicroscope::kTaps[] = {
    back(&GeneticsRoomMicroscope::onBack),
    spot("set_0", kSet0, &GeneticsRoomMicroscope::onSet0),
    spot("set_1", kSet1, &GeneticsRoomMicroscope::onSet1),
    spot("set_2", kSet2, &GeneticsRoomMicroscope::onSet2),
    // A solved set's positions take no touch.
    stopIf(&GeneticsRoomMicroscope::currentSolved),
    cells("pos_", kPositions, &GeneticsRoomMicroscope::onPosition),
};

GeneticsRoomMicroscope::GeneticsRoomMicroscope(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void GeneticsRoomMicroscope::build() {
    background();
    const RoomRecord scope = record();
    for (int set = 0; set < 3; ++set) {
        for (int p = 0; p < 10; ++p) {
            const std::string key = letterKey(p, set);
            // A fixed position holds its base whatever the record says (another could never change).
            if (p == presetOf(set)) letters[set][p] = answers::microscopeBase(set, p);
            else letters[set][p] = scope.has(key) ? BaseSequence::read(scope.text(key)) : 'n';
        }
        // The flag is taken from the record and not worked out again from the letters.
        solved[set] = scope.is(solvedKey(set), "yes");
    }
    // A "currentSet" outside the three shows the first.
    const std::string current = scope.has("currentSet") ? scope.text("currentSet") : "0";
    currentSet = current == "1" ? 1 : current == "2" ? 2 : 0;
    const RoomRecord machine = recordOf(room::GeneticsRoomElectron);
    // A base is on offer once its lever in the DNA machine's record reads "Yes". The order follows
    // kBases, as BaseSequence::next gets the whole array.
    for (size_t i = 0; i < BaseSequence::kBases.size(); ++i)
        available[i] = machine.is(std::string("lever_") + BaseSequence::kBases[i].letter, "Yes");

    // Strand, pair and base pictures start at alpha 0 with a provisional texture; ChangeSet below
    // picks the real ones, so it must run after all of them exist.
    for (int p = 0; p < 10; ++p) {
        const double strandX = kStrandX[p];
        purine_conn[p] = picture("purine_connect", strandX, p < 5 ? 103 : 343, 0);
        pyrimi_conn[p] = picture("pyrimidine_connect", strandX, p < 5 ? 103 : 315, 0);
    }
    for (int k = 0; k < 5; ++k) pair_conn[k] = picture("at_connect", kPairX[k], 215, 0);
    for (int p = 0; p < 10; ++p) {
        pos[p] = picture("adenine", kBaseX[p], p < 5 ? 109 : 390, 0);
        if (p >= 5) pos[p]->setRotation(UPSIDE_DOWN);
    }
    hood = picture("micro_hood", 0, 0);
    for (int set = 0; set < 3; ++set) square[set] = picture("square_red", kSquareX[set], 8);
    showSquares();
    ChangeSet(currentSet, true);
}

// Solved is tested before current, so a solved set stays green even while it is on view.
void GeneticsRoomMicroscope::showSquares() {
    for (int set = 0; set < 3; ++set)
        show(*square[set], solved[set] ? "square_green" : set == currentSet ? "square_yellow" : "square_red");
}

void GeneticsRoomMicroscope::onBack() {
    leaveTo(room::GeneticsRoomElectron, Walk::Black);
}

void GeneticsRoomMicroscope::onSet(int set) {
    if (set == currentSet) {
        sfx().PlaySFX_ClickTiny();
        return;
    }
    sfx().PlaySFX_GearsOne();
    ChangeSet(set, false);
}

void GeneticsRoomMicroscope::onPosition(int p) {
    if (p == presetOf(currentSet)) {
        sfx().PlaySFX_ThakTwo();
        return;
    }
    RandNoiseHandler(p);
    PosHandler(p);
}

// The note depends on the counter and on the position's parity: from RONum 0, touches on positions
// 0, 1 and 2 play Note00, Note04 and Note02. The modulo keeps the counter within the table's three
// rows.
void GeneticsRoomMicroscope::RandNoiseHandler(int p) {
    sfx().PlaySFX_ThumpTwo();
    (sfx().*kNotes[RONum][p % 2])(0);
    RONum = (RONum + 1) % 3;
}

// With no base to offer, the position keeps its letter and nothing is stored.
void GeneticsRoomMicroscope::PosHandler(int p) {
    const std::optional<char> next = BaseSequence::next(shown()[p], available);
    if (!next) say(kNoBaseLine);
    else place(p, *next);
}

// The letter is set first because the drawing and the test both read it. Only one pair can change:
// position 7 belongs to pair 2, with position 2.
void GeneticsRoomMicroscope::place(int p, char letter) {
    shown()[p] = letter;
    drawPosition(p);
    drawPair(p % 5);
    write(letterKey(p, currentSet), std::string(1, letter));
    SolveSet(currentSet);
}

// Without a base the old texture stays but is hidden, along with both connectors; with one,
// exactly one connector shows.
void GeneticsRoomMicroscope::drawPosition(int p) {
    const BaseSequence::Base* base = BaseSequence::base(shown()[p]);
    if (base) show(*pos[p], std::string(base->picture));
    pos[p]->setAlpha(base ? 1 : 0);
    purine_conn[p]->setAlpha(base && base->purine ? 1 : 0);
    pyrimi_conn[p]->setAlpha(base && !base->purine ? 1 : 0);
}

// Pair k joins position k to k + 5; an empty connector name hides the picture.
void GeneticsRoomMicroscope::drawPair(int k) {
    const std::string_view connector = BaseSequence::connector(shown()[k], shown()[k + 5]);
    if (!connector.empty()) show(*pair_conn[k], std::string(connector));
    pair_conn[k]->setAlpha(connector.empty() ? 0 : 1);
}

// Runs after each placed letter. The flag is only ever raised here, and from then on the tap table
// keeps the set's positions from changing.
void GeneticsRoomMicroscope::SolveSet(int set) {
    if (!BaseSequence::matches(static_cast<size_t>(set), letters[set])) return;
    solved[set] = true;
    show(*square[set], "square_green");
    sfx().PlaySFX_ClickSciFiThree();
    write(solvedKey(set), "yes");
    CheckSolve();
}

void GeneticsRoomMicroscope::CheckSolve() {
    for (bool done : solved)
        if (!done) return;
    Animating = true;
    // Stored before the wait, so the result doesn't depend on the walk. The DNA machine looks for
    // this lower-case "yes", while its own levers use "Yes".
    write("Solved", "yes");
    sfx().PlaySFX_CosmicProcess();
    if (!music().currentSong) music().LoadJamLoop(true, 3);
    // Animating stays set through the wait and is cleared here only if the walk is refused, since
    // the player then remains in this room.
    later(LEAVE_SECONDS, [this] {
        if (!walk(room::GeneticsRoomElectron, Walk::Cross)) Animating = false;
    });
}

// Draws a set from its letters; a switch by touch also stores it and recolours the squares.
void GeneticsRoomMicroscope::ChangeSet(int set, bool fromSave) {
    // Must come before the drawing, which reads the letters of the current set.
    currentSet = set;
    for (int p = 0; p < 10; ++p) drawPosition(p);
    for (int k = 0; k < 5; ++k) drawPair(k);
    // On a build the set number came from the record and the squares are already coloured.
    if (fromSave) return;
    write("currentSet", std::to_string(set));
    showSquares();
}

} // namespace vantrel
