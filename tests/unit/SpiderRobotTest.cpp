#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "game/Game.h"
#include "rooms/kit/RoomNames.h"
#include "rooms/play/GamePlayHandler.h"
#include "rooms/spiderrobot/OfficeBugWire.h"
#include "rooms/spiderrobot/OfficeCircuit.h"
#include "rooms/spiderrobot/OfficeProgrammer.h"
#include "rooms/spiderrobot/OfficeSplatComputer.h"
#include "screens/inventory/Inventory.h"
#include "services/PuzzleAnswers.h"
#include "services/sound/Ambient.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"
#include "support/EachRow.h"
#include "support/RoomPlayRig.h"
#include "support/SavedGameWriter.h"

using namespace vantrel;
using vantrel::testing::saveValueFromJson;
using vantrel::testing::eachRow;

namespace {

constexpr Point kBack = {740, 40};

// The programmer's desk.
constexpr Point kComputer = {225, 120}, kUpperDrawer = {560, 330}, kLowerDrawer = {550, 480};
constexpr Point kCubePoint = {560, 400};   // the cube's place: in the box, in the closed upper drawer
constexpr Point kOverLower = {500, 480};   // in the open upper drawer's outline and the lower drawer's
constexpr Point kLidClosed = {430, 210}, kLidAndSlot = {450, 205}, kSlot = {430, 200};
constexpr Point kTank = {650, 170}, kChair = {100, 300}, kDesktop = {380, 430}, kLetter = {370, 60};

// The robot programming computer.
constexpr Point kRobotTab = {145, 180}, kMotorTab = {145, 259}, kInstallerTab = {145, 336};
constexpr Point kControl = {620, 90}, kPage = {450, 350}, kInstall = {399, 158};
// The legs by record index: ar, al, pr, pl.
constexpr Point kLegs[] = {{620, 174}, {620, 370}, {425, 174}, {427, 370}};

// The circuit tray.
constexpr Point kGlass = {370, 170}, kSpider = {590, 300}, kKeys = {250, 400}, kFuse = {225, 230};
constexpr Point kLidShut = {100, 220}, kDiagramLeft = {200, 80}, kDiagramRight = {550, 60};

// The wiring: a point of each dial's grab square where it starts (green, blue, red, yellow).
constexpr Point kDials[] = {{35, 122}, {87, 308}, {139, 229}, {191, 385}};
constexpr Point kWell = {100, 200}, kBalls = {730, 200}, kWires = {450, 200};

struct SpiderRig : vantrel::testing::RoomPlayRig {
    OfficeProgrammer* desk() const { return current<OfficeProgrammer>(); }
    OfficeSplatComputer* computer() const { return current<OfficeSplatComputer>(); }
    OfficeCircuit* tray() const { return current<OfficeCircuit>(); }
    OfficeBugWire* wiring() const { return current<OfficeBugWire>(); }
    SaveValue key(std::string_view room, const char* name) const { return record(room).get(name); }
    void setRecord(std::string_view room, const char* json) { store().set(std::string(room), saveValueFromJson(json)); }
    SoundManager& effects() const { return *game->SoundFXObj->soundManager; }
    // Lets effects that a step played end, so that the next step's are told apart.
    void quiet() { run(0.6); }
    // A drag: down at one point, moved through the others, up at the last.
    void drag(Point from, std::initializer_list<Point> through) {
        down(from.x, from.y);
        Point last = from;
        for (Point p : through) {
            move(p.x, p.y);
            last = p;
        }
        up(last.x, last.y);
    }
    double dialY(int dial) const { return wiring()->dial_sprite[size_t(dial)]->y(); }
};

} // namespace

// ---- the programmer's desk -------------------------------------------------------------------------

