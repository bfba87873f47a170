#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "GeneticsRig.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "engine/text/TextField.h"
#include "engine/textures/Texture.h"
#include "engine/utils/AssetManager.h"
#include "engine/utils/MathUtil.h"
#include "rooms/genetics/SpinWheel.h"
#include "rooms/genetics/SpinWheelArm.h"
#include "screens/hud/GoBackButton.h"
#include "services/PuzzleAnswers.h"
#include "services/SheetGroup.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"
#include "support/EachRow.h"
#include "support/StandInMarks.h"

using namespace vantrel;
using vantrel::testing::eachRow;

namespace {

using State = SpinWheelState;

constexpr Point kHoodUp{535, 190};     // retainer to the hood arm
constexpr Point kHoodDown{540, 310};   // the hood arm back to the retainer
constexpr Point kCentreLeft{182, 254}; // the centre to the far arm
constexpr Point kCentreRight{341, 256}; // the hood arm into the centre
constexpr Point kTemplate{640, 300};
// Inside the wheel, away from its buttons, and outside everything.
constexpr Point kOnWheel{263, 420};
constexpr Point kOutside{700, 470};

constexpr const char* kNotes[] = {"Note00", "Note01", "Note02", "Note03", "Note04", "Note05"};

// A record of these balls (arms 0-9, centre, retainer's top ball, position), with the template full.
std::string balls(const std::array<int, 10>& arms, int centre, int retainer, int pos = 0, bool full = true) {
    std::string json = "{";
    for (int k = 0; k < 10; ++k) json += "\"Arm0" + std::to_string(k) + "Count\": " + std::to_string(arms[size_t(k)]) + ", ";
    json += "\"CenterCount\": " + std::to_string(centre) + ", \"RetainerCount\": " + std::to_string(retainer) +
            ", \"currentPos\": " + std::to_string(pos);
    if (full) json += R"(, "TemplateAttached": "Yes", "TemplateFull": "Yes")";
    return json + "}";
}

struct SpinWheelRig : vantrel::testing::GeneticsRig {
    SpinWheel* wheel() const { return current<SpinWheel>(); }
    void openWith(const std::string& record) {
        resumeIn(room::SpinWheel, std::string(R"({"SpinWheel": )") + record + "}");
        ASSERT_NE(wheel(), nullptr);
    }
    // Builds the wheel anew on this record.
    void rebuildWith(const std::string& record) {
        setRecord(room::SpinWheel, record);
        enter(room::SpinWheel);
        ASSERT_NE(wheel(), nullptr);
    }
    void tap(Point at) { RoomPlayRig::tap(at); }

    // A stage point on the wheel at the touch angle `degrees` (180 right of the centre, 90 above).
    static Point atAngle(double degrees, double radius = 150) {
        const double a = deg2rad(degrees);
        return {263 - radius * std::cos(a), 252 - radius * std::sin(a)};
    }
    void swipe(double from, double to) {
        const Point a = atAngle(from), b = atAngle(to);
        down(a.x, a.y);
        up(b.x, b.y);
    }
    // Runs frames until the turn under way has ended (at most a second).
    void untilTurned() {
        for (int i = 0; i < 60 && wheel()->Turning != 0; ++i) step(16);
    }
    double holderDegrees() const { return rad2deg(wheel()->armHolder->rotation()); }

    // The numbers the view shows: the balls shown in the retainer, on each arm and in the centre.
    State shown() const {
        State s;
        s.retainer = -1;
        for (const auto& ball : wheel()->r_ball) s.retainer += ball->alpha() > 0 ? 1 : 0;
        for (int k = 0; k < 10; ++k) {
            s.arms[size_t(k)] = 0;
            for (const auto& ball : wheel()->arm[size_t(k)]->balls) s.arms[size_t(k)] += ball->alpha() > 0 ? 1 : 0;
        }
        s.centre = 0;
        for (const auto& ball : wheel()->c_ball) s.centre += ball->alpha() > 0 ? 1 : 0;
        s.pos = wheel()->balls.pos;
        return s;
    }
    // The numbers the record holds.
    State stored() const {
        const SaveValue r = record(room::SpinWheel);
        State s;
        for (int k = 0; k < 10; ++k) s.arms[size_t(k)] = int(r.get("Arm0" + std::to_string(k) + "Count").asInt().value_or(0));
        s.centre = int(r.get("CenterCount").asInt().value_or(0));
        s.retainer = int(r.get("RetainerCount").asInt().value_or(65));
        s.pos = int(r.get("currentPos").asInt().value_or(0));
        return s;
    }
    static bool same(const State& a, const State& b) {
        return a.arms == b.arms && a.centre == b.centre && a.retainer == b.retainer && a.pos == b.pos;
    }

