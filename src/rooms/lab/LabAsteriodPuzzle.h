#pragma once
#include <array>
#include <memory>

#include "engine/geom/Point.h"
#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// The face of the asteroid: a radial pattern of stone sockets round a hole. Sockets 01 and 03 hold
// their stones from the start; the three stones found elsewhere go into sockets 00, 02 and 04 and the
// orb into the hole, in any order. The fourth fitting activates the rings (3 s, the four fading in
// from the inside out); then each ring is turned by dragging round the centre, the ring chosen where
// the finger goes down, one step per moved event over the ring's threshold, the way the finger went.
// At the end of a touch with all four inside their windows the puzzle is solved and the asteroid's
// close-up follows 2 s later. Taps act as the finger goes down.
//
// Record "LabAsteriodPuzzle": "Piece00Attached", "Piece02Attached", "Piece04Attached",
// "PieceBallAttached", "RingsActive", "Solved" ("Yes"), "ring_01_pos" to "ring_04_pos" (radians,
// -pi to pi); the lab, the asteroid and the hints read it.
class LabAsteriodPuzzle final : public RoomOf<LabAsteriodPuzzle> {
public:
    static const Tap kTaps[];
    static constexpr int RINGS = 4;
    static constexpr int NO_RING = 0;
    static constexpr double RING_FADE_SECONDS = 0.75;
    static constexpr double RETURN_SECONDS = 2;
    static constexpr double RUMBLE_DELAY_SECONDS = 0.5;
    // The point the finger's angle is taken about.
    static constexpr Point CENTRE{404, 252};
    // How each ring turns, innermost first: a step (degrees of the ring) for each moved event whose
    // finger angle changed by more than the threshold (degrees round the centre).
    struct RingTurn {
        double threshold;
        double step;
    };
    static constexpr std::array<RingTurn, RINGS> RING_TURNS{{{0.4, 1}, {0.3, 0.75}, {0.2, 0.5}, {0.1, 0.25}}};

    LabAsteriodPuzzle(std::shared_ptr<AssetManager> assets, Services& services);

    bool Piece00Attached = false, Piece02Attached = false, Piece04Attached = false, PieceBallAttached = false;
    bool RingsActive = false;
    bool WindUpPlaying = false;
    // The ring being turned, 1 (innermost) to 4, or NO_RING.
    int RingFlag = NO_RING;
    // The finger's angle round the centre at the last moved event (`fingerAngle`).
    double MousePrevAngle = 180;

    std::shared_ptr<Image> piecesBall, pieces00, pieces01, pieces02, pieces03, pieces04;
    std::array<std::shared_ptr<Image>, 5> swatch;
    // ring[0] is ring_01, the innermost.
    std::array<std::shared_ptr<Image>, RINGS> ring;

private:
    void build() override;
    void enter() override;
    void onOtherPhase(const Touch& touch) override;

    bool fitting() const { return !RingsActive; }

    void onBack();
    void BallHandler();
    void Pos00Handler();
    void Pos02Handler();
    void Pos04Handler();
    // Sockets 00, 02 and 04 by their row (0 to 2).
    void SocketHandler(int index);
    void fit(bool& flag, Image& piece, Item item, const char* key);
    void CheckActivation();
    void AnimateRing(int index);
    void TurnOnSwatches();
    void selectRing(int number);
    void noRing();
    void DiscMover(double x, double y);
    void endTouch();
    void Solve();
};

} // namespace vantrel