// A new game: only the closed lid over the desk, no slot, box or cube to touch. The locked drawers
// step through their lines on the counter the tank and the chair share. The small key on the lower
// drawer unlocks both at once (one record with both keys, the key gone); the upper then opens with
// the drawer sound only, its box opens at the cube's place, the cube is taken there, and the same
// place then closes the box. The open upper drawer answers before the lower one beneath it.
TEST_F(SpiderRig, ProgrammerDrawersKeyBoxAndCube) {
    carry({Item::SmallKey});
    resumeIn(room::OfficeProgrammer);
    ASSERT_NE(desk(), nullptr);
    EXPECT_EQ(desk()->lid_on->alpha(), 1);
    for (const auto& picture : {desk()->lid_off, desk()->controller, desk()->drawer_lower, desk()->drawer_upper,
                                desk()->box_closed, desk()->cube, desk()->screen})
        EXPECT_EQ(picture->alpha(), 0);
    EXPECT_FALSE(desk()->hotspots().isEnabled("controller"));
    EXPECT_FALSE(desk()->hotspots().isEnabled("box"));
    EXPECT_TRUE(game->AmbientObj->soundManager->soundIsPlaying("Dread"));

    const std::pair<Point, const char*> lines[] = {
        {kTank, "The tank contains several species of insect and arachnid."},
        {kUpperDrawer, "There is a hole for small key on the upper right front corner."},
        {kLowerDrawer, "The drawers are made of painted steel."},
        {kChair, "A ergonomic chair."},
        {kDesktop, "A standard desktop computer."},
        {kChair, "Looks like a comfortable chair."},
    };
    for (const auto& [at, expected] : lines) EXPECT_EQ(sayAt(at.x, at.y), expected) << at.x << "," << at.y;
    tap(kLowerDrawer);
    EXPECT_TRUE(sfxPlaying("LockedDoor"));
    EXPECT_FALSE(record(room::OfficeProgrammer).isMap()) << "looking writes nothing";

    arm(Item::SmallKey);
    quiet();
    tap(kLowerDrawer);
    EXPECT_TRUE(sfxPlaying("UnlockTwo"));
    EXPECT_TRUE(sfxPlaying("ItemPlace"));
    EXPECT_TRUE(record(room::OfficeProgrammer)
                    .deepEquals(saveValueFromJson(R"({"LowerDrawer": "Open", "DrawerUnlocked": "Yes"})")));
    EXPECT_EQ(inventory().item(Item::SmallKey), nullptr);
    EXPECT_EQ(desk()->drawer_lower->alpha(), 1);
    quiet();
    tap(kUpperDrawer);
    EXPECT_TRUE(sfxPlaying("DrawerOpen"));
    EXPECT_FALSE(sfxPlaying("ItemPlace"));
    EXPECT_FALSE(sfxPlaying("UnlockTwo"));
    EXPECT_EQ(key(room::OfficeProgrammer, "UpperDrawer"), SaveValue("Open"));
    EXPECT_EQ(desk()->box_closed->alpha(), 1);
    EXPECT_EQ(desk()->cube->alpha(), 0);

    tap(kCubePoint); // the box opens
    EXPECT_EQ(key(room::OfficeProgrammer, "Box"), SaveValue("Open"));
    EXPECT_EQ(desk()->box_closed->alpha(), 0);
    EXPECT_EQ(desk()->cube->alpha(), 1);
    tap(kCubePoint); // the cube is taken
    EXPECT_EQ(key(room::OfficeProgrammer, "Cube"), SaveValue("PickedUp"));
    EXPECT_NE(inventory().item(Item::CubeDamage), nullptr);
    EXPECT_EQ(desk()->cube->alpha(), 0);
    putAway();
    tap(kCubePoint); // the box closes
    EXPECT_EQ(key(room::OfficeProgrammer, "Box"), SaveValue("Closed"));
    EXPECT_EQ(desk()->box_closed->alpha(), 1);

    tap(kOverLower); // the open upper drawer's outline, over the lower drawer
    EXPECT_EQ(key(room::OfficeProgrammer, "UpperDrawer"), SaveValue("Closed"));
    EXPECT_EQ(key(room::OfficeProgrammer, "LowerDrawer"), SaveValue("Open"));
    EXPECT_EQ(desk()->box_closed->alpha(), 0);
    EXPECT_FALSE(desk()->hotspots().isEnabled("box"));

    // The next visit draws it all from the record: the box closed in the shut upper drawer.
    tap(kUpperDrawer);
    reenter();
    EXPECT_EQ(desk()->drawer_upper->alpha(), 1);
    EXPECT_EQ(desk()->drawer_lower->alpha(), 1);
    EXPECT_EQ(desk()->box_closed->alpha(), 1);
    EXPECT_EQ(desk()->cube->alpha(), 0);
    tap(kCubePoint);
    EXPECT_EQ(desk()->cube->alpha(), 0) << "the cube never comes back";
}