    std::string big() const { return wheel()->indicatorText->text(); }
    std::string small() const { return wheel()->indicatorText2->text(); }
    bool sheetShows(const Image& image, const char* name) const {
        return vantrel::testing::sameTexture(image.texture().get(),
                                             game->sheet("SpinWheelImages")->assets->getTexture(name).get());
    }
    // Every ball of the arm (shown or not) carries the picture.
    bool armIs(int k, const char* name) const {
        for (const auto& ball : wheel()->arm[size_t(k)]->balls)
            if (!sheetShows(*ball, name)) return false;
        return true;
    }
    bool centreIs(const char* name) const {
        for (const auto& ball : wheel()->c_ball)
            if (!sheetShows(*ball, name)) return false;
        return true;
    }
    void quiet() {
        SoundManager& sounds = *game->SoundFXObj->soundManager;
        for (const char* id : {"ThakOne", "ThakTwo", "WindUp", "ComputerBeepsTwo", "SuccessLow"}) sounds.stopSound(id);
        for (const char* note : kNotes) sounds.stopSound(note);
    }
    std::string note() const {
        for (const char* n : kNotes)
            if (sfxPlaying(n)) return n;
        return "";
    }
};

// ---- restore ------------------------------------------------------------------------------------------

// A new game: the template and the retainer hidden, every count 0, "--" twice; the 18 children in
// their order above the touch surface, with the arms' numbers just above the arms; the buttons idle.
TEST_F(SpinWheelRig, NewGameShowsTheEmptyWheel) {
    resumeIn(room::SpinWheel);
    SpinWheel& w = *wheel();
    EXPECT_EQ(w.templatePicture->alpha(), 0);
    EXPECT_EQ(w.retainer->alpha(), 0);
    EXPECT_EQ(big(), "--");
    EXPECT_EQ(small(), "--");
    EXPECT_TRUE(same(shown(), State{}));
    EXPECT_EQ(w.center_purple->alpha(), 0);

    const std::vector<const DisplayObject*> order = {
        w.bg.get(),          w.wheel_mc.get(),  w.hood.get(),           w.templatePicture.get(),
        w.retainer.get(),    w.center_hood.get(), w.armHolder.get(),    w.armNumbers.get(), w.center_arm.get(),
        w.center_purple.get(), w.indicatorText.get(), w.indicatorText2.get()};
    ASSERT_EQ(w.numChildren(), 20) << "the touch surface, the 18 children and the arms' numbers";
    EXPECT_EQ(w.getChildAt(0).get(), w.touchSurface.get());
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(w.getChildAt(int(i) + 1).get(), order[i]) << "child " << i;
    for (int i = 13; i < 19; ++i) EXPECT_NE(dynamic_cast<Shape*>(w.getChildAt(i).get()), nullptr) << "hotspot " << i;
    EXPECT_EQ(w.getChildAt(19).get(), w.goback.get());
    EXPECT_EQ(w.armNumbers->numChildren(), 10);
    EXPECT_EQ(w.retainer->numChildren(), 66);
    EXPECT_EQ(w.center_arm->numChildren(), 18);
    EXPECT_EQ(w.armHolder->numChildren(), 10);
    EXPECT_NEAR(rad2deg(w.arm[3]->rotation()), 108, 1e-9);

    // The buttons do nothing before the template is full.
    for (Point button : {kHoodUp, kHoodDown, kCentreLeft, kCentreRight}) tap(button);
    EXPECT_TRUE(same(shown(), State{}));
    EXPECT_FALSE(store().has("SpinWheel"));
    EXPECT_EQ(big(), "--");
}

// Restores from the record: the retainer's balls and the count without a leading zero, an empty
// retainer's passing pairs, the holder's turn, the centre. Damaged records start from the new-game
// balls and keep the template.
TEST_F(SpinWheelRig, RestoresTheRecordAndStartsAfreshFromADamagedOne) {
    openWith(balls({3, 4}, 0, 58));
    EXPECT_EQ(wheel()->retainer->alpha(), 1);
    EXPECT_EQ(wheel()->templatePicture->alpha(), 1);
    EXPECT_EQ(shown().retainer, 58);
    for (int i = 0; i < 66; ++i) EXPECT_EQ(wheel()->r_ball[size_t(i)]->alpha(), i <= 58 ? 1 : 0) << i;
    EXPECT_EQ(shown().arms[0], 3);
    EXPECT_EQ(shown().arms[1], 4);
    EXPECT_EQ(big(), "7");
    EXPECT_EQ(small(), "66");

    // The solved arrangement with the retainer empty: all five pairs over "05", all pink.
    std::array<int, 10> solution{};
    for (size_t k = 0; k < 10; ++k) solution[k] = answers::SpinWheelArrangement.arms[k];
    rebuildWith(balls(solution, 6, -1));
    EXPECT_EQ(big(), "05");
    EXPECT_EQ(small(), "05");
    EXPECT_TRUE(armIs(4, "ball_pink"));
    EXPECT_TRUE(centreIs("ball_pink"));
    EXPECT_EQ(wheel()->Animating, false) << "a rebuild does not replay the solution";

    rebuildWith(balls({}, 5, 60, 3));
    EXPECT_NEAR(holderDegrees(), -108, 1e-9);
    for (int i = 0; i < 18; ++i) EXPECT_EQ(wheel()->c_ball[size_t(i)]->alpha(), i < 5 ? 1 : 0) << i;

    // Only the cell: shown, the retainer hidden, the buttons idle.
    rebuildWith(R"({"TemplateAttached": "Yes"})");
    EXPECT_EQ(wheel()->templatePicture->alpha(), 1);
    EXPECT_EQ(wheel()->retainer->alpha(), 0);
    tap(kHoodUp);
    EXPECT_EQ(shown().arms[0], 0);
    EXPECT_EQ(big(), "--");

    const struct {
        const char* what;
        std::string record;
    } damaged[] = {
        {"arm 12", balls({12}, 0, 53)},
        {"centre 19", balls({}, 19, 46)},
        {"retainer 66", balls({}, 0, 66)},
        {"total 65", balls({}, 0, 64)},
        {"position 10", balls({}, 0, 65, 10)},
        {"a count that is no number", R"({"Arm00Count": "many", "RetainerCount": 60, "TemplateAttached": "Yes", "TemplateFull": "Yes"})"},
    };
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.what);
        rebuildWith(d.record);
        EXPECT_TRUE(same(wheel()->balls, State{}));
        EXPECT_TRUE(same(shown(), State{}));
        EXPECT_TRUE(same(stored(), State{})) << "the record follows";
        EXPECT_NEAR(holderDegrees(), 0, 1e-9);
        EXPECT_EQ(wheel()->templatePicture->alpha(), 1) << "the template keys are kept";
        EXPECT_EQ(wheel()->retainer->alpha(), 1);
        EXPECT_EQ(big(), "0");
        // A move works on the new-game balls.
        tap(kHoodUp);
        EXPECT_EQ(shown().arms[0], 1);
        EXPECT_EQ(big(), "01");
    }
}

