#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GeneticsRig.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/text/TextField.h"
#include "engine/utils/MathUtil.h"
#include "rooms/genetics/GeneticsRoomLensPuzzle.h"
#include "screens/inventory/Inventory.h"
#include "services/PuzzleAnswers.h"
#include "services/sound/SoundFX.h"
#include "support/EachRow.h"
#include "support/StandInMarks.h"

using namespace vantrel;
using vantrel::testing::eachRow;

namespace {

using Lens = GeneticsRoomLensPuzzle;

constexpr const char* kNotes[] = {"Note00", "Note01", "Note02", "Note03", "Note04", "Note05"};
// Away from every holder and from the HUD.
constexpr Point kNowhere{120, 300};

struct GeneticsLensRig : vantrel::testing::GeneticsRig {
    Lens* lens() const { return current<Lens>(); }
    // A point on a holder's lens, wherever it stands.
    Point onLens(int holder) const { return {400, lens()->holderY(holder) + 20}; }
    Point onLatch(int holder) const { return {590, lens()->holderY(holder) + 20}; }
    std::string readout(int holder) const { return lens()->holders[size_t(holder)].text->text(); }
    double degrees(Lens::Pair pair, int ray) const { return rad2deg(lens()->beam[pair][size_t(ray)].holder->rotation()); }
    // Picks the holder up, drags it to the touch's y and lets go.
    void drag(int holder, double toY) {
        const Point at = onLens(holder);
        down(at.x, at.y);
        move(at.x, toY);
        up(at.x, toY);
    }
    void quietNotes() {
        for (const char* note : kNotes) game->SoundFXObj->soundManager->stopSound(note);
    }
    const char* notePlaying() const {
        for (const char* note : kNotes)
            if (sfxPlaying(note)) return note;
        return "";
    }
};

} // namespace

// Without the lens: each holder follows the finger within its stops (33 at the top, 400 at the
// bottom, 40 between holders), its read-out shows n = round((y - 37.5) / 3.6), its place is saved on
// release with a note of the cycle; the beam runs from the top holder straight to the bottom one and
// turns after the top holder by its height. An open latch holds its holder.
TEST_F(GeneticsLensRig, HoldersFollowTheFingerWithinTheirStops) {
    resumeIn(room::GeneticsRoomLensPuzzle);
    ASSERT_NE(lens(), nullptr);
    for (int i = 0; i < Lens::HOLDERS; ++i) EXPECT_EQ(readout(i), std::string(i == 0 ? "017" : i == 1 ? "045" : "073"));
    EXPECT_EQ(lens()->holders[1].lens->alpha(), 0) << "the middle holder is empty";
    EXPECT_EQ(lens()->beam[Lens::AFTER_01][0].holder, nullptr);

    const struct {
        int holder;
        double toY, y;
        const char* readout;
        const char* note;
    } drags[] = {
        {2, 450, 400, "099", "Note00"}, {2, 396, 396, "099", "Note04"}, {2, 400, 400, "099", "Note02"},
        {1, 250, 250, "059", "Note03"}, {0, 113, 113, "021", "Note01"}, {0, 100, 100, "017", "Note05"},
        {1, 500, 360, "090", "Note00"}, {0, 330, 320, "078", "Note04"}, {0, 10, 33, "000", "Note02"},
        {1, 40, 73, "010", "Note03"},
    };
    for (const auto& d : drags) {
        SCOPED_TRACE(std::to_string(d.holder) + " to " + std::to_string(d.toY));
        quietNotes();
        drag(d.holder, d.toY);
        EXPECT_EQ(lens()->holderY(d.holder), d.y);
        EXPECT_EQ(readout(d.holder), d.readout);
        EXPECT_STREQ(notePlaying(), d.note);
        EXPECT_FALSE(sfxPlaying("RotaryClicks")) << "stopped when the finger lifts";
        EXPECT_EQ(record(room::GeneticsRoomLensPuzzle).get("lens_0" + std::to_string(d.holder) + "_y"), SaveValue(d.y));
        // The beam: the top holder's pair starts 20 below it and runs to the bottom holder.
        const double y0 = lens()->holderY(0), y2 = lens()->holderY(2);
        for (int ray = 0; ray < 2; ++ray) {
            const auto& after = lens()->beam[Lens::AFTER_00][size_t(ray)];
            EXPECT_EQ(after.holder->y(), y0 + 20);
            EXPECT_NEAR(after.line->width(), y2 - y0, 1e-9);
            EXPECT_EQ(after.flare->x(), after.holder->x());
            EXPECT_NEAR(lens()->beam[Lens::AFTER_02][size_t(ray)].line->width(), 452 - y2, 1e-9);
        }
        if (d.holder == 0 && d.y == 320) {
            EXPECT_NEAR(degrees(Lens::AFTER_00, 0), 100.88, 0.01);
            EXPECT_NEAR(degrees(Lens::AFTER_00, 1), 79.29, 0.01);
        }
    }
    EXPECT_NEAR(degrees(Lens::AFTER_00, 0), 105.66, 0.01);
    EXPECT_NEAR(degrees(Lens::AFTER_00, 1), 75.47, 0.01);
    EXPECT_NEAR(lens()->beam[Lens::TOP][0].line->width(), 23, 1e-9);
    EXPECT_EQ(Lens::readout(113), "021");

    // The latch, where it overlaps the lens too, holds the holder: no drag, no hum.
    const Point latch{550, lens()->holderY(2) + 20};
    tap(latch);
    EXPECT_TRUE(sfxPlaying("ThakOne"));
    EXPECT_EQ(record(room::GeneticsRoomLensPuzzle).get("Latch02"), SaveValue("Open"));
    EXPECT_TRUE(shows(*lens()->holders[2].latch, "latch_open"));
    game->SoundFXObj->soundManager->stopSound("TuneForkHumOne");
    quietNotes();
    drag(2, 300);
    EXPECT_EQ(lens()->holderY(2), 400);
    EXPECT_FALSE(sfxPlaying("TuneForkHumOne"));
    EXPECT_STREQ(notePlaying(), "");
    tap(onLatch(2));
    EXPECT_EQ(record(room::GeneticsRoomLensPuzzle).get("Latch02"), SaveValue("Closed"));
    EXPECT_TRUE(shows(*lens()->holders[2].latch, "latch_closed"));
    drag(2, 300);
    EXPECT_EQ(lens()->holderY(2), 300);
    EXPECT_STREQ(notePlaying(), "Note01");
    EXPECT_FALSE(record(room::GeneticsRoomLensPuzzle).has("Solved"));

    tap(kBack);
    EXPECT_TRUE(sfxPlaying("Powm"));
    EXPECT_EQ(walkEnds(), room::GeneticsRoomBox);
}

