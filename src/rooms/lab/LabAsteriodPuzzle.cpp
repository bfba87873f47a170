/*
 * Runs a two-stage puzzle: four pieces are fitted into a stone face, then four concentric rings
 * are dragged to the right angles. RingsActive separates the stages; it decides which pictures
 * build() shows, which taps answer and whether moved and ended touches count. In the first stage
 * BallHandler() and SocketHandler() lead to fit(), and CheckActivation() opens the second once all
 * four flags are set. There a touch going down picks a ring, DiscMover() steps it, and endTouch()
 * saves its angle and has Solve() compare the four with their windows. Progress goes into the
 * room's record, from which build() restores it.
 */
#include "rooms/lab/LabAsteriodPuzzle.h"

#include <cmath>
#include <numbers>
#include <span>
#include <string>
#include <string_view>

#include "engine/display/Image.h"
#include "engine/events/TouchPhase.h"
#include "engine/utils/MathUtil.h"
#include "rooms/kit/FingerAngle.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"
#include "screens/inventory/ItemTable.h"
#include "services/PuzzleAnswers.h"
#include "services/Services.h"
#include "services/sound/Ambient.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"labAsteriodPuzzle_01", "LabAsteriodPuzzle/labAsteriodPuzzle_bg.jpg"},
    {"labAsteriodPuzzle_02", "LabAsteriodPuzzle/LabAsteriodPuzzle_Sprite_01.png"},
    {"labAsteriodPuzzle_03", "LabAsteriodPuzzle/LabAsteriodPuzzle_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::LabAsteriodPuzzle, kFiles};

constexpr Point kBall[] = {{340, 243}, {367, 201}, {413, 197}, {451, 226},
                           {452, 277}, {418, 309}, {367, 303}, {347, 277}};
constexpr Point kPiece00[] = {{346, 133}, {371, 9},   {471, 19},  {578, 92}, {575, 120},
                              {521, 161}, {461, 184}, {437, 208}, {378, 199}};
constexpr Point kPiece01[] = {{176, 159}, {241, 65},  {371, 17},  {345, 135},
                              {373, 200}, {341, 244}, {304, 238}, {179, 175}};
constexpr Point kPiece02[] = {{171, 172}, {302, 238}, {343, 241}, {370, 306}, {327, 371}, {243, 439}, {163, 319}};
constexpr Point kPiece03[] = {{251, 433}, {322, 375}, {369, 304}, {445, 294},
                              {470, 313}, {518, 460}, {387, 491}, {269, 456}};
constexpr Point kPiece04[] = {{438, 212}, {461, 185}, {537, 149}, {638, 212}, {626, 337}, {518, 456}, {468, 312}};

// The rings' outlines, innermost first; a touch picks the innermost that holds it.
constexpr Point kRing01[] = {{339, 244}, {360, 205}, {396, 193}, {439, 205}, {460, 237},
                             {450, 285}, {411, 310}, {366, 303}, {348, 281}};
constexpr Point kRing02[] = {{278, 252}, {303, 181}, {378, 137}, {454, 149}, {509, 206},
                             {511, 292}, {458, 355}, {381, 369}, {303, 321}};
constexpr Point kRing03[] = {{210, 257}, {245, 144}, {348, 70},  {459, 75}, {557, 154},
                             {578, 297}, {495, 411}, {346, 432}, {243, 355}};
constexpr Point kRing04[] = {{154, 234}, {208, 94},  {348, 9},   {508, 34}, {615, 143},
                             {638, 292}, {572, 428}, {401, 494}, {230, 435}};
constexpr std::span<const Point> kRingOutlines[] = {kRing01, kRing02, kRing03, kRing04};
// Numbering starts at 1 so that 0 stays free for NO_RING; code that indexes the ring arrays
// therefore subtracts 1 from RingFlag.
constexpr HotspotGrid kRings{.first = 1, .polygons = kRingOutlines};

constexpr std::string_view kHoleLine = "There is round hole in the center of the radial pattern...";
constexpr std::string_view kPiece01Line =
    "This section of the meteor differs significantly in mineral make-up and content.";
constexpr std::string_view kPiece03Line = "I can't tell if this is a naturally occuring form or not...";
constexpr std::string_view kWrongSpot = "The pieces doesn't seem to fix there, better try another spot.";
constexpr std::string_view kWrongArea = "The pieces doesn't fit into that area... maybe try another.";
constexpr std::string_view kSocketEmpty = "A section of the meteor seems to have be cut, or knocked out.";
constexpr std::string_view kSocketFilled = "The stone fits neatly into the meteor.";

// The three sockets that take a stone: the stone that fits, the two that read their own lines.
struct Socket {
    // Example for row 0: with StoneTwo armed the piece is fitted, with StoneThree the player reads
    // kWrongSpot, with StoneOne kWrongArea.
    Item stone, wrongSpot, wrongArea;
    const char* key;
    // Pointers to members let this one table serve both build(), which restores the flags, and
    // SocketHandler(), which sets them and shows the piece.
    bool LabAsteriodPuzzle::*flag;
    std::shared_ptr<Image> LabAsteriodPuzzle::*piece;
};
// The row order is a contract with the handlers: rows 0, 1 and 2 are sockets 00, 02 and 04. The
// keys must stay as they are, since saved records are read back by them.
constexpr Socket kSockets[] = {
    {Item::StoneTwo, Item::StoneThree, Item::StoneOne, "Piece00Attached", &LabAsteriodPuzzle::Piece00Attached,
     &LabAsteriodPuzzle::pieces00},
    {Item::StoneOne, Item::StoneThree, Item::StoneTwo, "Piece02Attached", &LabAsteriodPuzzle::Piece02Attached,
     &LabAsteriodPuzzle::pieces02},
    {Item::StoneThree, Item::StoneOne, Item::StoneTwo, "Piece04Attached", &LabAsteriodPuzzle::Piece04Attached,
     &LabAsteriodPuzzle::pieces04},
};

// The pieces as they lie in the face.
constexpr Placed kBallPiece{"p_ball", 347, 201};
// Indexed by piece number, unlike kSockets: socket row 1 belongs to kPieces[2].
constexpr Placed kPieces[] = {{"p_00", 344, 19}, {"p_01", 184, 24}, {"p_02", 165, 179}, {"p_03", 266, 297},
                              {"p_04", 439, 115}};
constexpr Placed kSwatches[] = {{"swatch_1", 184, 53},
                                {"swatch_2", 599, 82},
                                {"swatch_3", 607, 360},
                                {"swatch_4", 347, 493},
                                {"swatch_5", 105, 307}};

// Each ring, innermost first: its picture, where its pivot lies, and the pivot in the picture (it
// turns by `RING_TURNS`).
struct Ring {
    Placed picture;
    double pivot;
};
// Row i must describe the same ring as ring[i], RING_TURNS[i], kRingOutlines[i] and
// answers::AsteroidWindows[i], because a single index is used for all of them.
constexpr Ring kRingTable[LabAsteriodPuzzle::RINGS] = {
    {{"ring_01", 402, 255}, 58},
    {{"ring_02", 401.5, 253.5}, 120},
    {{"ring_03", 400, 254}, 188},
    {{"ring_04", 399.5, 255}, 236},
};

// Turns an array index into the record's key, which counts from 1: index 0 gives "ring_01_pos",
// index 3 "ring_04_pos". build() and endTouch() both use it, so the key read is the key written.
std::string ringKey(int index) { return "ring_0" + std::to_string(index + 1) + "_pos"; }

} // namespace