// The template and the read-out, as the stand-ins draw them, in each state of the slot: the template
// hidden while the slot is empty; once the plate is in, the plate says that its samples must be
// loaded (with the filled pipette), in the part of it the retainer's balls never cover; the two
// read-outs show what the words beside them say they count: the balls taken out of 66 while the
// template holds balls, the lines of 18 of 5 once it is empty.
TEST_F(SpinWheelRig, TheTemplateAndTheReadOutSayWhatTheyHold) {
    using vantrel::testing::StandInMark;
    const std::string plate = vantrel::testing::standInWords("SpinWheel_Sprite_01", "template");
    EXPECT_NE(plate.find("load its samples: the filled pipette on the plate"), std::string::npos) << plate;
    const std::string legend = vantrel::testing::standInWords("spinWheel_bg", "spinWheel_bg");
    for (const char* says : {"read-out: top: balls taken out below: of 66", "template empty: top: lines of 18 below: of 5"})
        EXPECT_NE(legend.find(says), std::string::npos) << legend;

    std::array<int, 10> solution{};
    for (size_t k = 0; k < 10; ++k) solution[k] = answers::SpinWheelArrangement.arms[k];
    const struct Row {
        const char* name;
        std::string record;
        bool plateShown, ballsShown;
        const char *big, *small;
    } rows[] = {
        {"the slot empty", "{}", false, false, "--", "--"},
        {"the plate in", R"({"TemplateAttached": "Yes"})", true, false, "--", "--"},
        {"loaded", balls({}, 0, 65), true, true, "0", "66"},
        {"seven balls out", balls({3, 4}, 0, 58), true, true, "7", "66"},
        {"the template empty, solved", balls(solution, 6, -1), true, true, "05", "05"},
    };
    openWith("{}");
    eachRow(rows, [&](const Row& row) {
        SCOPED_TRACE(row.name);
        rebuildWith(row.record);
        EXPECT_EQ(wheel()->templatePicture->alpha(), row.plateShown ? 1 : 0);
        EXPECT_EQ(wheel()->retainer->alpha(), row.ballsShown ? 1 : 0);
        EXPECT_EQ(big(), row.big);
        EXPECT_EQ(small(), row.small);
        if (!row.plateShown) return;
        for (const StandInMark& words : vantrel::testing::standInMarks("SpinWheel_Sprite_01", "template")) {
            const Rectangle at = vantrel::testing::onStage(*wheel()->templatePicture, words.box);
            for (const auto& ball : wheel()->r_ball)
                EXPECT_FALSE(at.intersects(vantrel::testing::drawnOnStage(*ball))) << words.text << " under a ball";
        }
    });
}

