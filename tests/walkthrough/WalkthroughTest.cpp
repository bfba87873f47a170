// The whole game played through, from a new game to the credits, as the solution chain tells it, one
// part of the building at a time: each part resumes from the saved game the part before it left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "PuzzleMoves.h"
#include "StepScript.h"
#include "WalkthroughPlayer.h"
#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/text/TextField.h"
#include "game/Game.h"
#include "rooms/kit/Room.h"
#include "rooms/kit/RoomNames.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/hint/Hint.h"
#include "screens/hint/HintChain.h"
#include "screens/hud/GoBackButton.h"
#include "screens/inventory/Inventory.h"
#include "screens/inventory/InventoryDetail.h"
#include "screens/inventory/InventoryBar.h"
#include "screens/inventory/ItemTable.h"
#include "services/RoomRecord.h"
#include "services/save/Save.h"
#include "services/save/SaveJson.h"
#include "support/Listed.h"
#include "support/integration/DeepestPoint.h"
#include "support/integration/ScreenChecks.h"

namespace fs = std::filesystem;
using namespace vantrel;
using namespace vantrel::testing;

namespace {

// The parts, in play order: the files of the parts folder by name.
std::vector<std::string> partNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(VANTREL_WALKTHROUGH_PARTS))
        if (entry.path().extension() == ".steps") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

fs::path partsFolder() { return VANTREL_WALKTHROUGH_PARTS; }
// Where a part's saved game lives while it plays and after it has ended.
fs::path dataFolderOf(const std::string& part) { return fs::path(::testing::TempDir()) / "walkthrough" / part; }

constexpr double kSettleSeconds = 40;
// After a touch: the HUD's slides and fades (the bar 0.25 s, the close-up and the hint 0.5 s).
constexpr double kAfterTouchSeconds = 0.6;
// Off play (the main menu), how long a screen takes to come to rest after a touch.
constexpr double kMenuSettleSeconds = 1.5;
// Between the touches of a repeated tap.
constexpr double kBetweenTouchesSeconds = 0.2;