// The order matters. The fitting entries come first, and stopIf() keeps a touch that missed them
// from reaching the rings while pieces are still being fitted. The last entry drops the ring
// choice when a touch lands outside every outline.
const LabAsteriodPuzzle::Tap LabAsteriodPuzzle::kTaps[] = {
    back(&LabAsteriodPuzzle::onBack),
    // Fitting the stones and the orb.
    spot("ball", kBall, &LabAsteriodPuzzle::fitting, &LabAsteriodPuzzle::BallHandler),
    spot("piece_00", kPiece00, &LabAsteriodPuzzle::fitting, &LabAsteriodPuzzle::Pos00Handler),
    says("piece_01", kPiece01, kPiece01Line, &LabAsteriodPuzzle::fitting),
    spot("piece_02", kPiece02, &LabAsteriodPuzzle::fitting, &LabAsteriodPuzzle::Pos02Handler),
    says("piece_03", kPiece03, kPiece03Line, &LabAsteriodPuzzle::fitting),
    spot("piece_04", kPiece04, &LabAsteriodPuzzle::fitting, &LabAsteriodPuzzle::Pos04Handler),
    stopIf(&LabAsteriodPuzzle::fitting),
    // Turning the rings: the finger going down picks one, or none.
    cells("ring_", kRings, &LabAsteriodPuzzle::selectRing),
    otherwise(&LabAsteriodPuzzle::noRing),
};

// Taps are taken at BEGAN because selectRing() has to set the ring and the starting angle before
// the first moved event reaches onOtherPhase().
LabAsteriodPuzzle::LabAsteriodPuzzle(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services, TouchPhase::BEGAN) {}