// The arms as the chalkboard counts them: arm k is numbered k, the number upright at the outer end of
// that arm (on its line, past its last ball), whichever arm faces the hood and all through a turn.
TEST_F(SpinWheelRig, TheArmsAreNumberedAsTheChalkboardCountsThem) {
    const std::string chalkboard = vantrel::testing::standInWords("buildingOfficeChalkboard_bg", "buildingOfficeChalkboard_bg");
    for (const char* counts : {"arms 0-4", "arms 5-9"}) EXPECT_NE(chalkboard.find(counts), std::string::npos) << chalkboard;

    const auto centreOf = [](const DisplayObject& object) {
        const Rectangle b = object.getBounds(nullptr);
        return Point{b.x + b.width / 2, b.y + b.height / 2};
    };
    const auto numbersOnTheirArms = [&] {
        for (int k = 0; k < 10; ++k) {
            const TextField& number = *wheel()->armNumber[size_t(k)];
            EXPECT_EQ(number.text(), std::to_string(k));
            EXPECT_NEAR(number.getTransformationMatrix(nullptr).b, 0, 1e-9) << "upright";
            const auto& balls = wheel()->arm[size_t(k)]->balls;
            const Point first = centreOf(*balls.front()), last = centreOf(*balls.back()), at = centreOf(number);
            const double dx = last.x - first.x, dy = last.y - first.y, length = std::hypot(dx, dy);
            const double along = ((at.x - first.x) * dx + (at.y - first.y) * dy) / length;
            const double across = ((at.x - first.x) * dy - (at.y - first.y) * dx) / length;
            EXPECT_GT(along, length) << "arm " << k << ": past its last ball";
            EXPECT_LT(along, length + 40) << "arm " << k << ": at its end";
            EXPECT_LT(std::abs(across), 12) << "arm " << k << ": on its line";
        }
    };
    openWith("{}");
    for (int pos = 0; pos < 10; ++pos) {
        SCOPED_TRACE("arm " + std::to_string(pos) + " at the hood");
        rebuildWith(R"({"currentPos": )" + std::to_string(pos) + "}");
        numbersOnTheirArms();
    }
    SCOPED_TRACE("turning");
    swipe(100, 80);
    ASSERT_NE(wheel()->Turning, 0);
    for (int i = 0; i < 60 && wheel()->Turning != 0; ++i) {
        step(16);
        numbersOnTheirArms();
    }
    EXPECT_EQ(wheel()->balls.pos, 0) << "the turn has ended";
}

// ---- swipes -------------------------------------------------------------------------------------------

