#include <gtest/gtest.h>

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

using namespace vantrel;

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