Point centreOf(const DisplayObject& object) {
    const Rectangle bounds = object.getBounds(object.stage());
    return {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
}

// The point farthest from the edges of what `hit` takes (stage points).
std::optional<Point> deepestPoint(const Rectangle& bounds, const std::function<bool(double, double)>& hit) {
    const std::optional<DeepestPoint> deepest = deepestPointOf(bounds, hit);
    if (!deepest) return std::nullopt;
    return Point{double(deepest->x), double(deepest->y)};
}

// Whether a touch at the stage point reaches the room: no HUD piece above it takes it.
bool reachesRoom(Room& room, Point at) {
    const std::shared_ptr<DisplayObject> target = room.stage()->hitTest(at, true);
    for (const DisplayObject* object = target.get(); object; object = object->parent())
        if (object == &room) return true;
    return false;
}

// The deepest point of a room's touch area, of the part that a touch on it answers: an area the room
// tries before it takes its touches (a latch lying over the end of a lens); `reached`: of the part a
// touch reaches too (the HUD's buttons over it take their touches). An area in no display tree is
// drawn in stage points.
std::optional<Point> deepestPoint(Room& room, const std::string& area, bool reached) {
    const std::shared_ptr<Shape> shape = room.hotspots().shape(area);
    if (!shape || !room.stage()) return std::nullopt;
    std::vector<std::string> before = room.touchAreasNow();
    before.erase(std::find(before.begin(), before.end(), area), before.end());
    const Rectangle bounds = shape->stage() ? shape->getBounds(room.stage()) : shape->getBounds(shape.get());
    return deepestPoint(bounds, [&](double x, double y) {
        if (!room.hotspots().hit(area, x, y)) return false;
        for (const std::string& earlier : before)
            if (room.hotspots().hit(earlier, x, y)) return false;
        return !reached || reachesRoom(room, {x, y});
    });
}

// The deepest point of a hit polygon of the HUD (an invisible shape tested at stage points).
Point deepestPoint(const Shape& polygon) {
    const std::optional<Point> at = deepestPoint(polygon.getBounds(polygon.stage()), [&](double x, double y) {
        return polygon.graphics().shapeHitTest(x, y);
    });
    return at.value_or(Point{-1, -1});
}

std::string json(const SaveValue& value) {
    std::string error;
    return SaveJson::encode(value, error).value_or("(" + error + ")");
}

// Whether the object and every container above it are shown.
bool shown(const DisplayObject& object) {
    for (const DisplayObject* at = &object; at; at = at->parent())
        if (!at->hasVisibleArea()) return false;
    return object.stage() != nullptr;
}

class Walkthrough : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        const std::string part = GetParam();
        const std::vector<std::string> parts = partNames();
        const auto at = std::find(parts.begin(), parts.end(), part);
        ASSERT_NE(at, parts.end());
        folder = dataFolderOf(part);
        std::error_code ec;
        fs::remove_all(folder, ec);
        fs::create_directories(folder);
        firstPart = at == parts.begin();
        std::string error;
        auto loaded = StepScript::load((partsFolder() / (part + ".steps")).string(), error);
        ASSERT_TRUE(loaded) << error;
        script = std::move(*loaded);
        if (at + 1 != parts.end()) nextPart = *(at + 1);
        if (!firstPart) {
            // The saved game the part before left (ctest runs the parts in order).
            const fs::path before = dataFolderOf(*(at - 1)) / "saves.sqlite3";
            ASSERT_TRUE(fs::exists(before)) << "the part before, " << *(at - 1) << ", has left no saved game at " << before;
            fs::copy_file(before, folder / "saves.sqlite3");
        }
        if (const char* frames = std::getenv("VANTREL_WALKTHROUGH_FRAMES"); frames && *frames) {
            framesFolder = fs::path(frames) / part;
            fs::remove_all(framesFolder, ec);
            fs::create_directories(framesFolder);
        }
        player = std::make_unique<WalkthroughPlayer>(folder.string());
        if (!player->hasGl()) {
            GTEST_SKIP() << player->glError();
        }
    }

    void TearDown() override {
        checks.reset();
        player.reset();
    }

    SaveValue store() const { return player->game().SavedGame->SavedGameObj.data(); }

    // Where the step stands, for every message.
    std::string where(const Step& step) const {
        std::ostringstream out;
        out << GetParam() << ".steps:" << step.line << " '" << step.text << "' (room " << player->roomName() << ", "
            << player->seconds() << " s)";
        return out.str();
    }

    // The screen as a step leaves it, drawn, written to the frames' folder when asked, and checked as
    // a player sees it: its words whole, its touch areas drawn, its named boxes inside them (those of a
    // room at rest: one still bringing its room in or walking out is checked once it has arrived).
    void frameFor(const Step& step, int index) {
        frame = player->draw();
        drawnAt = player->seconds();
        ASSERT_TRUE(frame) << where(step) << ": no frame";
        if (!framesFolder.empty()) frame->savePng((framesFolder / (step.label(index) + ".png")).string().c_str());
        // Between two rooms, and just after a touch off play (a menu rolling), the frame is on its way
        // to a screen, not one a player reads; a room busy with an animation of its own is read, its
        // touch areas once it takes touches again.
        if (player->play() ? player->switching() : player->seconds() - touchedAt < kMenuSettleSeconds) return;
        const Room* room = player->atRest() ? player->room() : nullptr;
        report(step, checker().check(player->engine().stage(), *frame, room));
    }

    // The checks, once the game's root is there (the engine makes it at its first frame).
    ScreenChecks& checker() {
        if (!checks) checks = std::make_unique<ScreenChecks>(player->game());
        return *checks;
    }

    // Each fault once a part, where it was first seen (a covered word stays for every step in its room).
    void report(const Step& step, const std::vector<std::string>& found) {
        for (const std::string& fault : found)
            if (faults.insert(fault).second) ADD_FAILURE() << where(step) << ": " << fault;
    }

    // A touch at a point of a room at rest: the screen shows a drawn thing there.
    void lookBeforeTouching(const Step& step, Point at) {
        Room* room = player->room();
        if (!room || !player->atRest()) return;
        if (!frame || drawnAt != player->seconds()) {
            frame = player->draw();
            drawnAt = player->seconds();
        }
        ASSERT_TRUE(frame) << where(step) << ": no frame";
        report(step, checker().touchShows(*frame, *room, at));
    }

    void play(const Step& step) {
        switch (step.kind) {
        case Step::Kind::Stage: return readSolution(step);
        case Step::Kind::In: {
            ASSERT_TRUE(player->settle(kSettleSeconds)) << where(step) << ": play never came to rest";
            ASSERT_EQ(player->roomName(), step.words[0]) << where(step);
            return;
        }
        case Step::Kind::Tap: {
            lookBeforeTouching(step, step.points[0]);
            return touchTimes(step.points[0], step.times);
        }
        case Step::Kind::TapArea: return tapArea(step);
        case Step::Kind::Drag: {
            lookBeforeTouching(step, step.points.front());
            player->down(step.points.front());
            for (size_t i = 1; i < step.points.size(); ++i) player->move(step.points[i]);
            player->up(step.points.back());
            touchedAt = player->seconds();
            player->run(kAfterTouchSeconds);
            return;
        }
        case Step::Kind::Slide: {
            const Point from = step.points[0], to = step.points[1];
            const int moves = static_cast<int>(std::lround(std::max(std::abs(to.x - from.x), std::abs(to.y - from.y))));
            lookBeforeTouching(step, from);
            player->down(from);
            for (int i = 1; i <= moves; ++i)
                player->move({from.x + (to.x - from.x) * i / moves, from.y + (to.y - from.y) * i / moves});
            player->up(to);
            touchedAt = player->seconds();
            player->run(kAfterTouchSeconds);
            return;
        }
        case Step::Kind::Swipe: return swipe(step);
        case Step::Kind::Use: return use(step);
        case Step::Kind::Combine: return combine(step);
        case Step::Kind::Close: return closePickUp(step);
        case Step::Kind::Wait: return player->run(step.seconds);
        case Step::Kind::Record: {
            const RoomRecord record(store().get(step.words[0]), step.words[0]);
            // Loosely, as the rooms and the hint chain compare: 7 and "7" alike.
            EXPECT_TRUE(record.looseIs(step.words[1], SaveValue(step.words[2])))
                << where(step) << ": the record holds " << json(store().get(step.words[0]));
            return;
        }
        case Step::Kind::Carries:
        case Step::Kind::Lacks: {
            const std::optional<Item> item = itemNamed("item_" + step.words[0]);
            ASSERT_TRUE(item) << where(step) << ": no such item";
            const bool carried = inventory(step).item(*item) != nullptr;
            EXPECT_EQ(carried, step.kind == Step::Kind::Carries) << where(step);
            return;
        }
        case Step::Kind::Resume: {
            // The title, the menu rolling down, Start (it reads Resume over a saved game).
            player->run(11);
            touch({400, 256});
            player->run(9);
            touch({200, 120});
            ASSERT_TRUE(player->settle(kSettleSeconds)) << where(step) << ": play never came to rest";
            // The room fades in from black.
            player->run(GamePlayHandler::RESUME_FADE_SECONDS + 0.2);
            return;
        }
        case Step::Kind::Solve: {
            std::string error;
            const std::optional<std::string> moves = puzzleMoves(step.words[0], store(), error);
            ASSERT_TRUE(moves) << where(step) << ": " << error;
            const auto steps = StepScript::parse(*moves, "solve " + step.words[0], error);
            ASSERT_TRUE(steps) << error;
            // Every move is a step of its own, looked at as any.
            for (const Step& move : steps->steps()) {
                playAndLook(move);
                if (HasFatalFailure()) return;
            }
            return;
        }
        case Step::Kind::Menu: {
            player->run(1);
            EXPECT_EQ(player->play(), nullptr) << where(step) << ": play is still on";
            EXPECT_NE(player->game().mainMenu(), nullptr) << where(step) << ": no main menu";
            return;
        }
        }
    }

    // A step, and the screen it leaves (a puzzle's moves are looked at one by one).
    void playAndLook(const Step& step) {
        play(step);
        if (HasFatalFailure() || !changesTheScreen(step)) return;
        frameFor(step, ++frameIndex);
    }

    // A check of the game's state, or a puzzle (whose moves are looked at one by one), leaves the
    // screen as the step before left it.
    static bool changesTheScreen(const Step& step) {
        switch (step.kind) {
        case Step::Kind::Record:
        case Step::Kind::Carries:
        case Step::Kind::Lacks:
        case Step::Kind::Solve: return false;
        default: return true;
        }
    }

    void touch(Point at) {
        player->tap(at);
        touchedAt = player->seconds();
        player->run(kAfterTouchSeconds);
    }

    // Repeated touches, a moment apart; the last one as any touch.
    void touchTimes(Point at, int times) {
        for (int i = 1; i < times; ++i) {
            player->tap(at);
            player->run(kBetweenTouchesSeconds);
        }
        touch(at);
    }

    Inventory& inventory(const Step& step) {
        GamePlayHandler* play = player->play();
        if (!play || !play->InventoryObj) ADD_FAILURE() << where(step) << ": no inventory";
        return *play->InventoryObj;
    }

    void tapArea(const Step& step) {
        ASSERT_TRUE(player->settle(kSettleSeconds)) << where(step) << ": play never came to rest";
        Room* room = player->room();
        ASSERT_NE(room, nullptr) << where(step);
        if (step.words[0] == "back") {
            ASSERT_TRUE(room->goback && room->goback->stage()) << where(step) << ": the room has no back button";
            return touch(centreOf(*room->goback));
        }
        Point at;
        areaPoint(step, *room, at);
        if (HasFatalFailure()) return;
        touchTimes(at, step.times);
    }

    // Where a touch on the step's touch area (its first word) goes: the area's deepest point.
    void areaPoint(const Step& step, Room& room, Point& at) {
        const std::string& area = step.words[0];
        const std::vector<std::string> reachable = room.touchAreasNow();
        ASSERT_TRUE(std::find(reachable.begin(), reachable.end(), area) != reachable.end())
            << where(step) << ": no touch area '" << area << "' can be reached now; these can:" << listed(reachable);
        std::optional<Point> deepest = deepestPoint(room, area, false);
        ASSERT_TRUE(deepest) << where(step) << ": the area '" << area << "' has no point on the stage";
        if (!reachesRoom(room, *deepest)) {
            // A player touches the part left uncovered; the lead collects such places.
            std::cout << where(step) << ": the deepest point of '" << area << "' (" << deepest->x << ", " << deepest->y
                      << ") lies under the HUD\n";
            deepest = deepestPoint(room, area, true);
            ASSERT_TRUE(deepest) << where(step) << ": the HUD covers all of the area '" << area << "'";
        }
        at = *deepest;
        lookBeforeTouching(step, at);
    }

    // Down at the area's deepest point, four moves along the direction, up at the last.
    void swipe(const Step& step) {
        constexpr double distance = 40;
        constexpr int moves = 4;
        ASSERT_TRUE(player->settle(kSettleSeconds)) << where(step) << ": play never came to rest";
        Room* room = player->room();
        ASSERT_NE(room, nullptr) << where(step);
        Point from;
        areaPoint(step, *room, from);
        if (HasFatalFailure()) return;
        const Point direction = step.points[0];
        Point to = from;
        player->down(from);
        for (int i = 1; i <= moves; ++i) {
            to = {from.x + direction.x * distance * i / moves, from.y + direction.y * distance * i / moves};
            player->move(to);
        }
        player->up(to);
        touchedAt = player->seconds();
        player->run(kAfterTouchSeconds);
    }

    // A carried item of the step's word, shown in the open bar (one set of slots shows at a time:
    // the bar is paged to the item's).
    std::optional<Item> showInBar(const Step& step, const std::string& name) {
        const std::optional<Item> item = itemNamed("item_" + name);
        if (!item) {
            ADD_FAILURE() << where(step) << ": no such item " << name;
            return std::nullopt;
        }
        Inventory& bar = inventory(step);
        if (!bar.item(*item)) {
            ADD_FAILURE() << where(step) << ": " << name << " is not carried";
            return std::nullopt;
        }
        if (!bar.ToggleBar) touch(centreOf(*bar.toggleButton));
        for (int i = 0; i < InventoryBar::SET_COUNT && !shown(*bar.item(*item)); ++i)
            touch(deepestPoint(*bar.inventoryBarObj->hit_RightArrow));
        if (!shown(*bar.item(*item))) {
            ADD_FAILURE() << where(step) << ": " << name << " is in no set of the bar";
            return std::nullopt;
        }
        return item;
    }

    // The bar out of the way again (it covers the bottom of the room), and the close-up.
    void putBarAway(const Step& step) {
        Inventory& bar = inventory(step);
        touch(centreOf(*bar.toggleButton));
        if (bar.DetailLoaded) closePickUp(step);
    }

    // A carried item armed by a touch on it in the bar (none when it cannot be).
    std::optional<Item> armInBar(const Step& step, const std::string& name) {
        const std::optional<Item> item = showInBar(step, name);
        if (!item) return std::nullopt;
        Inventory& bar = inventory(step);
        if (!bar.isArmed(*item)) touch(centreOf(*bar.item(*item)));
        if (!bar.isArmed(*item)) {
            ADD_FAILURE() << where(step) << ": a touch on " << name << " did not arm it";
            return std::nullopt;
        }
        return item;
    }

    void use(const Step& step) {
        if (armInBar(step, step.words[0])) putBarAway(step);
    }

    // The first item armed, the second touched in the bar: the two make one, armed in the second's
    // slot.
    void combine(const Step& step) {
        const std::optional<Item> first = armInBar(step, step.words[0]);
        if (!first) return;
        Inventory& bar = inventory(step);
        const std::optional<Item> second = showInBar(step, step.words[1]);
        if (!second) return;
        touch(centreOf(*bar.item(*second)));
        const std::optional<Item> made = bar.armed();
        EXPECT_TRUE(!bar.item(*first) && !bar.item(*second) && made)
            << where(step) << ": the two did not make one";
        putBarAway(step);
    }

    void closePickUp(const Step& step) {
        Inventory& bar = inventory(step);
        player->run(Inventory::CLOSE_UP_FADE_SECONDS + 0.1);
        // A touch on the armed item's panel closes its close-up; with nothing armed (a tool used up
        // as the item was picked up) the panel is empty, and the close-up's own back button closes it.
        if (bar.DetailLoaded && bar.armed()) touch(deepestPoint(*bar.hit_Detail));
        else if (bar.DetailLoaded && bar.DetailObj && bar.DetailObj->goback) touch(centreOf(*bar.DetailObj->goback));
        EXPECT_FALSE(bar.DetailLoaded) << where(step) << ": the close-up stays open";
        if (bar.ToggleBar) touch(centreOf(*bar.toggleButton));
        EXPECT_FALSE(bar.ToggleBar) << where(step) << ": the bar stays open";
    }

    // The stage the solution chain answers now must be the one named; the hint button's dialogue
    // then shows that stage's solution, as a player reads it.
    void readSolution(const Step& step) {
        ASSERT_TRUE(player->settle(kSettleSeconds)) << where(step) << ": play never came to rest";
        const hints::ChainAnswer answer = hints::walk(hints::solutionChain(), store());
        ASSERT_EQ(answer.stage, step.words[0]) << where(step) << ": the solution chain is at another stage";
        GamePlayHandler* play = player->play();
        ASSERT_TRUE(play && play->HintObj && play->HintObj->HintButton) << where(step) << ": no hint button (hints off?)";
        Hint& hint = *play->HintObj;
        touch(centreOf(*hint.HintButton));
        ASSERT_TRUE(hint.toggled) << where(step) << ": the hint did not open";
        frameFor(step, ++frameIndex);
        touch(deepestPoint(*hint.hit_hintTitle));
        EXPECT_EQ(hint.SolutionText->text(), answer.text) << where(step);
        frameFor(step, ++frameIndex);
        touch({400, 480});
        EXPECT_FALSE(hint.toggled) << where(step) << ": the hint did not close";
    }

    fs::path folder, framesFolder;
    std::unique_ptr<ScreenChecks> checks;
    // The last frame drawn, and the game time it shows.
    std::optional<platform::BitmapData> frame;
    double drawnAt = -1;
    // When the last touch ended (game time).
    double touchedAt = -1;
    std::set<std::string> faults;
    bool firstPart = false;
    // The part after this one; none after the last.
    std::string nextPart;
    StepScript script;
    std::unique_ptr<WalkthroughPlayer> player;
    int frameIndex = 0;
};