// A swipe turns the wheel one arm the shorter way round the centre; six ticks of six degrees with the
// frames 1-5, 0 forward and 5-1, 0 back; the position is saved when the turn ends, round from 9 to 0
// and back. Small swipes, one across the seam and one that ends outside do nothing. A clip with fewer
// frames, or none, still turns a whole arm.
TEST_F(SpinWheelRig, SwipesTurnTheWheelOneArm) {
    openWith(R"({"currentPos": 9})");
    const struct {
        double from, to;
        int pos;
    } swipes[] = {
        {100, 80, 0},   // forward, round from 9
        {100, 120, 9},  // back, round from 0
        {350, 5, 8},    // across the seam: back
        {5, 350, 9},    // and forward
        {100, 109.5, 9}, {100, 110.5, 8}, {359, 1, 8}, {1, 359, 8},
        {100, 220, 7},  // a long swipe turns one arm
    };
    for (const auto& s : swipes) {
        SCOPED_TRACE(std::to_string(s.from) + " to " + std::to_string(s.to));
        const int before = wheel()->balls.pos;
        swipe(s.from, s.to);
        untilTurned();
        EXPECT_EQ(wheel()->balls.pos, s.pos);
        EXPECT_EQ(stored().pos, s.pos);
        EXPECT_NEAR(std::remainder(holderDegrees() + 36 * s.pos, 360), 0, 1e-9);
        EXPECT_EQ(wheel()->FlipWheel, false);
        EXPECT_EQ(wheel()->Animating, false);
        if (s.pos == before) {
            EXPECT_FALSE(sfxPlaying("WindUp"));
        }
        quiet();
    }

    // Tick by tick: the record keeps the old position until the last tick.
    for (const bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "forward" : "back");
        const int before = wheel()->balls.pos;
        double degrees = holderDegrees();
        const Point a = atAngle(100), b = atAngle(forward ? 60 : 140);
        down(a.x, a.y);
        host->mouse("mouseUp", b.x, b.y);
        std::vector<int> frames;
        for (int i = 0; i < 20 && (frames.empty() || wheel()->Turning != 0); ++i) {
            EXPECT_EQ(stored().pos, before);
            step(16);
            const double turned = std::remainder(holderDegrees() - degrees, 360);
            if (std::abs(turned) < 1e-9) continue;
            EXPECT_NEAR(turned, forward ? -6 : 6, 1e-9);
            degrees = holderDegrees();
            frames.push_back(wheel()->wheel_mc->currentFrame());
        }
        EXPECT_EQ(frames, forward ? (std::vector<int>{1, 2, 3, 4, 5, 0}) : (std::vector<int>{5, 4, 3, 2, 1, 0}));
        EXPECT_EQ(stored().pos, (before + (forward ? 1 : 9)) % 10);
    }

    // A swipe that ends outside the wheel is dropped; the next lift does not end it.
    const int pos = wheel()->balls.pos;
    const Point a = atAngle(100);
    down(a.x, a.y);
    up(kOutside.x, kOutside.y);
    EXPECT_FALSE(wheel()->WheelActive);
    const Point b = atAngle(60);
    up(b.x, b.y);
    untilTurned();
    EXPECT_EQ(wheel()->balls.pos, pos);

    // Two frames, then none: still 36 degrees a turn.
    std::vector<std::shared_ptr<Texture>> two{Texture::fromColor(8, 8), Texture::fromColor(8, 8)};
    for (auto clip : {std::make_shared<MovieClip>(two, 12), std::shared_ptr<MovieClip>()}) {
        wheel()->wheel_mc = clip;
        const int from = wheel()->balls.pos;
        swipe(100, 60);
        untilTurned();
        EXPECT_EQ(wheel()->balls.pos, (from + 1) % 10);
        EXPECT_NEAR(std::remainder(holderDegrees() + 36 * wheel()->balls.pos, 360), 0, 1e-9);
        if (clip) {
            EXPECT_EQ(clip->currentFrame(), 0);
        }
    }
}

// ---- transfers and the template --------------------------------------------------------------------