// The lid opens over the slot; where the open lid's outline covers the slot the lid closes, inside
// the slot only the slot answers: its line without the controller, the armed controller goes in, a
// second touch gives it back. The computer boots once (2 s, touches ignored) and then leads on.
TEST_F(SpiderRig, ProgrammerLidSlotAndComputer) {
    carry({Item::Controller});
    resumeIn(room::OfficeProgrammer);
    tap(kLidClosed);
    EXPECT_TRUE(sfxPlaying("BoxOpen"));
    EXPECT_EQ(key(room::OfficeProgrammer, "Lid"), SaveValue("Open"));
    EXPECT_EQ(desk()->lid_off->alpha(), 1);
    EXPECT_EQ(desk()->lid_on->alpha(), 0);
    tap(kLidAndSlot);
    EXPECT_TRUE(sfxPlaying("BoxClose"));
    EXPECT_EQ(key(room::OfficeProgrammer, "Lid"), SaveValue("Closed"));
    EXPECT_FALSE(desk()->hotspots().isEnabled("controller"));
    tap(kLidClosed);
    EXPECT_EQ(sayAt(kSlot.x, kSlot.y),
              "The device has a rectangular grove in the top with several electical contacts.");
    arm(Item::Controller);
    quiet();
    tap(kSlot);
    EXPECT_TRUE(sfxPlaying("ItemPlace"));
    EXPECT_TRUE(sfxPlaying("Thump"));
    EXPECT_EQ(key(room::OfficeProgrammer, "Controller"), SaveValue("Attached"));
    EXPECT_EQ(inventory().item(Item::Controller), nullptr);
    EXPECT_EQ(desk()->controller->alpha(), 1);
    reenter();
    EXPECT_EQ(desk()->controller->alpha(), 1);
    EXPECT_EQ(desk()->lid_off->alpha(), 1);
    tap(kSlot);
    EXPECT_EQ(key(room::OfficeProgrammer, "Controller"), SaveValue("PickedUp"));
    EXPECT_NE(inventory().item(Item::Controller), nullptr);
    EXPECT_EQ(desk()->controller->alpha(), 0);
    putAway();

    tap(kComputer);
    EXPECT_TRUE(sfxPlaying("BootUp"));
    EXPECT_EQ(key(room::OfficeProgrammer, "ComputerOn"), SaveValue("Yes")) << "saved before the screen shows";
    EXPECT_TRUE(desk()->Animating);
    run(1);
    EXPECT_GT(desk()->screen->alpha(), 0.5) << "eased out";
    tap(kBack); // ignored while it boots
    run(0.9);
    EXPECT_TRUE(shows(*desk()->screen, "screen_start"));
    run(0.2);
    EXPECT_FALSE(desk()->Animating);
    EXPECT_TRUE(shows(*desk()->screen, "screen_on"));
    EXPECT_TRUE(sfxPlaying("ComputerBeepsTwo"));
    EXPECT_EQ(currentName(), room::OfficeProgrammer);
    tap(kComputer);
    arrive();
    EXPECT_EQ(currentName(), room::OfficeSplatComputer);
    tap(kBack);
    arrive();
    ASSERT_NE(desk(), nullptr);
    EXPECT_TRUE(shows(*desk()->screen, "screen_on"));
    EXPECT_EQ(desk()->screen->alpha(), 1);
    tap(kBack);
    arrive();
    EXPECT_EQ(currentName(), room::Office);
}

// The letter on a new game: the record holds only its key, the notebook its page once. A visit
// that finds it open shows it at once (no page added); while open only the back arrow answers, and
// it closes the letter (with the line shown) and keeps the player at the desk.
TEST_F(SpiderRig, ProgrammerLetterOpensIsKeptAndCloses) {
    resumeIn(room::OfficeProgrammer);
    tap(kLetter);
    EXPECT_TRUE(sfxPlaying("PageTurn"));
    EXPECT_TRUE(record(room::OfficeProgrammer).deepEquals(saveValueFromJson(R"({"Letter": "open"})")));
    EXPECT_EQ(notebookHolds("greekchart"), 1);
    run(0.6);
    ASSERT_TRUE(desk()->letter.isOpen());
    const std::string before = line();
    tap(kTank);
    EXPECT_EQ(line(), before) << "the desk waits under the letter";
    reenter();
    ASSERT_TRUE(desk()->letter.isOpen());
    EXPECT_EQ(desk()->letter.layer()->alpha(), 1);
    EXPECT_EQ(notebookHolds("greekchart"), 1);
    tap(kBack);
    EXPECT_EQ(key(room::OfficeProgrammer, "Letter"), SaveValue("closed"));
    run(0.6);
    EXPECT_FALSE(desk()->letter.isOpen());
    EXPECT_EQ(currentName(), room::OfficeProgrammer);
    reenter();
    EXPECT_FALSE(desk()->letter.isOpen());
}

// ---- the robot programming computer ----------------------------------------------------------------

