#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "HeadlessGl.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "rooms/kit/Room.h"
#include "rooms/kit/RoomRegistry.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/hint/Hint.h"
#include "screens/hud/Menu.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/Inventory.h"
#include "screens/notebook/NoteBook.h"
#include "support/RoomPlayRig.h"

using namespace vantrel;
using namespace vantrel::platform::testing;

namespace {

// Touch areas that are meant to show nothing of their own, each with its reason (none today: every
// area a touch can reach is drawn). A row reads {"Room", "area", "why a player needs no picture there"}.
struct Invisible {
    std::string_view room, area, why;
};
constexpr std::array<Invisible, 0> kInvisible{};

bool meantInvisible(std::string_view room, std::string_view area) {
    return std::any_of(std::begin(kInvisible), std::end(kInvisible),
                       [&](const Invisible& i) { return i.room == room && i.area == area; });
}

// The game on a headless window with a real GL context and a manual clock: the frames a player sees.
struct RoomFrames : vantrel::testing::RoomPlayRig {
    platform::ManualClock* clock = nullptr;
    std::unique_ptr<platform::SdlHost> window;

    platform::NativeStage& openHost() override {
        auto manual = std::make_unique<platform::ManualClock>();
        clock = manual.get();
        window = std::make_unique<platform::SdlHost>(headlessOptions(800, 512), std::move(manual));
        Engine::setHandleLostContext(true);
        if (!window->hasGl()) [this] { GTEST_SKIP() << window->glError(); }();
        return window->platform().stage();
    }
    void giveContext() override {
        for (int i = 0; i < 10 && !Engine::context(); ++i) advanceHost(16);
        ASSERT_NE(Engine::context(), nullptr) << "no GL context";
    }
    void advanceHost(double ms) override {
        clock->advance(ms);
        window->runFrame();
    }
    void closeHost() override {
        window.reset();
        Engine::setHandleLostContext(false);
    }