// The four moves with their refusals (ThakTwo, the centre's silent), the indicator, the note cycle,
// the far arm; random taps keep 66 balls with the record and the view equal to the numbers.
TEST_F(SpinWheelRig, BallsMoveOneAtATime) {
    openWith(R"({"TemplateAttached": "Yes", "TemplateFull": "Yes", "currentPos": 7})");
    EXPECT_EQ(big(), "0");
    EXPECT_EQ(small(), "66");
    tap(kHoodDown);
    EXPECT_TRUE(sfxPlaying("ThakTwo")) << "an empty hood arm";
    tap(kCentreRight);
    EXPECT_TRUE(sfxPlaying("ThakTwo"));
    quiet();
    tap(kCentreLeft);
    EXPECT_FALSE(sfxPlaying("ThakTwo")) << "an empty centre is silent";
    EXPECT_FALSE(sfxPlaying("ThakOne"));
    EXPECT_FALSE(store().has("SpinWheel") && record(room::SpinWheel).has("RetainerCount"));

    // Accepted moves: ThakOne and the notes in their cycle.
    const struct {
        Point button;
        const char* note;
        const char* big;
        int arm7, arm2, centre, retainer;
    } moves[] = {
        {kHoodUp, "Note00", "01", 1, 0, 0, 64},  {kHoodDown, "Note04", "00", 0, 0, 0, 65},
        {kHoodUp, "Note02", "01", 1, 0, 0, 64},  {kCentreRight, "Note03", "01", 0, 0, 1, 64},
        {kCentreLeft, "Note01", "01", 0, 1, 0, 64}, {kHoodUp, "Note05", "02", 1, 1, 0, 63},
        {kHoodUp, "Note00", "03", 2, 1, 0, 62},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.note);
        quiet();
        tap(m.button);
        EXPECT_TRUE(sfxPlaying("ThakOne"));
        EXPECT_EQ(note(), m.note);
        EXPECT_EQ(big(), m.big);
        EXPECT_EQ(wheel()->balls.arms[7], m.arm7);
        EXPECT_EQ(wheel()->balls.arms[2], m.arm2) << "the far arm of arm 7";
        EXPECT_EQ(wheel()->balls.centre, m.centre);
        EXPECT_EQ(wheel()->balls.retainer, m.retainer);
        EXPECT_TRUE(same(shown(), wheel()->balls));
        EXPECT_TRUE(same(stored(), wheel()->balls));
    }

    // The hood arm full: the twelfth ball is refused.
    for (int i = 0; i < 9; ++i) tap(kHoodUp);
    ASSERT_EQ(wheel()->balls.arms[7], 11);
    quiet();
    tap(kHoodUp);
    EXPECT_TRUE(sfxPlaying("ThakTwo"));
    EXPECT_EQ(note(), "");
    EXPECT_EQ(wheel()->balls.arms[7], 11);

    std::mt19937 random(45);
    const Point buttons[] = {kHoodUp, kHoodDown, kCentreLeft, kCentreRight};
    for (int i = 0; i < 10000; ++i) {
        if (random() % 50 == 0) {
            swipe(100, random() % 2 ? 60 : 140);
            untilTurned();
        } else {
            tap(buttons[random() % 4]);
        }
        ASSERT_TRUE(wheel()->balls.valid()) << "move " << i;
        ASSERT_TRUE(same(shown(), wheel()->balls)) << "move " << i;
        ASSERT_TRUE(same(stored(), wheel()->balls)) << "move " << i;
    }
}

// The cell, then the injector: rows of six at 0, 0.15 ... 1.5 s with touches ignored meanwhile; the
// full cell on the empty slot: both keys and all 66 balls at once; wrong items do nothing.
TEST_F(SpinWheelRig, TheTemplateTakesTheCellAndIsFilled) {
    carry({Item::Cell, Item::InjectorFull, Item::CellFull});
    resumeIn(room::SpinWheel);
    arm(Item::InjectorFull);
    tap(kTemplate);
    EXPECT_FALSE(store().has("SpinWheel")) << "the injector needs a cell first";
    arm(Item::Cell);
    tap(kTemplate);
    EXPECT_TRUE(recordIs(room::SpinWheel, R"({"TemplateAttached": "Yes"})"));
    EXPECT_EQ(wheel()->templatePicture->alpha(), 1);
    EXPECT_EQ(wheel()->retainer->alpha(), 0);
    EXPECT_LT(carriedSlot("item_Cell"), 0);
    arm(Item::CellFull);
    tap(kTemplate);
    EXPECT_TRUE(recordIs(room::SpinWheel, R"({"TemplateAttached": "Yes"})")) << "a cell is in already";
    EXPECT_GE(carriedSlot("item_CellFull"), 0);

    arm(Item::InjectorFull);
    down(kTemplate.x, kTemplate.y);
    // The first row shows in the touch's frame; the others follow 0.15 s apart.
    EXPECT_TRUE(recordIs(room::SpinWheel, R"({"TemplateAttached": "Yes", "TemplateFull": "Yes"})"));
    EXPECT_EQ(wheel()->retainer->alpha(), 1);
    EXPECT_TRUE(wheel()->Animating);
    EXPECT_LT(carriedSlot("item_InjectorFull"), 0);
    EXPECT_EQ(shown().retainer + 1, 6);
    sceneTime = 0.016; // the frame of the touch
    up(kTemplate.x, kTemplate.y);
    sceneTime += 0.016;
    for (int row = 1; row <= 10; ++row) {
        runTo(0.15 * row - 0.04);
        EXPECT_EQ(shown().retainer + 1, 6 * row) << "before row " << row;
        tapNow(kHoodUp.x, kHoodUp.y);
        EXPECT_EQ(wheel()->balls.arms[0], 0) << "ignored while it fills";
        runTo(0.15 * row + 0.02);
        EXPECT_EQ(shown().retainer + 1, 6 * (row + 1)) << "row " << row;
    }
    EXPECT_FALSE(wheel()->Animating);
    tap(kHoodUp);
    EXPECT_EQ(wheel()->balls.arms[0], 1);

    // The full cell on an empty slot, in another game.
    setRecord(room::SpinWheel, "{}");
    enter(room::SpinWheel);
    arm(Item::CellFull);
    tap(kTemplate);
    EXPECT_TRUE(recordIs(room::SpinWheel, R"({"TemplateAttached": "Yes", "TemplateFull": "Yes"})"));
    EXPECT_EQ(wheel()->retainer->alpha(), 1);
    EXPECT_EQ(shown().retainer, 65);
    EXPECT_FALSE(wheel()->Animating);
    EXPECT_FALSE(sfxPlaying("SlimeMove"));
    EXPECT_LT(carriedSlot("item_CellFull"), 0);
}

