#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "rooms/kit/HotspotGrid.h"
#include "rooms/kit/RoomOf.h"
#include "rooms/kit/StepTable.h"
#include "rooms/kit/TabbedPages.h"
#include "rooms/play/GamePlayHandler.h"
#include "rooms/testrooms/TestRoomA.h"
#include "services/sound/SoundFX.h"
#include "support/EachRow.h"
#include "support/RoomPlayRig.h"

using namespace vantrel;
using vantrel::testing::eachRow;

namespace {

// A computer screen made of the kit's pieces: three tabs over four pages (the first tab's two pages
// turn into each other, the second tab's page is saved under another word, the third holds an
// installer's console), a board of cells below the tabs, and a clip of ten frames with cues.
class KitScreen final : public RoomOf<KitScreen> {
public:
    static constexpr std::string_view NAME = "TestRoomE";
    using Step = CheckedStep<KitScreen>;
    static const Tap kTaps[];
    static const Step kInstall[];
    static const FrameCue kPulse[];

    KitScreen(std::shared_ptr<AssetManager> assets, Services& services);

    TabbedPages pages;
    StepTable<KitScreen> installer;
    std::shared_ptr<MovieClip> pulse;
    std::vector<int> touchedCells;
    // The frames the clip showed when its cues acted, in acting order.
    std::vector<int> cued;
    bool driveIn = true, cubeIn = true;
    // Where the last step walks to ({}: it stays).
    std::string_view leaveTo;