// The first visit opens on the robot's page and writes nothing; the robot tab on a robot page only
// clicks; the control turns to the diagram (the notebook's page once) and back; the look-at lines run
// on one counter over both pages. The motor page: each leg through its five states ("empty" stored);
// the saved page, and the legs, come back on the next visit; a stored page or colour the screen does
// not know shows as the first page and no colour.
TEST_F(SpiderRig, ComputerPagesAndLegs) {
    resumeIn(room::OfficeSplatComputer);
    ASSERT_NE(computer(), nullptr);
    EXPECT_EQ(computer()->pages.current(), "splat_00");
    EXPECT_EQ(computer()->pages.knubs[0]->alpha(), 1);
    EXPECT_EQ(computer()->pages.knubs[1]->alpha(), 0);
    EXPECT_EQ(computer()->motor_sprite->alpha(), 0);
    EXPECT_EQ(computer()->installer.console->alpha(), 0);
    EXPECT_EQ(computer()->installer.button->alpha(), 0);
    tap(kRobotTab);
    EXPECT_TRUE(sfxPlaying("ClickTiny"));
    EXPECT_FALSE(record(room::OfficeSplatComputer).isMap());

    EXPECT_EQ(sayAt(kPage.x, kPage.y), "It appears that this robot is designed to into areas humans can't reach.");
    EXPECT_EQ(sayAt(kPage.x, kPage.y), "The robot is controlled by small programable process and circuit bord.");
    tap(kControl);
    EXPECT_TRUE(shows(*computer()->pages.picture, "page_splat_01"));
    EXPECT_EQ(key(room::OfficeSplatComputer, "currentPage"), SaveValue("splat_01"));
    EXPECT_EQ(sayAt(kPage.x, kPage.y), ".");
    EXPECT_EQ(sayAt(kPage.x, kPage.y), "The diagram shows details about the spider-bots motor-control system.");
    tap(kRobotTab);
    EXPECT_EQ(computer()->pages.current(), "splat_01") << "the tab does not turn back";
    tap(kControl);
    tap(kControl);
    EXPECT_EQ(notebookHolds("splat"), 1);

    tap(kMotorTab);
    EXPECT_TRUE(sfxPlaying("Click"));
    EXPECT_EQ(computer()->motor_sprite->alpha(), 1);
    EXPECT_EQ(key(room::OfficeSplatComputer, "currentPage"), SaveValue("motor"));
    const char* cycle[] = {"green", "blue", "red", "yellow", "empty", "green"};
    for (const char* colour : cycle) {
        tap(kLegs[2]); // pr
        EXPECT_EQ(key(room::OfficeSplatComputer, "splatLeg02Color"), SaveValue(colour));
        const Image& leg = *computer()->motor_Leg[2];
        if (std::string(colour) == "empty") {
            EXPECT_EQ(leg.alpha(), 0);
        } else {
            EXPECT_EQ(leg.alpha(), 1);
            EXPECT_TRUE(shows(leg, std::string("leg_pr_") + colour));
        }
    }
    tap(kLegs[0]); // ar
    EXPECT_EQ(key(room::OfficeSplatComputer, "splatLeg00Color"), SaveValue("green"));
    const std::string said = line();
    tap(740, 300); // on the page, beside the legs: nothing on this page
    EXPECT_EQ(line(), said);

    reenter();
    EXPECT_EQ(computer()->pages.current(), "motor");
    EXPECT_EQ(computer()->motor_sprite->alpha(), 1);
    EXPECT_TRUE(shows(*computer()->motor_Leg[0], "leg_ar_green"));
    EXPECT_EQ(computer()->motor_Leg[1]->alpha(), 0);

    setRecord(room::OfficeSplatComputer, R"({"currentPage": "spider", "splatLeg00Color": "purple",
        "splatLeg01Color": "red", "splatLeg02Color": 7})");
    reenter();
    EXPECT_EQ(computer()->pages.current(), "splat_00");
    EXPECT_TRUE(shows(*computer()->pages.picture, "page_splat_00"));
    EXPECT_EQ(computer()->motor_Leg[0]->alpha(), 0);
    EXPECT_EQ(computer()->motor_Leg[2]->alpha(), 0);
    EXPECT_TRUE(shows(*computer()->motor_Leg[1], "leg_al_red"));
    tap(kMotorTab);
    tap(kLegs[0]);
    EXPECT_EQ(key(room::OfficeSplatComputer, "splatLeg00Color"), SaveValue("green")) << "from no colour";
}

namespace {

// The installer's runs on the manual clock: the lines shown and when.
struct InstallerRun {
    const char* name;
    const char* legs;       // the computer's record
    bool controller;        // in the desk's device
    int failedLine;         // -1: success
    const char* error;
    const char* cancel;
};

} // namespace