    // The HUD pieces over the room, shown or hidden.
    void showHud(bool shown) {
        for (DisplayObject* piece : std::initializer_list<DisplayObject*>{
                 play->InventoryObj.get(), play->ReadOutObj.get(), play->MenuButtonObj.get(),
                 play->NoteBookObj.get(), play->HintObj.get()})
            if (piece) piece->setVisible(shown);
    }
    // The room as it is drawn now, without the HUD.
    std::optional<platform::BitmapData> roomFrame() {
        showHud(false);
        advanceHost(16);
        std::optional<platform::BitmapData> frame = window->lastFrame();
        showHud(true);
        return frame;
    }
};

int distance(uint32_t a, uint32_t b) {
    auto channel = [](uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
    int d = 0;
    for (int shift : {0, 8, 16}) d += std::abs(channel(a, shift) - channel(b, shift));
    return d;
}

// The colour most of the frame shows: the room's plain field.
uint32_t plainField(const platform::BitmapData& frame) {
    std::map<uint32_t, int> counts;
    for (int y = 0; y < frame.height(); y += 3)
        for (int x = 0; x < frame.width(); x += 3) ++counts[frame.getPixel32(x, y) & 0xFFFFFF];
    return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

struct Middle {
    int x = 0, y = 0, depth = 0;                          // depth: how far inside the area it lies
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1; // the area's bounds
};

// The point of the area farthest from its edges (on a 2-point grid over its bounds on the stage).
std::optional<Middle> middleOf(const Room& room, const std::string& area, const Rectangle& bounds) {
    constexpr int step = 2;
    const int left = std::max(0, static_cast<int>(bounds.left())), top = std::max(0, static_cast<int>(bounds.top()));
    const int right = std::min(800, static_cast<int>(bounds.right()) + 1);
    const int bottom = std::min(512, static_cast<int>(bounds.bottom()) + 1);
    const int cols = (right - left) / step + 2, rows = (bottom - top) / step + 2;
    if (cols < 3 || rows < 3) return std::nullopt;
    // Chamfer distance to the nearest point outside (the grid's rim counts as outside).
    std::vector<int> depth(static_cast<size_t>(cols) * rows, 0);
    auto at = [&](int c, int r) -> int& { return depth[static_cast<size_t>(r) * cols + c]; };
    for (int r = 1; r < rows - 1; ++r)
        for (int c = 1; c < cols - 1; ++c)
            at(c, r) = room.hotspots().hit(area, left + (c - 1) * step, top + (r - 1) * step) ? 1 << 20 : 0;
    for (int r = 1; r < rows - 1; ++r)
        for (int c = 1; c < cols - 1; ++c)
            if (at(c, r)) at(c, r) = std::min({at(c, r), at(c - 1, r) + 1, at(c, r - 1) + 1, at(c - 1, r - 1) + 1, at(c + 1, r - 1) + 1});
    std::optional<Middle> best;
    Middle inside;
    for (int r = rows - 2; r >= 1; --r)
        for (int c = cols - 2; c >= 1; --c) {
            if (!at(c, r)) continue;
            at(c, r) = std::min({at(c, r), at(c + 1, r) + 1, at(c, r + 1) + 1, at(c + 1, r + 1) + 1, at(c - 1, r + 1) + 1});
            const int x = left + (c - 1) * step, y = top + (r - 1) * step;
            inside.left = std::min(inside.left, x), inside.right = std::max(inside.right, x);
            inside.top = std::min(inside.top, y), inside.bottom = std::max(inside.bottom, y);
            if (!best || at(c, r) * step > best->depth) best = Middle{x, y, at(c, r) * step};
        }
    if (best) {
        best->left = inside.left, best->top = inside.top, best->right = inside.right, best->bottom = inside.bottom;
    }
    return best;
}

// What the frame shows around an area's middle: how many of the points there differ from the field.
struct Look {
    int points = 0, unlike = 0;
    bool showsSomething() const { return unlike >= std::max(3, points / 20); }
};
Look lookAt(const platform::BitmapData& frame, const Room& room, const std::string& area, const Middle& m,
            uint32_t field) {
    const int reach = std::clamp(m.depth, 2, 12);
    Look look;
    for (int y = m.y - reach; y <= m.y + reach; ++y)
        for (int x = m.x - reach; x <= m.x + reach; ++x) {
            if (x < 0 || y < 0 || x >= frame.width() || y >= frame.height() || !room.hotspots().hit(area, x, y))
                continue;
            ++look.points;
            look.unlike += distance(frame.getPixel32(x, y), field) > 48;
        }
    return look;
}

} // namespace

// Every room of the building, opened from a saved game and drawn without the HUD: at the middle of
// each area a touch can reach, the stand-in shows more than the room's plain field (a name, a
// drawing, a picture), so that a player can see where to tap. The few areas meant to show nothing
// are listed above with their reasons. VANTREL_ROOMS (names separated by commas) checks only those
// rooms, while their stand-ins are being drawn.
TEST_F(RoomFrames, EveryTouchAreaShowsWhatItIs) {
    std::vector<std::string_view> names = RoomRegistry::building().names();
    if (const char* only = std::getenv("VANTREL_ROOMS"); only && *only) {
        std::vector<std::string> wanted;
        std::istringstream list(only);
        for (std::string name; std::getline(list, name, ',');) wanted.push_back(name);
        std::erase_if(names, [&](std::string_view n) { return std::find(wanted.begin(), wanted.end(), n) == wanted.end(); });
    }
    ASSERT_FALSE(names.empty());
    std::set<std::string> listed;
    const std::vector<std::string_view> all = RoomRegistry::building().names();
    const auto first = std::find_if(all.begin(), all.end(), [](std::string_view n) { return RoomRegistry::building().canResume(n); });
    ASSERT_NE(first, all.end());
    resumeIn(*first);
    ASSERT_FALSE(HasFatalFailure());
    std::ostringstream blank;
    int rooms = 0, areas = 0, faults = 0;
    for (std::string_view name : names) {
        enter(name);
        arrive();
        Room* room = current();
        if (!room || room->roomName() != name) continue; // a cinematic walked on by itself
        const std::optional<platform::BitmapData> frame = roomFrame();
        ASSERT_TRUE(frame) << name << ": no frame";
        ++rooms;
        const uint32_t field = plainField(*frame);
        const Stage* stage = room->stage();
        for (const std::string& area : room->touchAreasNow()) {
            const std::shared_ptr<Shape> shape = room->hotspots().shape(area);
            if (!shape || !stage || !shape->stage()) continue; // tested off the tree: shown by its overlay
            const std::optional<Middle> middle = middleOf(*room, area, shape->getBounds(stage));
            if (!middle) continue; // off the stage
            ++areas;
            const Look look = lookAt(*frame, *room, area, *middle, field);
            if (meantInvisible(name, area)) {
                listed.insert(std::string(name) + "/" + area);
                continue;
            }
            if (look.showsSomething()) continue;
            ++faults;
            blank << "\n  " << name << " \"" << area << "\" middle (" << middle->x << ", " << middle->y << "), bounds ("
                  << middle->left << ", " << middle->top << ") to (" << middle->right << ", " << middle->bottom << ")";
        }
    }
    EXPECT_EQ(faults, 0) << faults << " of " << areas << " touch areas in " << rooms
                         << " rooms show only the room's plain field:" << blank.str();
    for (const Invisible& i : kInvisible) {
        if (std::find(names.begin(), names.end(), i.room) == names.end()) continue;
        EXPECT_TRUE(listed.count(std::string(i.room) + "/" + std::string(i.area)))
            << i.room << " \"" << i.area << "\" is listed as meant to be invisible but is not a touch area now";
    }
}