// A stored place that is no number is the built one, numeric text counts, a top holder stored above
// its stop is drawn at the stop; an open latch holds the lensed middle holder. The read-outs showing
// the code do nothing without the lens; the lens armed goes in (with the latch open too), adds the
// pair of segments after it and solves on that touch's lift: the sounds, the glow and "Solved", a
// second pulse at 2.5 s and the way back at 3.5 s. The segments after the bottom holder keep their
// angles until the close-up is built again; built again, the solved housing glows at once.
TEST_F(GeneticsLensRig, TheLensInPlaceAndTheCodeSolve) {
    carry({Item::Metal, Item::Lens});
    resumeIn(room::GeneticsRoomLensPuzzle, R"({"GeneticsRoomLensPuzzle": {"lens_00_y": 20, "lens_01_y": "250",
        "lens_02_y": "abc", "GlassLensAttached": "Yes", "Latch01": "Open"}})");
    ASSERT_NE(lens(), nullptr);
    EXPECT_EQ(lens()->holderY(0), Lens::TOP_STOP);
    EXPECT_EQ(readout(0), "000");
    EXPECT_EQ(lens()->holderY(1), 250);
    EXPECT_EQ(readout(1), "059");
    EXPECT_EQ(lens()->holderY(2), 300);
    EXPECT_EQ(readout(2), "073");
    EXPECT_EQ(lens()->holders[1].lens->alpha(), 1);
    EXPECT_TRUE(shows(*lens()->holders[1].latch, "latch_open"));
    EXPECT_EQ(degrees(Lens::AFTER_02, 0), 105);
    drag(1, 230);
    EXPECT_EQ(lens()->holderY(1), 250);
    EXPECT_FALSE(sfxPlaying("TuneForkHumOne"));

    // The code on the read-outs, the middle holder empty.
    setRecord(room::GeneticsRoomLensPuzzle, R"({"lens_00_y": 113, "lens_01_y": 206, "lens_02_y": 336, "Latch01": "Open"})");
    reenter();
    for (int i = 0; i < Lens::HOLDERS; ++i) EXPECT_EQ(readout(i), answers::LensReadouts[size_t(i)]);
    EXPECT_EQ(lens()->holders[1].lens->alpha(), 0);
    tap(kNowhere);
    arm(Item::Metal);
    tap(onLens(1));
    EXPECT_FALSE(record(room::GeneticsRoomLensPuzzle).has("Solved")) << "no lens";
    EXPECT_FALSE(lens()->Animating);

    arm(Item::Lens);
    const Point middle = onLens(1);
    down(middle.x, middle.y);
    EXPECT_TRUE(sfxPlaying("GearsThree"));
    EXPECT_TRUE(sfxPlaying("ItemPlace"));
    EXPECT_EQ(lens()->holders[1].lens->alpha(), 1);
    EXPECT_EQ(inventory().item(Item::Lens), nullptr);
    EXPECT_EQ(record(room::GeneticsRoomLensPuzzle).get("GlassLensAttached"), SaveValue("Yes"));
    // The new pair lies just above the background, under the glow, the holders, the rest of the beam
    // and the back button.
    ASSERT_NE(lens()->beam[Lens::AFTER_01][0].holder, nullptr);
    const auto at = [&](const auto& child) { return lens()->getChildIndex(child); };
    const int above = at(lens()->bg) + 1;
    EXPECT_EQ(at(lens()->beam[Lens::AFTER_01][0].holder), above);
    EXPECT_EQ(at(lens()->beam[Lens::AFTER_01][1].holder), above + 1);
    std::vector<int> over = {at(lens()->red_spine), at(lens()->goback)};
    for (const auto& holder : lens()->holders) over.push_back(at(holder.sprite));
    for (int pair : {Lens::TOP, Lens::AFTER_00, Lens::AFTER_02})
        for (const auto& segment : lens()->beam[size_t(pair)]) over.push_back(at(segment.holder));
    for (int index : over) EXPECT_GT(index, above + 1);
    EXPECT_EQ(degrees(Lens::AFTER_02, 0), 75) << "kept until the close-up is built again";
    for (int ray = 0; ray < 2; ++ray) {
        EXPECT_NEAR(lens()->beam[Lens::AFTER_00][size_t(ray)].line->width(), 206 - 113, 1e-9);
        EXPECT_NEAR(lens()->beam[Lens::AFTER_01][size_t(ray)].line->width(), 336 - 206, 1e-9);
        EXPECT_EQ(lens()->beam[Lens::AFTER_01][size_t(ray)].holder->y(), 226);
    }
    game->SoundFXObj->soundManager->stopSound("PowerPulse");
    up(middle.x, middle.y);
    sceneTime = 0; // the scene clock from the lift that solved
    const double solvedAt = 0;
    EXPECT_EQ(record(room::GeneticsRoomLensPuzzle).get("Solved"), SaveValue("Yes"));
    for (const char* sound : {"SuccessLow", "PowerPulse", "MachineThree"}) EXPECT_TRUE(sfxPlaying(sound)) << sound;
    EXPECT_TRUE(lens()->Animating);
    runTo(solvedAt + 1.2);
    EXPECT_GT(lens()->red_spine->alpha(), 0);
    tapNow(kBack.x, kBack.y);
    EXPECT_FALSE(lens()->isLeaving()) << "touches wait";
    game->SoundFXObj->soundManager->stopSound("PowerPulse");
    runTo(solvedAt + 2.45);
    EXPECT_FALSE(sfxPlaying("PowerPulse"));
    runTo(solvedAt + 2.55);
    EXPECT_TRUE(sfxPlaying("PowerPulse"));
    EXPECT_EQ(lens()->red_spine->alpha(), 1);
    runTo(solvedAt + 3.45);
    EXPECT_FALSE(lens()->isLeaving());
    runTo(solvedAt + 3.55);
    EXPECT_EQ(currentName(), room::GeneticsRoomBox) << "the walk back has begun";
    EXPECT_EQ(walkEnds(), room::GeneticsRoomBox);

    // Built again solved, the housing glows from the start.
    enter(room::GeneticsRoomLensPuzzle);
    ASSERT_NE(lens(), nullptr);
    EXPECT_EQ(lens()->red_spine->alpha(), 1);
    EXPECT_TRUE(lens()->red_spine->isPlaying());
}

