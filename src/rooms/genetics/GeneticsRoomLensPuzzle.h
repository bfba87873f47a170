#pragma once
#include <array>
#include <memory>
#include <string>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;
class MovieClip;
class Sprite;
class TextField;

// The growth chamber's lens housing: three lens holders on a rail, each with a read-out on its left
// (a number from its height) and a latch on its right that holds it still. The player drags the
// holders up and down, puts the glass lens into the empty middle holder, and two rays of light zigzag
// down through the lenses. With the lens in place and the three read-outs showing the code, the
// housing glows (and glows on every later visit) and returns to the chamber. Holders answer when the
// finger goes down, follow it while it moves and are saved, with a note, when it lifts; every lift
// tests the code. Record "GeneticsRoomLensPuzzle": "lens_00_y" to "lens_02_y" (Numbers), "Latch00" to "Latch02" ("Open",
// "Closed"), "GlassLensAttached", "Solved" ("Yes"; read by the chamber and the hints).
class GeneticsRoomLensPuzzle final : public RoomOf<GeneticsRoomLensPuzzle> {
public:
    static const Tap kTaps[];
    static constexpr int HOLDERS = 3;
    static constexpr int NO_HOLDER = -1;
    static constexpr double HOLDER_X = 229;
    static constexpr std::array<double, HOLDERS> BUILT_Y{100, 200, 300};
    // The rail's stops and the least distance between two holders.
    static constexpr double TOP_STOP = 33;
    static constexpr double BOTTOM_STOP = 400;
    static constexpr double GAP = 40;
    static constexpr double GLOW_SECONDS = 2.5;
    static constexpr double RETURN_SECONDS = 1;

    // ---- the rail and the beam, as numbers ----
    // The read-out of a holder at y: n = (y - 37.5) / 3.6 rounded (halves up), as three digits from
    // "000" (below 0) to "099" (100 and above).
    static std::string readout(double y);
    // Where a holder dragged to the touch's whole-point y stops, given the three holders' y.
    static double dragTo(int holder, int touchY, const std::array<double, HOLDERS>& ys);
    // The two rays' angles (degrees) after the top holder, whose segments start at y = s.
    static std::array<double, 2> afterTopAngles(double s);
    // The horizontal run of a segment of length `width` whose holder's bounds are `height` tall.
    static double segmentRun(double width, double height);

    GeneticsRoomLensPuzzle(std::shared_ptr<AssetManager> assets, Services& services);

    // One lens holder: a sprite carrying its pictures, its read-out and its two hotspots.
    struct Holder {
        std::shared_ptr<Sprite> sprite;
        std::shared_ptr<Image> lens, frame, screen, latch;
        std::shared_ptr<TextField> text;
        bool latchOpen = false;
    };
    // One segment of a ray: a sprite at the segment's start, turned along it, holding the line clip
    // whose width is the segment's length; the flare marks where it leaves a holder.
    struct Segment {
        std::shared_ptr<Sprite> holder;
        std::shared_ptr<MovieClip> line;
        std::shared_ptr<Image> flare;
    };
    // The segment pairs, first ray then second: into the top holder, after it, after the middle one
    // (only with the lens in place) and after the bottom one.
    enum Pair { TOP, AFTER_00, AFTER_01, AFTER_02, PAIRS };

    std::array<Holder, HOLDERS> holders;
    std::array<std::array<Segment, 2>, PAIRS> beam;
    std::shared_ptr<MovieClip> red_spine;
    bool GlassLensAttached = false;
    // The holder the finger picked up, or NO_HOLDER.
    int LensFlag = NO_HOLDER;
    // The second counter of the note cycle (the first is the room's RONum).
    int RONum2 = 0;

    double holderY(int holder) const;

private:
    void build() override;
    void enter() override;
    void dispatch(const Touch& touch, const DisplayObject* target) override;
    void onOtherPhase(const Touch& touch) override;

    Holder makeHolder(int index, double y);
    Segment makeSegment(double x, double y, double degrees, bool flare = true);
    void placeFlare(Segment& segment);
    void turnAfterTop();
    void layoutBeam();
    std::array<double, HOLDERS> ys() const;

    void onBack();
    void latch00() { LatchHandler(0); }
    void latch01() { LatchHandler(1); }
    void latch02() { LatchHandler(2); }
    void grab00() { grab(0); }
    void grab01() { grab(1); }
    void grab02() { grab(2); }
    void grab(int holder);
    void LatchHandler(int holder);
    void EmptySpaceHandler();
    void moveHolder(int touchY);
    void release();
    void RandNoiseHandler();
    void Solve();
};

} // namespace vantrel