// Each failed check shows its error line at its step and the next line's cancel 0.5 s later; nothing
// is saved and the screen takes touches again. A success shows its lines at 1.2, 2.4, 3.6, 4.8 and
// 5.3 s and stores the four colours by leg (ar, al, pr, pl), and a later visit finds them all shown.
// Touches wait during a run.
TEST_F(SpiderRig, ComputerInstallerChecksAndRecords) {
    const InstallerRun runs[] = {
        {"uncoloured leg", R"({"splatLeg00Color": "green", "splatLeg01Color": "blue", "splatLeg02Color": "red",
                               "splatLeg03Color": "empty"})",
         true, 2, "line_02_error", "line_03_canceling"},
        {"twins", R"({"splatLeg00Color": "green", "splatLeg01Color": "blue", "splatLeg02Color": "red",
                      "splatLeg03Color": "green"})",
         true, 3, "line_03_error", "line_04_canceling"},
        {"no controller", R"({"splatLeg00Color": "green", "splatLeg01Color": "blue", "splatLeg02Color": "red",
                              "splatLeg03Color": "yellow"})",
         false, 4, "line_04_error", "line_05_canceling"},
        {"success", R"({"splatLeg00Color": "yellow", "splatLeg01Color": "blue", "splatLeg02Color": "green",
                        "splatLeg03Color": "red"})",
         true, -1, nullptr, nullptr},
    };
    const double kStepAt[] = {0, 1.2, 2.4, 3.6, 4.8, 5.3};
    bool first = true;
    eachRow(runs, [&](const InstallerRun& r) {
        SCOPED_TRACE(r.name);
        setRecord(room::OfficeProgrammer, r.controller ? R"({"Controller": "Attached"})" : R"({"Controller": "PickedUp"})");
        SaveValue record = saveValueFromJson(r.legs);
        record.set("currentPage", "togu");
        store().set(std::string(room::OfficeSplatComputer), record);
        if (first) resumeIn(room::OfficeSplatComputer);
        else reenter();
        first = false;
        ASSERT_NE(builtRoom(room::OfficeSplatComputer), nullptr);
        OfficeSplatComputer& screen = *computer();
        EXPECT_EQ(screen.installer.console->alpha(), 1);
        tapNow(kInstall.x, kInstall.y);
        const double start = sceneTime - 0.016;
        ASSERT_TRUE(screen.Animating);
        EXPECT_TRUE(shows(*screen.installer.lines[0], "line_00_compiling"));
        EXPECT_EQ(screen.installer.button->alpha(), 1);
        tapNow(kBack.x, kBack.y);
        const int shownUntil = r.failedLine < 0 ? 5 : r.failedLine - 1;
        for (int line = 1; line <= shownUntil; ++line) {
            runTo(start + kStepAt[line] - 0.05);
            EXPECT_EQ(screen.installer.lines[size_t(line)]->alpha(), 0) << line;
            runTo(start + kStepAt[line] + 0.05);
            EXPECT_EQ(screen.installer.lines[size_t(line)]->alpha(), 1) << line;
        }
        if (r.failedLine > 0) {
            const size_t failed = size_t(r.failedLine);
            runTo(start + kStepAt[failed] + 0.05);
            EXPECT_TRUE(shows(*screen.installer.lines[failed], r.error));
            EXPECT_TRUE(sfxPlaying("ErrorTwo"));
            EXPECT_EQ(screen.installer.lines[failed + 1]->alpha(), 0);
            runTo(start + kStepAt[failed] + 0.55);
            EXPECT_TRUE(shows(*screen.installer.lines[failed + 1], r.cancel));
            EXPECT_EQ(screen.installer.lines[failed + 1]->alpha(), 1);
            EXPECT_FALSE(key(room::OfficeSplatComputer, "SplatProgrammed").isString());
            EXPECT_FALSE(key(room::OfficeSplatComputer, "OutColor00").isString());
        } else {
            EXPECT_TRUE(shows(*screen.installer.lines[5], "line_05_success"));
            EXPECT_TRUE(sfxPlaying("SuccessLow"));
            EXPECT_EQ(key(room::OfficeSplatComputer, "SplatProgrammed"), SaveValue("Yes"));
            const char* expected[] = {"yellow", "blue", "green", "red"};
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(key(room::OfficeSplatComputer, ("OutColor0" + std::to_string(i)).c_str()), SaveValue(expected[i]));
        }
        EXPECT_FALSE(screen.Animating);
        EXPECT_EQ(screen.installer.button->alpha(), 0);
        EXPECT_EQ(currentName(), room::OfficeSplatComputer) << "the back arrow waited";
    });

    // Built again once programmed, the console shows the run that installed it, not the wait.
    reenter();
    const OfficeSplatComputer& again = *computer();
    const char* const done[] = {"line_00_compiling", "line_01_reading", "line_02_checking",
                                "line_03_looking",   "line_04_writing", "line_05_success"};
    for (size_t line = 0; line < std::size(done); ++line) {
        EXPECT_TRUE(shows(*again.installer.lines[line], done[line])) << line;
        EXPECT_EQ(again.installer.lines[line]->alpha(), 1) << line;
    }
    EXPECT_EQ(again.installer.button->alpha(), 0);
    EXPECT_FALSE(again.Animating);
}

// ---- the circuit tray ------------------------------------------------------------------------------

