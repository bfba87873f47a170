#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/RenderSupport.h"
#include "engine/display/MovieClip.h"
#include "engine/textures/Texture.h"
#include "platform/Platform.h"
#include "platform/fake/FakeContext3D.h"
#include "rooms/kit/CharacterRing.h"
#include "rooms/kit/ClipFrames.h"
#include "rooms/kit/FingerAngle.h"
#include "rooms/kit/HotspotGrid.h"
#include "rooms/kit/TwoDigits.h"

using namespace vantrel;

// The finger's angle about a pivot grows clockwise on screen from the line left of the pivot; the
// shorter turn between two angles does not jump where that line is crossed.
TEST(FingerAngle, MeasuresRoundThePivotAndTurnsTheShorterWayAcrossTheSeam) {
    constexpr Point pivot{400, 300};
    struct Where {
        Point at;
        double degrees;
    };
    const Where points[] = {
        {{300, 300}, 360}, {{400, 200}, 90}, {{500, 300}, 180}, {{400, 400}, 270},
        {{300, 200}, 45},  {{500, 400}, 225},
    };
    for (const Where& p : points)
        EXPECT_NEAR(fingerAngle(pivot, p.at.x, p.at.y), p.degrees, 1e-9) << p.at.x << "," << p.at.y;
    // Just above and just below the seam.
    EXPECT_NEAR(fingerAngle(pivot, 300, 299), 0.573, 1e-3);
    EXPECT_NEAR(fingerAngle(pivot, 300, 301), 359.427, 1e-3);

    struct Turn {
        double from, to, turn;
    };
    const Turn turns[] = {
        {10, 30, 20},   {30, 10, -20},  {359, 2, 3},     {2, 359, -3},  {350, 5, 15},   {5, 350, -15},
        {0, 360, 0},    {360, 0, 0},    {0, 180, 180},   {180, 0, 180}, {90, 270, 180}, {270, 90, 180},
        {100, 89.9, -10.1}, {10, 730, 0}, {-30, 30, 60},
    };
    for (const Turn& t : turns) EXPECT_NEAR(shorterTurn(t.from, t.to), t.turn, 1e-9) << t.from << " to " << t.to;
    // A drag down across the seam goes counter-clockwise by the little it moved.
    EXPECT_NEAR(shorterTurn(fingerAngle(pivot, 300, 299), fingerAngle(pivot, 300, 301)), -1.146, 1e-3);
}

// A character steps round its ring both ways; a text that is no character of the ring stays as it
// is. Places step round their count both ways, and one outside them stays.
TEST(CharacterRing, StepsRoundTheRingBothWays) {
    constexpr CharacterRing ring{"#9876543210ABCDEFGHIJKLMNOPQRSTUVWXYZ"};
    static_assert(ring.size() == 37);
    static_assert(ring.holds("#") && ring.holds("Q") && !ring.holds("q") && !ring.holds("AB") && !ring.holds(""));
    static_assert(ring.holdsAll("A9#") && !ring.holdsAll("A9*"));
    struct Step {
        const char* from;
        int steps;
        const char* to;
    };
    const Step steps[] = {
        {"#", -1, "Z"}, {"Z", 1, "#"},  {"9", 1, "8"},   {"0", 1, "A"},  {"A", -1, "0"},
        {"9", -1, "#"}, {"#", 37, "#"}, {"#", -38, "Z"}, {"B", 74, "B"}, {"Y", 3, "9"},
        {"*", 1, "*"},  {"AB", 1, "AB"}, {"", -1, ""},
    };
    for (const Step& s : steps) EXPECT_EQ(ring.step(s.from, s.steps), s.to) << s.from << " by " << s.steps;

    struct Place {
        int place, steps, count, to;
    };
    const Place places[] = {
        {0, -1, 3, 2}, {2, 1, 3, 0}, {1, 7, 3, 2}, {1, -7, 3, 0}, {0, -1, 4, 3}, {3, 1, 4, 0},
        {9, 1, 10, 0}, {0, -1, 10, 9}, {5, 1, 3, 5}, {-1, 1, 3, -1}, {0, 1, 0, 0},
    };
    for (const Place& p : places)
        EXPECT_EQ(stepRound(p.place, p.steps, p.count), p.to) << p.place << " by " << p.steps << " of " << p.count;
}