namespace {

// A holder's y for a read-out: the middle of its band of the rule n = round((y - 37.5) / 3.6).
double yFor(std::string_view readout) { return 37.5 + 3.6 * std::stoi(std::string(readout)); }

} // namespace

// The beams as the stand-ins draw them, at the solving settings and at others (the ones whose beams
// once met in one bright point, 017/068/099): each ray's segments join where the settings place
// them (a segment starts where the one before it ends, across, within the beam's own width and a
// point), so two rays meet only where they truly cross; the flares at their starts are points no
// wider than two beams, not a bright spot, and a lens is drawn where each ray crosses its holder.
TEST_F(GeneticsLensRig, TheBeamsAreDrawnWhereTheSettingsPlaceThem) {
    using vantrel::answers::LensReadouts;
    const struct Row {
        const char* name;
        double y0, y1, y2;
        bool lens;
    } rows[] = {
        {"the code", yFor(LensReadouts[0]), yFor(LensReadouts[1]), yFor(LensReadouts[2]), true},
        {"017 068 099", yFor("017"), yFor("068"), 400, true},
        {"the built places", 100, 200, 300, true},
        {"the built places, no lens", 100, 200, 300, false},
        {"000 040 099, no lens", 33, yFor("040"), 400, false},
    };
    resumeIn(room::GeneticsRoomLensPuzzle);
    eachRow(rows, [&](const Row& row) {
        SCOPED_TRACE(row.name);
        setRecord(room::GeneticsRoomLensPuzzle,
                  "{\"lens_00_y\": " + std::to_string(row.y0) + ", \"lens_01_y\": " + std::to_string(row.y1) +
                      ", \"lens_02_y\": " + std::to_string(row.y2) + (row.lens ? ", \"GlassLensAttached\": \"Yes\"}" : "}"));
        reenter();
        ASSERT_NE(lens(), nullptr);
        const std::vector<Lens::Pair> chain = row.lens ? std::vector{Lens::TOP, Lens::AFTER_00, Lens::AFTER_01, Lens::AFTER_02}
                                                       : std::vector{Lens::TOP, Lens::AFTER_00, Lens::AFTER_02};
        for (int ray = 0; ray < 2; ++ray) {
            for (size_t i = 1; i < chain.size(); ++i) {
                const Lens::Segment& before = lens()->beam[chain[i - 1]][size_t(ray)];
                const Lens::Segment& next = lens()->beam[chain[i]][size_t(ray)];
                const double width = before.line->height();
                const double endX = before.holder->x() + before.line->width() * std::cos(before.holder->rotation());
                EXPECT_NEAR(next.holder->x(), endX, width + 1) << "ray " << ray << ", segment " << i;
                ASSERT_NE(next.flare, nullptr);
                EXPECT_LE(next.flare->width(), 2 * width) << "a flare is a point";
                // The holder the segment leaves, and its lens where the ray crosses it.
                const int holder = chain[i] == Lens::AFTER_00 ? 0 : chain[i] == Lens::AFTER_01 ? 1 : 2;
                const Rectangle glass = vantrel::testing::drawnOnStage(*lens()->holders[size_t(holder)].lens);
                EXPECT_GE(next.holder->x(), glass.x) << "through the lens of holder " << holder;
                EXPECT_LE(next.holder->x(), glass.right()) << "through the lens of holder " << holder;
            }
        }
    });
}