// A new game: the keys, the robot (still) and the plain magnifier; the fuse's place opens the lid,
// then gives the fuse, then answers nothing; the keys are taken once, then the newspaper's line. The
// armed controller goes into the robot and comes out again; the glass leads to the wiring. The
// diagrams cycle their lines; the robot's own line reads their counter.
TEST_F(SpiderRig, CircuitLidFuseKeysAndController) {
    carry({Item::Controller});
    resumeIn(room::OfficeCircuit);
    ASSERT_NE(tray(), nullptr);
    EXPECT_EQ(tray()->screwdriver->alpha(), 1);
    EXPECT_EQ(tray()->spider->alpha(), 1);
    EXPECT_TRUE(shows(*tray()->glass, "glass_spider"));
    for (const auto& picture : {tray()->lid, tray()->fuse, tray()->controller}) EXPECT_EQ(picture->alpha(), 0);
    ASSERT_TRUE(tray()->spiderlegs_mc);
    EXPECT_EQ(tray()->spiderlegs_mc->numFrames(), 26);
    EXPECT_FALSE(tray()->spiderlegs_mc->isPlaying());

    EXPECT_EQ(sayAt(kSpider.x, kSpider.y), "A small robot with a body that resembles a spider.");
    EXPECT_EQ(sayAt(kDiagramLeft.x, kDiagramLeft.y), "Printed diagrams about the small spider robot.");
    EXPECT_EQ(sayAt(kSpider.x, kSpider.y), "The robot spider appears to still be unfinished and unfunctional.");
    EXPECT_EQ(sayAt(kDiagramRight.x, kDiagramRight.y), "The diagrams show the robot from various angles.");
    EXPECT_EQ(sayAt(kSpider.x, kSpider.y), "A small robot with a body that resembles a spider.");
    EXPECT_EQ(sayAt(kDiagramLeft.x, kDiagramLeft.y), "These pictures must aid in the design process of the robot.");

    tap(kFuse); // the closed lid
    EXPECT_TRUE(sfxPlaying("MetalBoxOpen"));
    EXPECT_EQ(key(room::OfficeCircuit, "Lid"), SaveValue("Open"));
    EXPECT_EQ(tray()->lid->alpha(), 1);
    EXPECT_EQ(tray()->fuse->alpha(), 1);
    tap(kFuse);
    EXPECT_EQ(key(room::OfficeCircuit, "Fuse"), SaveValue("PickedUp"));
    EXPECT_NE(inventory().item(Item::FuseBlue), nullptr);
    putAway();
    tap(kFuse);
    EXPECT_EQ(key(room::OfficeCircuit, "Lid"), SaveValue("Open")) << "the fuse's place does not close the lid";
    tap(kLidShut);
    EXPECT_EQ(key(room::OfficeCircuit, "Lid"), SaveValue("Closed"));
    EXPECT_EQ(tray()->lid->alpha(), 0);

    tap(kKeys);
    EXPECT_EQ(key(room::OfficeCircuit, "Screwdriver"), SaveValue("PickedUp"));
    EXPECT_NE(inventory().item(Item::CarKeys), nullptr);
    EXPECT_EQ(tray()->screwdriver->alpha(), 0);
    putAway();
    EXPECT_EQ(sayAt(kKeys.x, kKeys.y), "Sheets of yellowing newspaper.");

    arm(Item::Controller);
    quiet();
    tap(kSpider);
    EXPECT_TRUE(sfxPlaying("ItemPlace"));
    EXPECT_EQ(key(room::OfficeCircuit, "Controller"), SaveValue("Attached"));
    EXPECT_EQ(inventory().item(Item::Controller), nullptr);
    EXPECT_EQ(tray()->controller->alpha(), 1);
    EXPECT_TRUE(shows(*tray()->glass, "glass_spider_controller"));
    reenter();
    EXPECT_TRUE(shows(*tray()->glass, "glass_spider_controller"));
    EXPECT_EQ(tray()->controller->alpha(), 1);
    EXPECT_EQ(tray()->lid->alpha(), 0);
    EXPECT_EQ(tray()->screwdriver->alpha(), 0);
    tap(kSpider);
    EXPECT_EQ(key(room::OfficeCircuit, "Controller"), SaveValue("PickedUp"));
    EXPECT_NE(inventory().item(Item::Controller), nullptr);
    EXPECT_TRUE(shows(*tray()->glass, "glass_spider"));
    putAway();
    tap(kGlass);
    arrive();
    EXPECT_EQ(currentName(), room::OfficeBugWire);
}