namespace {

using Corners = std::vector<Point>;
Corners rect(double left, double top, double right, double bottom) {
    return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

} // namespace

// A grid's cells: every place numbered row by row, places without a cell, numbers in another order
// (a spiral), cells given as polygons; the first and last cells sit where the board's edges are.
TEST(HotspotGrid, PlacesItsCellsByNumber) {
    constexpr HotspotGrid large{.origin = {93, 16}, .pitch = {85, 85}, .size = {83, 84}, .columns = 7, .rows = 5};
    ASSERT_EQ(large.cellNumbers().size(), 35u);
    EXPECT_EQ(large.cellNumbers().front(), 0);
    EXPECT_EQ(large.cellNumbers().back(), 34);
    EXPECT_EQ(large.corners(0), rect(93, 16, 176, 100));
    EXPECT_EQ(large.corners(6), rect(603, 16, 686, 100));
    EXPECT_EQ(large.corners(28), rect(93, 356, 176, 440));
    EXPECT_EQ(large.corners(34), rect(603, 356, 686, 440));
    EXPECT_TRUE(large.corners(35).empty());
    EXPECT_TRUE(large.corners(-1).empty());

    constexpr int N = HotspotGrid::kNoCell;
    static constexpr int kRows[] = {N, 0,  1,  2,  3,  4,  N,  5,  6,  7,  8,  9,  10, 11,
                                    12, 13, 14, 15, 16, 17, 18, N, 19, 20, 21, 22, 23, N};
    constexpr HotspotGrid small{.origin = {3, 25}, .pitch = {112, 112}, .size = {113, 110}, .columns = 7, .rows = 4,
                                .numbers = kRows};
    static_assert(small.valid());
    EXPECT_EQ(small.cellNumbers().size(), 24u);
    EXPECT_EQ(small.corners(0), rect(115, 25, 228, 135));
    EXPECT_EQ(small.corners(5), rect(3, 137, 116, 247));
    EXPECT_EQ(small.corners(23), rect(563, 361, 676, 471));
    EXPECT_TRUE(small.corners(N).empty());
    EXPECT_TRUE(small.corners(24).empty());

    static constexpr int kSpiral[] = {5, 4, 3, 6, 1, 2, 7, 8, 9};
    constexpr HotspotGrid spiral{.origin = {100, 12}, .pitch = {70, 70}, .size = {69, 69}, .columns = 3, .rows = 3,
                                 .numbers = kSpiral};
    EXPECT_EQ(spiral.cellNumbers(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(spiral.corners(1), rect(170, 82, 239, 151));
    EXPECT_EQ(spiral.corners(5), rect(100, 12, 169, 81));
    EXPECT_EQ(spiral.corners(9), rect(240, 152, 309, 221));
    static constexpr int kShort[] = {1, 2, 3};
    static constexpr int kTwice[] = {1, 2, 2, 3};
    static_assert(!HotspotGrid{.columns = 2, .rows = 2, .numbers = kShort}.valid());
    static_assert(!HotspotGrid{.columns = 2, .rows = 2, .numbers = kTwice}.valid());

    static constexpr Point kHex0[] = {{246, 57}, {267, 19}, {311, 19}, {330, 57}, {311, 93}, {267, 93}};
    static constexpr Point kHex1[] = {{184, 169}, {205, 131}, {246, 131}, {267, 169}, {246, 206}, {205, 206}};
    static constexpr std::span<const Point> kHexes[] = {kHex0, kHex1};
    constexpr HotspotGrid board{.first = 1, .polygons = kHexes};
    EXPECT_EQ(board.cellNumbers(), (std::vector<int>{1, 2}));
    EXPECT_EQ(board.corners(2), Corners(std::begin(kHex1), std::end(kHex1)));
    EXPECT_TRUE(board.corners(0).empty());

    EXPECT_EQ(HotspotGrid::cellName("pos_", 7), "pos_07");
    EXPECT_EQ(HotspotGrid::cellName("", 34), "34");
    EXPECT_EQ(HotspotGrid::cellName("c", 100), "c100");
}

// Numbers as the rooms write them into names and keys: at least two digits, a sign kept.
TEST(TwoDigits, WritesAtLeastTwoDigits) {
    struct Case {
        const char* name;
        int number;
        const char* text;
    };
    const Case cases[] = {
        {"zero", 0, "00"},           {"one digit", 7, "07"},   {"two digits", 49, "49"},
        {"three digits", 123, "123"}, {"negative", -3, "-3"}, {"lowest", INT_MIN, "-2147483648"},
    };
    for (const Case& c : cases) EXPECT_EQ(twoDigits(c.number), c.text) << c.name;
}

namespace {

struct ClipScope : ::testing::Test {
    platform::Platform host{std::make_unique<platform::ManualClock>(), 1024, 768};
    std::shared_ptr<platform::FakeContext3D> context = std::make_shared<platform::FakeContext3D>();
    std::vector<std::shared_ptr<Texture>> frames;
    void SetUp() override {
        RenderSupport::setContext(context.get());
        for (int i = 0; i < 10; ++i) frames.push_back(Texture::empty(8, 8, true, false));
    }
    void TearDown() override { RenderSupport::setContext(nullptr); }
};

} // namespace

// Cues on several frames of one clip (12 frames a second, frame n starting at n/12 s) act once each,
// in frame order, when playback reaches their frames: also frames that one long step passes over,
// and again when the cues are played again; a cue at frame 0 acts at once, one past the last frame
// at the last frame, and a looping clip does not repeat them.
TEST_F(ClipScope, FrameCuesActOnceEachOnTheFramesReached) {
    struct Case {
        const char* name;
        bool loop;
        std::vector<double> steps;
        // Per step, the cues acted during it (by label); before the first step: at once.
        std::vector<std::string> acted;
    };
    const Case cases[] = {
        {"small steps", false, {0.1, 0.2, 0.2, 0.5}, {"", "", "2", "5 5b", "8 12"}},
        {"one long step", false, {2.0}, {"", "2 5 5b 8 12"}},
        {"looping, twice round", true, {0.45, 0.9, 0.9}, {"", "2 5 5b", "8 12", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MovieClip clip(frames, 12);
        clip.setLoop(c.loop);
        for (int pass = 0; pass < 2; ++pass) {
            std::string log;
            auto act = [&log](const char* label) {
                return [&log, label] {
                    if (!log.empty()) log += ' ';
                    log += label;
                };
            };
            const ClipCue cues[] = {{5, act("5")}, {2, act("2")}, {12, act("12")}, {5, act("5b")}, {8, act("8")}};
            std::vector<std::string> acted;
            playCues(clip, cues);
            acted.push_back(log);
            for (double seconds : c.steps) {
                log.clear();
                clip.advanceTime(seconds);
                acted.push_back(log);
            }
            EXPECT_EQ(acted, c.acted) << "pass " << pass;
        }
    }

    MovieClip clip(frames, 12);
    int atOnce = 0;
    const ClipCue first[] = {{0, [&] { ++atOnce; }}, {-3, [&] { ++atOnce; }}};
    playCues(clip, first);
    EXPECT_EQ(atOnce, 2);
    clip.advanceTime(2);
    EXPECT_EQ(atOnce, 2);
}