// The words the close-up shows for its states: the latch says whether it is shut or open, as the
// instruction beside the holders tells what an open latch does and that only the read-outs count.
TEST_F(GeneticsLensRig, TheLatchesSayWhetherTheyAreShutOrOpen) {
    using vantrel::testing::standInWords;
    constexpr const char* kSheet = "GeneticsRoomLensPuzzle_Sprite_01";
    resumeIn(room::GeneticsRoomLensPuzzle);
    const std::string instruction = standInWords("geneticsRoomLensPuzzle_bg", "geneticsRoomLensPuzzle_bg");
    EXPECT_NE(instruction.find("A holder whose latch is open stays put."), std::string::npos) << instruction;
    EXPECT_NE(instruction.find("Only the read-outs count"), std::string::npos) << instruction;
    const struct Row {
        const char* name;
        const char* texture;
        const char* says;
    } rows[] = {{"shut", "latch_closed", "latch shut"}, {"open", "latch_open", "latch open"}, {"shut again", "latch_closed", "latch shut"}};
    for (int holder = 0; holder < Lens::HOLDERS; ++holder) {
        eachRow(rows, [&](const Row& row) {
            SCOPED_TRACE(std::string(row.name) + ", holder " + std::to_string(holder));
            if (std::string_view(row.name) != "shut") tap(onLatch(holder));
            EXPECT_EQ(lens()->holders[size_t(holder)].latchOpen, std::string_view(row.texture) == "latch_open");
            EXPECT_TRUE(shows(*lens()->holders[size_t(holder)].latch, row.texture));
            EXPECT_EQ(standInWords(kSheet, row.texture), row.says);
        });
    }
}