// With the controller in and the wiring solved the robot is working: for 2 s nothing answers, then
// the servos loop and the legs move; the glass says so; a touch takes the robot (the servos stop, its
// pictures go, "Spider" saved, the item carried), and later visits show it gone. The back arrow
// stops the servos, and so does leaving play by the menu button.
TEST_F(SpiderRig, CircuitWorkingRobotIsTaken) {
    setRecord(room::OfficeBugWire, R"({"Solved": "Yes"})");
    setRecord(room::OfficeCircuit, R"({"Controller": "Attached"})");
    openIn(room::OfficeCircuit);
    ASSERT_NE(tray(), nullptr);
    EXPECT_TRUE(tray()->SpiderWorking);
    EXPECT_TRUE(tray()->Animating);
    tap(kBack);
    run(1.4);
    EXPECT_FALSE(sfxPlaying("Servos"));
    EXPECT_EQ(currentName(), room::OfficeCircuit) << "deaf for 2 s";
    run(0.7);
    EXPECT_TRUE(sfxPlaying("Servos"));
    EXPECT_TRUE(tray()->spiderlegs_mc->isPlaying());
    EXPECT_FALSE(tray()->Animating);
    EXPECT_EQ(sayAt(kGlass.x, kGlass.y), "The spider is moving so quickly it's hard to see through the magnifying glass.");

    tap(kSpider);
    EXPECT_FALSE(sfxPlaying("Servos"));
    EXPECT_EQ(key(room::OfficeCircuit, "Spider"), SaveValue("PickedUp"));
    EXPECT_NE(inventory().item(Item::Splat), nullptr);
    for (const auto& picture : {tray()->spider, tray()->controller, tray()->glass}) EXPECT_EQ(picture->alpha(), 0);
    EXPECT_EQ(tray()->spiderlegs_mc->alpha(), 0);
    putAway();
    reenter();
    EXPECT_FALSE(tray()->Animating);
    EXPECT_EQ(tray()->spider->alpha(), 0);
    EXPECT_EQ(sayAt(kGlass.x, kGlass.y), "There's nothing to look at through the magnifying glass.");
    run(2.5);
    EXPECT_FALSE(sfxPlaying("Servos"));

    // Working again: the back arrow stops the servos before the walk.
    setRecord(room::OfficeCircuit, R"({"Controller": "Attached"})");
    reenter();
    run(2.1);
    ASSERT_TRUE(sfxPlaying("Servos"));
    tap(kBack);
    EXPECT_FALSE(sfxPlaying("Servos"));
    arrive();
    EXPECT_EQ(currentName(), room::OfficeDesk);

    // And leaving play from the running robot.
    enter(room::OfficeCircuit);
    run(2.1);
    ASSERT_TRUE(sfxPlaying("Servos"));
    tap(747, 460); // the menu button
    run(1.5);
    EXPECT_FALSE(sfxPlaying("Servos"));
    EXPECT_EQ(game->screenGamePlayHandler, nullptr);
}

// ---- the wiring ------------------------------------------------------------------------------------

// Without the controller the dials are hidden and nothing is grabbed or tried; the well has its
// line until the armed controller goes in (the tray's record, the item gone, the dials shown). A
// dial moves only while the finger is strictly between y 50 and 390; let go within a contact's
// window it snaps onto it (60 saves 53), elsewhere it stays (100 saves 100; 43 is outside the
// window). While a dial touches a contact the spark shows there and sounds; both loops stop on
// release and with the room.
TEST_F(SpiderRig, WiringControllerDragsAndSnaps) {
    carry({Item::Controller});
    resumeIn(room::OfficeBugWire);
    ASSERT_NE(wiring(), nullptr);
    EXPECT_EQ(wiring()->controller->alpha(), 0);
    for (const auto& group : wiring()->dial_sprite) EXPECT_EQ(group->alpha(), 0);
    drag(kDials[0], {{35, 200}});
    EXPECT_EQ(dialY(0), 97) << "nothing to grab";
    EXPECT_FALSE(record(room::OfficeBugWire).isMap());
    EXPECT_EQ(sayAt(kWires.x, kWires.y), "The wires are have been twisted into a tangled and confused mess.");
    EXPECT_EQ(sayAt(kBalls.x, kBalls.y),
              "There are four round contact nodes with prodruding wires. Each has a two letter identifier stamped on them...");
    EXPECT_EQ(sayAt(kWell.x, kWell.y), "There is a recessed well in the abdomen of the spider.");

    arm(Item::Controller);
    quiet();
    tap(kWell);
    EXPECT_TRUE(sfxPlaying("ItemPlace"));
    EXPECT_TRUE(sfxPlaying("Thump"));
    EXPECT_TRUE(record(room::OfficeCircuit).deepEquals(saveValueFromJson(R"({"Controller": "Attached"})")));
    EXPECT_EQ(inventory().item(Item::Controller), nullptr);
    EXPECT_EQ(wiring()->controller->alpha(), 1);
    for (const auto& group : wiring()->dial_sprite) EXPECT_EQ(group->alpha(), 1);
    putAway();
    const std::string wires = sayAt(kWires.x, kWires.y);
    tap(kWell);
    EXPECT_EQ(line(), wires) << "nothing more to put in";

    // The finger's y bounds (strict): 50 and 390 move nothing.
    down(kDials[0].x, kDials[0].y);
    move(35, 50);
    EXPECT_EQ(dialY(0), 97);
    move(35, 390);
    EXPECT_EQ(dialY(0), 97);
    move(35, 85); // the group at 60: on the first contact
    EXPECT_EQ(dialY(0), 60);
    EXPECT_TRUE(sfxPlaying("RotaryClicks"));
    EXPECT_TRUE(sfxPlaying("Spark"));
    EXPECT_EQ(wiring()->spark_mc->alpha(), 1);
    EXPECT_EQ(wiring()->spark_mc->y(), 48);
    up(35, 85);
    EXPECT_EQ(dialY(0), 53);
    EXPECT_EQ(key(room::OfficeBugWire, "dial_green_y"), SaveValue(53.0));
    EXPECT_FALSE(sfxPlaying("RotaryClicks"));
    EXPECT_FALSE(sfxPlaying("Spark"));
    EXPECT_EQ(wiring()->spark_mc->alpha(), 0);

    drag({35, 78}, {{35, 125}});
    EXPECT_EQ(key(room::OfficeBugWire, "dial_green_y"), SaveValue(100.0));
    drag({35, 125}, {{35, 68}}); // the group at 43: the window's edge
    EXPECT_EQ(dialY(0), 43);
    EXPECT_EQ(key(room::OfficeBugWire, "dial_green_y"), SaveValue(43.0));
    tap(kDials[1]); // a tap on a dial is a release where it stands
    EXPECT_EQ(key(room::OfficeBugWire, "dial_blue_y"), SaveValue(283.0));

    // A drag ending on the back arrow lets the dial go (the touch began on the room); loops running
    // when the room goes stop with it.
    drag(kDials[3], {{191, 300}, {kBack.x, kBack.y}});
    EXPECT_EQ(currentName(), room::OfficeBugWire);
    EXPECT_EQ(key(room::OfficeBugWire, "dial_yellow_y"), SaveValue(275.0));
    down(kDials[2].x, kDials[2].y);
    move(139, 270); // red at 245: the third contact
    ASSERT_TRUE(sfxPlaying("Spark"));
    ASSERT_TRUE(sfxPlaying("RotaryClicks"));
    EXPECT_EQ(wiring()->spark_mc->y(), 245);
    enter(room::OfficeCircuit);
    EXPECT_FALSE(sfxPlaying("Spark"));
    EXPECT_FALSE(sfxPlaying("RotaryClicks"));
}