void LabAsteriodPuzzle::build() {
    background();
    const RoomRecord own = record();
    RingsActive = own.is("RingsActive", "Yes");
    // Once the rings are active the four piece flags are not read and stay false. Nothing depends
    // on them then: their pictures are hidden and their taps are closed.
    if (!RingsActive) {
        PieceBallAttached = own.is("PieceBallAttached", "Yes");
        for (const Socket& row : kSockets) this->*row.flag = own.is(row.key, "Yes");
    }
    // Alpha for a piece: 1 only while fitting is still going on and the piece is in place. Pieces
    // 01 and 03 pass true, as they have no flag and are there from the start.
    const auto fitted = [this](bool flag) { return !RingsActive && flag ? 1.0 : 0.0; };
    piecesBall = picture(kBallPiece, fitted(PieceBallAttached));
    pieces00 = picture(kPieces[0], fitted(Piece00Attached));
    pieces01 = picture(kPieces[1], fitted(true));
    pieces02 = picture(kPieces[2], fitted(Piece02Attached));
    pieces03 = picture(kPieces[3], fitted(true));
    pieces04 = picture(kPieces[4], fitted(Piece04Attached));
    for (size_t i = 0; i < swatch.size(); ++i) swatch[i] = picture(kSwatches[i], RingsActive ? 1 : 0);
    // Outermost first, so that each ring lies over the larger ones. A stored angle that is not a
    // finite number within -pi..pi reads 0.
    for (int i = RINGS - 1; i >= 0; --i) {
        const Ring& row = kRingTable[i];
        auto& image = ring[size_t(i)];
        image = picture(row.picture, RingsActive ? 1 : 0);
        image->setPivotX(row.pivot);
        image->setPivotY(row.pivot);
        // Angles are read only in the second stage, since endTouch(), which writes them, is not
        // reached before it. A ring never dragged has no stored angle and starts at 0.
        if (RingsActive) image->setRotation(own.number(ringKey(i), 0, -std::numbers::pi, std::numbers::pi));
    }
}

void LabAsteriodPuzzle::enter() {
    ambient().LoadDrone(true, 999);
    // The callback captures nothing of this room and works on the Services it is handed, so it
    // does not need the room to exist when the delay is over.
    gameAfter(RUMBLE_DELAY_SECONDS, [](Services& services) { services.AmbientObj->LoadRumblePulse(true, 999); });
}

void LabAsteriodPuzzle::onBack() {
    leaveTo(room::LabAsteriod);
}

// ---- fitting ----------------------------------------------------------------------------------------

void LabAsteriodPuzzle::BallHandler() {
    if (switcher().InventoryObj->isArmed(Item::Orb)) fit(PieceBallAttached, *piecesBall, Item::Orb, "PieceBallAttached");
    else say(kHoleLine);
}

void LabAsteriodPuzzle::Pos00Handler() { SocketHandler(0); }
void LabAsteriodPuzzle::Pos02Handler() { SocketHandler(1); }
void LabAsteriodPuzzle::Pos04Handler() { SocketHandler(2); }

// The fitting stone is tested first, then the two that have lines of their own. With none of the
// three armed, the line depends on whether the socket is already filled.
void LabAsteriodPuzzle::SocketHandler(int index) {
    const Socket& row = kSockets[index];
    const Inventory& inventory = *switcher().InventoryObj;
    if (inventory.isArmed(row.stone)) fit(this->*row.flag, *(this->*row.piece), row.stone, row.key);
    else if (inventory.isArmed(row.wrongSpot)) say(kWrongSpot);
    else if (inventory.isArmed(row.wrongArea)) say(kWrongArea);
    else say(this->*row.flag ? kSocketFilled : kSocketEmpty);
}

// The activation, when this was the last piece, is saved before the piece; the item goes last.
void LabAsteriodPuzzle::fit(bool& flag, Image& piece, Item item, const char* key) {
    // Has to come before CheckActivation(), which reads the flags: for the fourth piece this
    // assignment is what completes the set.
    flag = true;
    piece.setAlpha(1);
    sfx().PlaySFX_Thump();
    sfx().PlaySFX_ItemPlace();
    sfx().PlaySFX_ThumpThree();
    CheckActivation();
    write(key, "Yes");
    switcher().InventoryObj->removeItemFromInventory(item);
}

// Does nothing until all four flags are set, so the pieces may come in any order. "RingsActive" is
// written before the fade begins; a room built again from that record shows the rings at once and
// skips the animation.
void LabAsteriodPuzzle::CheckActivation() {
    if (!(Piece00Attached && Piece02Attached && Piece04Attached && PieceBallAttached)) return;
    // Stays set through the whole chain of fades; the callback of the last ring clears it.
    Animating = true;
    RingsActive = true;
    sfx().PlaySFX_Ohm();
    sfx().PlaySFX_CosmicWaffle();
    write("RingsActive", "Yes");
    AnimateRing(0);
}