    void playPulse();

private:
    void build() override;
    void onBack() { walk(TestRoomA::NAME, Walk::Cross); }
    void onTab(int tab) { pages.touchTab(tab); }
    bool canTurn() const { return pages.canTurn(); }
    void onTurn() { pages.turn(); }
    bool onSetup() const { return pages.current() == "setup"; }
    void onInstall() { installer.run(); }
    void onPage() { pages.lookAt(); }
    void onCell(int cell) { touchedCells.push_back(cell); }
    bool hasDrive() const { return driveIn; }
    bool hasCube() const { return cubeIn; }
    void installed() {
        write("Installed", "Yes");
        if (!leaveTo.empty()) walk(leaveTo, Walk::Cross);
    }
    void cue() { cued.push_back(pulse->currentFrame()); }
};

constexpr RoomFile kFiles[] = {
    {"testRoomE_01", "TestRoomE/testRoomE_bg.jpg"},
    {"testRoomE_02", "TestRoomE/TestRoomE_Sprite_01.png"},
    {"testRoomE_03", "TestRoomE/TestRoomE_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{KitScreen::NAME, kFiles};

constexpr LookLines kDocLines = {"doc one", "doc two", "doc three"};
constexpr LookLines kDiagramLines = {"diagram one", "diagram two", "diagram three"};
constexpr LookLines kPlanLines = {"plan one", "plan two", "plan three"};
constexpr TabSpec kTabs[] = {
    {"knub_00", {268, 110}, "highlight_rect", {28, 107}, "doc_00"},
    {"knub_01", {268, 190}, "highlight_rect", {28, 187}, "plan", "planning"},
    {"knub_02", {268, 270}, "highlight_rect", {28, 267}, "setup"},
};
constexpr PageSpec kPages[] = {
    {.name = "doc_00", .tab = 0, .texture = "page_doc_00", .partner = "doc_01", .lines = kDocLines},
    {.name = "doc_01", .tab = 0, .texture = "page_doc_01", .partner = "doc_00", .noteOnTurn = "note_turn",
     .lines = kDiagramLines},
    {.name = "plan", .tab = 1, .texture = "page_plan", .noteOnTab = "note_tab", .lines = kPlanLines},
    {.name = "setup", .tab = 2, .texture = "page_setup", .overlay = "console"},
};
constexpr TabbedPagesSpec kScreen{.tabs = kTabs, .pages = kPages, .pictureAt = {310, 60}};

constexpr ConsoleLine kLines[] = {
    {"line_00_waiting", 0}, {"line_01_reading", 35}, {"line_02_checking", 70}, {"line_03_done", 105}};
constexpr StepConsole kConsole{
    .button = "install_highlight", .buttonAt = {320, 130}, .at = {320, 200}, .lines = kLines};

constexpr Point kTab0[] = {{20, 100}, {270, 100}, {270, 160}, {20, 160}};
constexpr Point kTab1[] = {{20, 180}, {270, 180}, {270, 240}, {20, 240}};
constexpr Point kTab2[] = {{20, 260}, {270, 260}, {270, 320}, {20, 320}};
constexpr std::span<const Point> kTabCorners[] = {kTab0, kTab1, kTab2};
constexpr HotspotGrid kTabSpots{.polygons = kTabCorners};
constexpr Point kControl[] = {{580, 60}, {670, 60}, {670, 115}, {580, 115}};
constexpr Point kInstallButton[] = {{320, 130}, {470, 130}, {470, 185}, {320, 185}};
constexpr Point kPicture[] = {{310, 60}, {760, 60}, {760, 460}, {310, 460}};
// Two rows of three places 90 apart, cells 100 wide (neighbours overlap by 10) and 60 high (rows 10
// apart); the top middle place has no cell, and the numbers run round.
constexpr int N = HotspotGrid::kNoCell;
constexpr int kBoardNumbers[] = {1, N, 2, 5, 4, 3};
constexpr HotspotGrid kBoard{.origin = {20, 340}, .pitch = {90, 70}, .size = {100, 60}, .columns = 3, .rows = 2,
                             .numbers = kBoardNumbers};
static_assert(kBoard.valid());

} // namespace

const KitScreen::Tap KitScreen::kTaps[] = {
    back(&KitScreen::onBack),
    cells("tab_", kTabSpots, &KitScreen::onTab),
    spot("control", kControl, &KitScreen::canTurn, &KitScreen::onTurn),
    spot("install", kInstallButton, &KitScreen::onSetup, &KitScreen::onInstall),
    cells("cell_", kBoard, &KitScreen::onCell),
    spot("picture", kPicture, &KitScreen::onPage),
};

const KitScreen::Step KitScreen::kInstall[] = {
    {.line = 0, .shows = "line_00_running", .sounds = {&SoundFX::PlaySFX_ComputerBeepsTwo, &SoundFX::PlaySFX_Click}},
    {.after = 1.2, .check = &KitScreen::hasDrive, .line = 1, .sounds = {&SoundFX::PlaySFX_ClickTiny},
     .error = "line_01_error", .cancel = "line_02_cancel", .cancelAfter = 0.5},
    {.after = 1.2, .check = &KitScreen::hasCube, .line = 2, .shows = "line_02_checking",
     .sounds = {&SoundFX::PlaySFX_ClickTiny}, .error = "line_02_error", .cancel = "line_03_cancel", .cancelAfter = 0.5},
    {.after = 0.5, .line = 3, .shows = "line_03_done",
     .sounds = {&SoundFX::PlaySFX_ClickTiny, &SoundFX::PlaySFX_SuccessLow},
     .action = &KitScreen::installed},
};

const KitScreen::FrameCue KitScreen::kPulse[] = {{3, &KitScreen::cue}, {7, &KitScreen::cue}, {7, &KitScreen::cue}};

void KitScreen::playPulse() { playCues(*pulse, kPulse); }

KitScreen::KitScreen(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services), pages(*this, kScreen), installer(*this, kConsole, kInstall) {}

void KitScreen::build() {
    background();
    pages.build();
    installer.build();
    pages.addOverlay("console", installer.console);
    pulse = clip("pulse_", 12, 600, 420);
    if (pulse) {
        pulse->setLoop(false);
        pulse->stop();
    }
}

namespace {

struct KitScreenRig : vantrel::testing::RoomPlayRig {
    void SetUp() override {
        rooms.add(KitScreen::NAME, RoomRegistry::factory<KitScreen>(), false);
        rooms.add(TestRoomA::NAME, RoomRegistry::factory<TestRoomA>(), false);
        RoomPlayRig::SetUp();
    }
    KitScreen* screen() const { return current<KitScreen>(); }
    SaveValue saved() const { return record(KitScreen::NAME).get("currentPage"); }
    // The tab whose knub and highlight show (-1: not exactly one, or the two disagree).
    int lit() const {
        int found = -1;
        for (size_t i = 0; i < screen()->pages.knubs.size(); ++i) {
            const bool on = screen()->pages.knubs[i]->alpha() == 1;
            if (on != (screen()->pages.highlights[i]->alpha() == 1) || (on && found >= 0)) return -1;
            if (on) found = int(i);
        }
        return found;
    }
    bool consoleShown() const { return screen()->installer.console->alpha() == 1; }
    // Which console lines show, as "0 1 ...", and whether each shows the texture named.
    std::string linesShown() const {
        std::string shown;
        for (size_t i = 0; i < screen()->installer.lines.size(); ++i) {
            if (screen()->installer.lines[i]->alpha() != 1) continue;
            if (!shown.empty()) shown += ' ';
            shown += std::to_string(i);
        }
        return shown;
    }
    bool line(size_t index, const char* texture) const { return shows(*screen()->installer.lines[index], texture); }
};

constexpr Point kTab[] = {{140, 130}, {140, 210}, {140, 290}};
constexpr Point kControlAt = {625, 88}, kPictureAt = {450, 300}, kInstallAt = {400, 160};
constexpr Point kBack = {740, 40};

} // namespace

// The board's cells answer by number: the lowest-numbered cell holding the touch (cells at the
// board's corners and edges included, the lower number where two overlap), none in the gap between
// rows, on the place without a cell, or beside the board. Each cell is a hotspot of its own.
TEST_F(KitScreenRig, BoardCellsAnswerByNumberAtTheirEdges) {
    resumeIn(KitScreen::NAME);
    ASSERT_NE(screen(), nullptr);
    for (int cell : {1, 2, 3, 4, 5})
        EXPECT_NE(screen()->hotspots().shape(HotspotGrid::cellName("cell_", cell)), nullptr) << cell;
    EXPECT_EQ(screen()->hotspots().shape("cell_06"), nullptr);

    struct Touch {
        Point at;
        int cell; // 0: none
    };
    const Touch touches[] = {
        {{21, 341}, 1},  {{119, 399}, 1}, {{115, 370}, 1}, // the top left corner, the overlap with no cell
        {{160, 370}, 0}, {{201, 341}, 2}, {{299, 399}, 2}, // the place without a cell; the top right cell
        {{60, 405}, 0},                                    // between the rows
        {{21, 469}, 5},  {{115, 440}, 4}, {{205, 440}, 3}, {{299, 469}, 3}, // the overlaps go to the lower
        {{19, 370}, 0},  {{301, 440}, 0}, {{60, 471}, 0},  {{60, 339}, 0},  // just beside the board
    };
    for (const Touch& t : touches) {
        screen()->touchedCells.clear();
        tap(t.at);
        const std::vector<int> expected = t.cell ? std::vector<int>{t.cell} : std::vector<int>{};
        EXPECT_EQ(screen()->touchedCells, expected) << t.at.x << "," << t.at.y;
    }
}

// Tabs and pages: the first visit shows the first page and saves nothing; the tab on view only
// clicks; the turn control turns the tab's two pages (the second adds its notebook page) and is
// tested only on pages that turn; another tab adds its notebook page, clicks and shows its first
// page, saved (here under the tab's own word); a page's overlay shows with it; the look-at lines of
// all pages run on the one counter; a page without lines says nothing; a visit reopens the saved
// page, and a stored value that names no page opens the first.
TEST_F(KitScreenRig, TabsTurnSaveAndReopenPages) {
    resumeIn(KitScreen::NAME);
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(screen()->pages.current(), "doc_00");
    EXPECT_EQ(lit(), 0);
    EXPECT_TRUE(shows(*screen()->pages.picture, "page_doc_00"));
    EXPECT_FALSE(consoleShown());
    EXPECT_TRUE(record(KitScreen::NAME).isNull());

    tap(kTab[0]);
    EXPECT_TRUE(sfxPlaying("ClickTiny"));
    EXPECT_FALSE(sfxPlaying("Click"));
    EXPECT_TRUE(record(KitScreen::NAME).isNull());
    EXPECT_EQ(sayAt(kPictureAt.x, kPictureAt.y), "doc one");
    EXPECT_EQ(sayAt(kPictureAt.x, kPictureAt.y), "doc two");

    tap(kControlAt);
    EXPECT_EQ(screen()->pages.current(), "doc_01");
    EXPECT_TRUE(shows(*screen()->pages.picture, "page_doc_01"));
    EXPECT_EQ(notebookHolds("note_turn"), 1);
    EXPECT_EQ(saved(), SaveValue("doc_01"));
    EXPECT_EQ(lit(), 0);
    EXPECT_EQ(sayAt(kPictureAt.x, kPictureAt.y), "diagram three");
    tap(kControlAt);
    EXPECT_EQ(saved(), SaveValue("doc_00"));
    tap(kControlAt);
    EXPECT_EQ(notebookHolds("note_turn"), 1);
    tap(kTab[0]); // the document on view: its second page stays
    EXPECT_EQ(screen()->pages.current(), "doc_01");

    tap(kTab[1]);
    EXPECT_TRUE(sfxPlaying("Click"));
    EXPECT_EQ(screen()->pages.current(), "plan");
    EXPECT_EQ(lit(), 1);
    EXPECT_TRUE(shows(*screen()->pages.picture, "page_plan"));
    EXPECT_EQ(notebookHolds("note_tab"), 1);
    EXPECT_EQ(saved(), SaveValue("planning"));
    EXPECT_EQ(sayAt(kControlAt.x, kControlAt.y), "plan one") << "no turn here: the control is part of the page";

    tap(kTab[2]);
    EXPECT_EQ(lit(), 2);
    EXPECT_TRUE(consoleShown());
    EXPECT_EQ(saved(), SaveValue("setup"));
    const int counter = screen()->RONum;
    EXPECT_EQ(sayAt(kPictureAt.x, kPictureAt.y), "plan one") << "the setup page says nothing";
    EXPECT_EQ(screen()->RONum, counter);

    struct Visit {
        const char* stored; // JSON
        const char* page;
        int tab;
        bool console;
    };
    const Visit visits[] = {
        {R"("setup")", "setup", 2, true},  {R"("doc_01")", "doc_01", 0, false}, {R"("planning")", "plan", 1, false},
        {R"("plan")", "plan", 1, false},   {R"("nowhere")", "doc_00", 0, false}, {"7", "doc_00", 0, false},
    };
    eachRow(visits, [&](const Visit& v) {
        SCOPED_TRACE(v.stored);
        seed(std::string(R"({"TestRoomE": {"currentPage": )") + v.stored + "}}");
        const SaveValue before = record(KitScreen::NAME);
        reenter();
        ASSERT_NE(screen(), nullptr);
        EXPECT_EQ(screen()->pages.current(), v.page);
        EXPECT_EQ(lit(), v.tab);
        EXPECT_EQ(consoleShown(), v.console);
        EXPECT_TRUE(shows(*screen()->pages.picture, "page_" + std::string(v.page)));
        EXPECT_EQ(record(KitScreen::NAME), before) << "a visit writes nothing";
    });
}

// The installer's steps, each checked in its turn on the room's clock: a run keeps touches out
// (the back button's too), lights the button and hides the lines of the run before; a passing step
// shows its line (its texture given anew) with its sounds, a failing one its error line with
// "ErrorTwo" and, its delay later, the next line's cancel with "ClickTiny", which ends the run
// unsaved; the last step records and ends it. A run can follow another at once.
TEST_F(KitScreenRig, InstallerStepsCheckInTurnAndCancelOnAFailure) {
    struct Case {
        const char* name;
        bool drive, cube;
        double endsAt;        // seconds after the touch
        const char* lines;    // the lines shown at the end
        int errorLine;        // -1: none
        bool installed;
    };
    const Case cases[] = {
        {"no drive", false, true, 1.7, "0 1 2", 1, false},
        {"no cube", true, false, 2.9, "0 1 2 3", 2, false},
        {"both", true, true, 2.9, "0 1 2 3", -1, true},
    };
    seed(R"({"TestRoomE": {"currentPage": "setup"}})");
    store().set("CurrentRoomClass", std::string(KitScreen::NAME));
    startPlay();
    eachRow(cases, [&](const Case& c) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(builtRoom(KitScreen::NAME), nullptr);
        KitScreen& room = *screen();
        room.driveIn = c.drive;
        room.cubeIn = c.cube;
        EXPECT_EQ(linesShown(), "0");
        EXPECT_FALSE(room.installer.button->alpha() == 1);

        tapNow(kInstallAt.x, kInstallAt.y);
        EXPECT_TRUE(room.installer.running());
        EXPECT_TRUE(room.Animating);
        EXPECT_EQ(room.installer.button->alpha(), 1);
        EXPECT_TRUE(line(0, "line_00_running"));
        EXPECT_EQ(linesShown(), "0");
        EXPECT_TRUE(sfxPlaying("ComputerBeepsTwo"));
        tapNow(kTab[0].x, kTab[0].y); // ignored while it runs
        tapNow(kBack.x, kBack.y);
        EXPECT_EQ(room.pages.current(), "setup");
        ASSERT_EQ(screen(), &room);

        runTo(1.15);
        EXPECT_EQ(linesShown(), "0");
        runTo(1.25);
        EXPECT_EQ(linesShown(), "0 1");
        EXPECT_TRUE(line(1, c.errorLine == 1 ? "line_01_error" : "line_01_reading"));
        EXPECT_TRUE(sfxPlaying(c.errorLine == 1 ? "ErrorTwo" : "ClickTiny"));
        runTo(c.endsAt - 0.05);
        EXPECT_TRUE(room.Animating);
        EXPECT_FALSE(record(KitScreen::NAME).has("Installed"));
        runTo(c.endsAt + 0.05);
        EXPECT_FALSE(room.Animating);
        EXPECT_FALSE(room.installer.running());
        EXPECT_EQ(room.installer.button->alpha(), 0);
        EXPECT_EQ(linesShown(), c.lines);
        if (c.errorLine == 1) {
            EXPECT_TRUE(line(2, "line_02_cancel"));
        }
        if (c.errorLine == 2) {
            EXPECT_TRUE(line(2, "line_02_error"));
            EXPECT_TRUE(line(3, "line_03_cancel"));
        }
        if (c.installed) {
            EXPECT_TRUE(line(2, "line_02_checking"));
            EXPECT_TRUE(line(3, "line_03_done"));
            EXPECT_TRUE(sfxPlaying("SuccessLow"));
        }
        EXPECT_EQ(record(KitScreen::NAME).get("Installed"), c.installed ? SaveValue("Yes") : SaveValue(nullptr));

        // A new run at once hides the last run's lines.
        tapNow(kInstallAt.x, kInstallAt.y);
        EXPECT_EQ(linesShown(), "0");
        EXPECT_TRUE(room.installer.running());
        runTo(sceneTime + 3);
        reenter();
    });
}

// A last step that walks away leaves the run as it is (touches stay out, the button lit) and no
// step of a run runs once the room is leaving; when that walk is refused (no such room) the run
// ends as any other, and the screen takes touches again.
TEST_F(KitScreenRig, InstallerEndingInAWalkLeavesTheRoomBusyUnlessTheWalkIsRefused) {
    resumeIn(KitScreen::NAME, R"({"TestRoomE": {"currentPage": "setup"}})");
    auto room = std::dynamic_pointer_cast<KitScreen>(handler().Loaded);
    ASSERT_NE(room, nullptr);
    room->leaveTo = "Nowhere";
    tap(kInstallAt);
    run(3);
    EXPECT_FALSE(room->isLeaving());
    EXPECT_FALSE(room->Animating);
    EXPECT_EQ(room->installer.button->alpha(), 0);
    EXPECT_EQ(record(KitScreen::NAME).get("Installed"), SaveValue("Yes"));
    tap(kTab[0]);
    EXPECT_EQ(room->pages.current(), "doc_00");

    tap(kTab[2]);
    room->leaveTo = TestRoomA::NAME;
    tap(kInstallAt);
    for (int i = 0; i < 400 && !room->isLeaving(); ++i) run(0.01);
    ASSERT_TRUE(room->isLeaving());
    EXPECT_TRUE(room->Animating);
    EXPECT_EQ(room->installer.button->alpha(), 1);
    arrive();
    EXPECT_EQ(currentName(), TestRoomA::NAME);
}

// A room's cue table on one of its clips: each cue acts once on its frame, also when one long frame
// of the game passes over all of them, and again when the table is played again.
TEST_F(KitScreenRig, FrameCuesActOnFramesALongStepPassesOver) {
    resumeIn(KitScreen::NAME);
    ASSERT_NE(screen(), nullptr);
    KitScreen& room = *screen();
    ASSERT_NE(room.pulse, nullptr);
    ASSERT_EQ(room.pulse->numFrames(), 10);
    room.playPulse();
    run(0.2);
    EXPECT_EQ(room.cued, (std::vector<int>{}));
    run(0.1);
    EXPECT_EQ(room.cued, (std::vector<int>{3}));
    run(1);
    EXPECT_EQ(room.cued, (std::vector<int>{3, 7, 7}));

    room.cued.clear();
    room.playPulse();
    run(1, 1000); // one frame of a second: past the whole clip
    EXPECT_EQ(room.cued, (std::vector<int>{3, 7, 7}));
    run(1);
    EXPECT_EQ(room.cued.size(), 3u);
}