// ---- the count rule and the solution -----------------------------------------------------------------

// Pink pairs and centre follow the rule at every touch, without writing a texture that stays; the
// indicators show the passing pairs once the retainer is empty.
TEST_F(SpinWheelRig, CountRuleTurnsPairsPink) {
    openWith(balls({}, 18, 47));
    for (int k = 0; k < 10; ++k) EXPECT_TRUE(armIs(k, "ball")) << "every arm 0: none distinct";
    EXPECT_TRUE(centreIs("ball"));

    rebuildWith(balls({1, 2, 3, 4, 5, 10, 9, 8, 7, 6}, 7, 3));
    for (int k = 0; k < 10; ++k) EXPECT_TRUE(armIs(k, "ball_pink")) << k;
    EXPECT_TRUE(centreIs("ball_pink"));
    EXPECT_EQ(small(), "66");
    EXPECT_EQ(big(), "62");
    EXPECT_FALSE(record(room::SpinWheel).has("Solved"));
    // A move into the centre breaks the four pairs it does not touch; pair 0, whose arm gave the ball,
    // still makes 0 + 8 + 10 and stays pink with the centre.
    tap(kCentreRight);
    EXPECT_FALSE(record(room::SpinWheel).has("Solved"));
    EXPECT_TRUE(armIs(0, "ball_pink") && armIs(5, "ball_pink"));
    for (int k : {1, 2, 3, 4, 6, 7, 8, 9}) EXPECT_TRUE(armIs(k, "ball")) << k;
    EXPECT_TRUE(centreIs("ball_pink"));
    // Arm 0 takes the ball back from the retainer: no pair passes, the centre loses its pink.
    tap(kHoodUp);
    EXPECT_TRUE(armIs(0, "ball") && armIs(5, "ball"));
    EXPECT_TRUE(centreIs("ball"));

    // The retainer empty, three pairs passing.
    rebuildWith(balls({1, 2, 3, 4, 5, 11, 10, 9, 7, 8}, 6, -1));
    EXPECT_EQ(big(), "03");
    EXPECT_EQ(small(), "05");
    EXPECT_TRUE(armIs(2, "ball_pink") && armIs(7, "ball_pink"));
    EXPECT_TRUE(armIs(3, "ball") && armIs(8, "ball"));
    // A repeated check writes no texture.
    const auto marker = Texture::fromColor(16, 16);
    wheel()->arm[0]->balls[3]->setTexture(marker);
    wheel()->c_ball[4]->setTexture(marker);
    tap(kOnWheel);
    EXPECT_EQ(wheel()->arm[0]->balls[3]->texture(), marker);
    EXPECT_EQ(wheel()->c_ball[4]->texture(), marker);
    // One ball back into the retainer: the ball count over "66" again.
    tap(kHoodDown);
    EXPECT_EQ(big(), "65");
    EXPECT_EQ(small(), "66");
}