// The rings fade in from the inside out, one after another, a thump as each is in.
void LabAsteriodPuzzle::AnimateRing(int index) {
    // Each fade starts the next from its completion callback, so two never overlap: index 0, 1, 2,
    // 3 at 0.75 s each. After index 3 there is no next ring, and the swatches replace the pieces.
    linearTween(ring[size_t(index)], RING_FADE_SECONDS, "alpha", 1, [this, index] {
        sfx().PlaySFX_ThumpTwo();
        if (index + 1 < RINGS) {
            AnimateRing(index + 1);
            return;
        }
        TurnOnSwatches();
        Animating = false;
    });
}

// Leaves the same picture that build() makes for an active record: swatches at 1 and pieces at 0.
// The two have to be kept in step.
void LabAsteriodPuzzle::TurnOnSwatches() {
    for (auto& image : swatch) image->setAlpha(1);
    for (auto* piece : {&piecesBall, &pieces00, &pieces01, &pieces02, &pieces03, &pieces04}) (*piece)->setAlpha(0);
}

// ---- turning ----------------------------------------------------------------------------------------

void LabAsteriodPuzzle::selectRing(int number) {
    RingFlag = number;
    const Point at = touchPoint();
    MousePrevAngle = fingerAngle(CENTRE, at.x, at.y);
}

void LabAsteriodPuzzle::noRing() { RingFlag = NO_RING; }

// RingsActive keeps drags during the fitting stage from reaching the ring code. Phases other than
// moved and ended are ignored here.
void LabAsteriodPuzzle::onOtherPhase(const Touch& touch) {
    if (!RingsActive) return;
    if (touch.phase() == TouchPhase::MOVED) DiscMover(touch.globalX(), touch.globalY());
    else if (touch.phase() == TouchPhase::ENDED) endTouch();
}

// One step of the held ring for a moved event whose finger went round by more than the ring's
// threshold, however far it went, in the direction it went: the shorter way round, so that crossing
// the line left of the centre (where the angle wraps) turns with the finger too.
void LabAsteriodPuzzle::DiscMover(double x, double y) {
    const double current = fingerAngle(CENTRE, x, y);
    if (RingFlag != NO_RING) {
        const RingTurn& turn = RING_TURNS[size_t(RingFlag - 1)];
        const double turned = shorterTurn(MousePrevAngle, current);
        // The comparison is strict and the size of the step is fixed. On ring 1 (threshold 0.4,
        // step 1) a change of 5 degrees turns the ring by 1 degree, and a change of 0.3 does
        // nothing.
        if (std::abs(turned) > turn.threshold) {
            // The sound starts with the first real step and once per touch; a touch that turns
            // nothing stays silent. endTouch() resets the flag.
            if (!WindUpPlaying) {
                WindUpPlaying = true;
                sfx().PlaySFX_WindUp();
                ownLoop("WindUp");
            }
            Image& image = *ring[size_t(RingFlag - 1)];
            image.setRotation(image.rotation() + (turned > 0 ? 1 : -1) * deg2rad(turn.step));
        }
    }
    // Updated on every moved event, even below the threshold, so small movements do not add up:
    // three of 0.3 degrees leave ring 1 where it was.
    MousePrevAngle = current;
}

void LabAsteriodPuzzle::endTouch() {
    // Must run before RingFlag is cleared below, as the flag selects both the key and the picture.
    // For RingFlag 3 it stores the rotation of ring[2] under "ring_03_pos".
    if (RingFlag != NO_RING) write(ringKey(RingFlag - 1), ring[size_t(RingFlag - 1)]->rotation());
    WindUpPlaying = false;
    stopEffect(sfx(), "WindUp");
    RingFlag = NO_RING;
    MousePrevAngle = 180;
    Solve();
}

// Solved when every ring lies strictly inside its window; checked outermost first.
void LabAsteriodPuzzle::Solve() {
    for (int i = RINGS - 1; i >= 0; --i) {
        const answers::AngleWindow& window = answers::AsteroidWindows[size_t(i)];
        const double angle = ring[size_t(i)]->rotation();
        // The windows are in degrees and the rotation in radians, hence the conversion. One ring
        // outside its window ends the check, and the negated form also rejects an angle that is
        // not a number.
        if (!(deg2rad(window.low) < angle && angle < deg2rad(window.high))) return;
    }
    Animating = true;
    sfx().PlaySFX_Note05();
    sfx().PlaySFX_EnergyPulse();
    sfx().PlaySFX_SuccessLow();
    // Written before the delay, so the solution is on record even if the walk back does not take
    // place.
    write("Solved", "Yes");
    later(RETURN_SECONDS, [this] {
        // If walk() reports false the player is still in this room, so Animating has to be cleared
        // here.
        if (walk(room::LabAsteriod, Walk::Cross)) sfx().PlaySFX_Ohm();
        else Animating = false;
    });
}

} // namespace vantrel