// Dials on the contacts of the legs programmed in their colour solve the wiring once the robot is
// programmed (the touch that begins outside every dial tries it): "Solved" saved, touches ignored,
// the tray 2 s later. Unprogrammed, the same dials solve nothing. Stored positions out of reach or no
// number put a dial at its start.
TEST_F(SpiderRig, WiringSolvesOnlyWhenProgrammed) {
    setRecord(room::OfficeCircuit, R"({"Controller": "Attached"})");
    // Each dial at its leg's contact as the answers put the legs top down.
    SaveValue dials = SaveValue::map();
    const char* programmed[] = {"green", "blue", "red", "yellow"}; // ar, al, pr, pl
    const char* legOf[] = {"ar", "al", "pr", "pl"};
    const double contactY[] = {53, 151, 251, 343};
    for (int leg = 0; leg < 4; ++leg)
        for (size_t c = 0; c < answers::BugWireContactLegs.size(); ++c)
            if (answers::BugWireContactLegs[c] == legOf[leg])
                dials.set(std::string("dial_") + programmed[leg] + "_y", contactY[c]);
    store().set(std::string(room::OfficeBugWire), dials);
    resumeIn(room::OfficeBugWire);
    tap(kWires);
    EXPECT_FALSE(key(room::OfficeBugWire, "Solved").isString()) << "not programmed";

    setRecord(room::OfficeSplatComputer, R"({"SplatProgrammed": "Yes", "OutColor00": "green", "OutColor01": "blue",
        "OutColor02": "red", "OutColor03": "yellow"})");
    reenter();
    tap(kWires);
    EXPECT_TRUE(sfxPlaying("SparksThree"));
    EXPECT_EQ(key(room::OfficeBugWire, "Solved"), SaveValue("Yes"));
    EXPECT_TRUE(wiring()->Animating);
    tap(kBack);
    run(1.9);
    EXPECT_EQ(currentName(), room::OfficeBugWire);
    for (int i = 0; i < 10 && !sfxPlaying("SuccessLow"); ++i) step(16);
    EXPECT_TRUE(sfxPlaying("SuccessLow"));
    EXPECT_TRUE(sfxPlaying("SparksThree"));
    arrive();
    ASSERT_NE(tray(), nullptr);
    EXPECT_TRUE(tray()->SpiderWorking);

    // Out of reach, or no number: the start.
    SaveValue odd = SaveValue::map();
    odd.set("dial_green_y", 1e9);
    odd.set("dial_blue_y", std::numeric_limits<double>::quiet_NaN());
    odd.set("dial_red_y", "far");
    odd.set("dial_yellow_y", -1e9);
    store().set(std::string(room::OfficeBugWire), odd);
    enter(room::OfficeBugWire);
    untilBuilt();
    ASSERT_NE(wiring(), nullptr);
    const double starts[] = {97, 283, 204, 360};
    for (int dial = 0; dial < 4; ++dial) EXPECT_EQ(dialY(dial), starts[dial]) << dial;
    drag(kDials[0], {{35, 100}});
    EXPECT_EQ(key(room::OfficeBugWire, "dial_green_y"), SaveValue(75.0)) << "and it can be dragged";
}