// The stage a part starts at: its first `stage` step, which must come before any step that plays
// (only its resumption and checks of where it is may stand before it). Empty, with the reason, when
// it has none.
std::string startingStage(const std::string& part, std::string& error) {
    auto loaded = StepScript::load((partsFolder() / (part + ".steps")).string(), error);
    if (!loaded) return {};
    for (const Step& step : loaded->steps()) {
        switch (step.kind) {
        case Step::Kind::Stage: return step.words[0];
        case Step::Kind::Resume:
        case Step::Kind::In:
        case Step::Kind::Wait:
        case Step::Kind::Record:
        case Step::Kind::Carries:
        case Step::Kind::Lacks: continue;
        default:
            error = part + ".steps:" + std::to_string(step.line) + " '" + step.text +
                    "' plays before the part's first stage";
            return {};
        }
    }
    error = part + ".steps has no stage";
    return {};
}

TEST_P(Walkthrough, Plays) {
    for (const Step& step : script.steps()) {
        playAndLook(step);
        if (HasFatalFailure()) return;
    }
    // What is left to the part after it: a saved game at rest.
    if (player->play()) {
        EXPECT_TRUE(player->settle(kSettleSeconds));
    }
    // Each part ends where the next one starts, so that a part which leaves its last stage unplayed
    // fails itself; the last one ends where the game does: the credits have run and the main menu is up.
    if (!nextPart.empty()) {
        std::string error;
        const std::string next = startingStage(nextPart, error);
        EXPECT_TRUE(error.empty()) << error;
        EXPECT_EQ(hints::walk(hints::solutionChain(), store()).stage, next)
            << GetParam() << " ends at another stage than " << nextPart << " starts at";
    } else {
        const std::vector<std::string>& rooms = player->roomsEntered();
        EXPECT_FALSE(rooms.empty() || rooms.back() != room::OuttroCredits)
            << GetParam() << " ends without the credits; the rooms it showed:" << listed(rooms);
        EXPECT_EQ(player->play(), nullptr) << GetParam() << " ends with play still on";
        EXPECT_NE(player->game().mainMenu(), nullptr) << GetParam() << " ends without the main menu";
    }
    const ScreenChecks::Counts seen = checker().counts();
    std::cout << GetParam() << ": " << script.steps().size() << " steps, " << player->seconds() << " s of game time, "
              << "the solution chain at " << hints::walk(hints::solutionChain(), store()).stage << "; checked "
              << seen.screens << " screens, " << seen.words << " rows of words, " << seen.areas << " touch areas, "
              << seen.boxes << " named boxes, " << seen.touches << " touched places (not shown then: " << seen.hiddenWords
              << " rows, " << seen.hiddenAreas << " areas, " << seen.hiddenBoxes << " boxes)\n";
}

INSTANTIATE_TEST_SUITE_P(Parts, Walkthrough, ::testing::ValuesIn(partNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