// The solving move: the sounds and "Solved" at once, the pairs fading from 1.0 s every 0.6 s, the
// purple centre in from 2.2 s and out from 4.0 s with the red hood, CosmicProcess at 5.8 s and the
// walk back at 6.8 s; touches ignored throughout. A pair {6, 6} does not solve.
TEST_F(SpinWheelRig, TheArrangementSolvesTheWheel) {
    std::array<int, 10> sixes{6, 2, 3, 4, 5, 6, 10, 9, 8, 7};
    sixes[0] = 5;
    openWith(balls(sixes, 6, 0));
    tap(kHoodUp);
    EXPECT_EQ(wheel()->balls.arms[0], 6);
    EXPECT_FALSE(record(room::SpinWheel).has("Solved")) << "a pair {6, 6}";
    EXPECT_FALSE(wheel()->Animating);

    std::array<int, 10> almost{};
    for (size_t k = 0; k < 10; ++k) almost[k] = answers::SpinWheelArrangement.arms[k];
    almost[0] -= 1;
    rebuildWith(balls(almost, 6, 0));
    quiet();
    down(kHoodUp.x, kHoodUp.y);
    sceneTime = 0.016; // the frame of the touch
    EXPECT_TRUE(sfxPlaying("ComputerBeepsTwo"));
    EXPECT_TRUE(sfxPlaying("SuccessLow"));
    EXPECT_EQ(record(room::SpinWheel).get("Solved"), SaveValue("Yes"));
    EXPECT_TRUE(wheel()->Animating);
    EXPECT_EQ(big(), "05");
    up(kHoodUp.x, kHoodUp.y);
    sceneTime += 0.016;

    const double fades[] = {1.0, 1.6, 2.2, 2.8, 3.4};
    for (int pair = 0; pair < 5; ++pair) {
        SCOPED_TRACE("pair " + std::to_string(pair));
        runTo(fades[pair] - 0.04);
        EXPECT_EQ(wheel()->arm[size_t(pair)]->alpha(), 1);
        EXPECT_EQ(wheel()->arm[size_t(pair + 5)]->alpha(), 1);
        runTo(fades[pair] + 0.3);
        EXPECT_NEAR(wheel()->arm[size_t(pair)]->alpha(), 0.5, 0.1);
        EXPECT_NEAR(wheel()->arm[size_t(pair + 5)]->alpha(), 0.5, 0.1);
        if (pair == 2) {
            EXPECT_NEAR(wheel()->center_purple->alpha(), 0.3 / 1.8, 0.05);
        }
        tapNow(kBack.x, kBack.y);
        tapNow(kCentreLeft.x, kCentreLeft.y);
        EXPECT_EQ(currentName(), room::SpinWheel) << "touches wait";
        EXPECT_EQ(wheel()->balls.centre, 6);
    }
    runTo(3.96);
    EXPECT_TRUE(sheetShows(*wheel()->center_hood, "center_hood"));
    EXPECT_EQ(wheel()->center_arm->alpha(), 1);
    runTo(4.04);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(wheel()->arm[size_t(k)]->alpha(), 0) << k;
    EXPECT_TRUE(sheetShows(*wheel()->center_hood, "center_hood_red"));
    EXPECT_EQ(wheel()->center_arm->alpha(), 0);
    EXPECT_NEAR(wheel()->center_purple->alpha(), 1, 0.05);
    EXPECT_TRUE(sfxPlaying("Ohm"));
    runTo(5.76);
    EXPECT_FALSE(sfxPlaying("CosmicProcess"));
    runTo(5.84);
    EXPECT_TRUE(sfxPlaying("CosmicProcess"));
    EXPECT_EQ(wheel()->center_purple->alpha(), 0);
    runTo(6.76);
    EXPECT_EQ(currentName(), room::SpinWheel);
    EXPECT_TRUE(wheel()->Animating);
    runTo(6.84);
    EXPECT_EQ(walkEnds(), room::GeneticsRoomDesk);
    // The wheel's record keeps its balls; the desk finds it solved.
    EXPECT_EQ(record(room::SpinWheel).get("RetainerCount"), SaveValue(-1));
}

// The lift on the back arrow returns to the desk; a touch going down on it does not.
TEST_F(SpinWheelRig, BackArrowReturnsToTheDeskOnTheLift) {
    resumeIn(room::SpinWheel);
    down(kBack.x, kBack.y);
    EXPECT_EQ(currentName(), room::SpinWheel);
    up(kBack.x, kBack.y);
    EXPECT_TRUE(sfxPlaying("Powm"));
    EXPECT_EQ(walkEnds(), room::GeneticsRoomDesk);
}

} // namespace
