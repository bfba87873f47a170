#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "FramesRig.h"
#include "engine/display/Quad.h"
#include "rooms/kit/Room.h"
#include "rooms/kit/RoomRegistry.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/hint/Hint.h"
#include "screens/hud/Menu.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/Inventory.h"
#include "screens/notebook/NoteBook.h"
#include "services/save/Save.h"
#include "support/EachRow.h"
#include "support/Listed.h"

using namespace vantrel;
using namespace vantrel::testing;

namespace {

// Rooms whose first state cannot be drawn, each with its reason. A row reads {"Room", "why its first
// state shows nothing to check"}. (The walkthrough reads the opening's screens as they come.)
struct Unchecked {
    std::string_view room, why;
};
constexpr std::array<Unchecked, 1> kUnchecked{{
    {"IntroSequence", "the opening starts in the dark, before the telephone rings"},
}};

const Unchecked* unchecked(std::string_view room) {
    const auto it = std::find_if(kUnchecked.begin(), kUnchecked.end(), [&](const Unchecked& u) { return u.room == room; });
    return it == kUnchecked.end() ? nullptr : &*it;
}

// The registry's rooms (only those VANTREL_ROOMS names, comma-separated, when it is set, while their
// stand-ins are being drawn), and the part of them one test takes.
constexpr int kSlices = 6;
std::vector<std::string_view> registryRooms() {
    std::vector<std::string_view> names = RoomRegistry::building().names();
    if (const char* only = std::getenv("VANTREL_ROOMS"); only && *only) {
        std::vector<std::string> wanted;
        std::istringstream list(only);
        for (std::string name; std::getline(list, name, ',');) wanted.push_back(name);
        std::erase_if(names, [&](std::string_view n) { return std::find(wanted.begin(), wanted.end(), n) == wanted.end(); });
    }
    return names;
}
std::vector<std::string_view> slice(const std::vector<std::string_view>& names, int part) {
    const size_t from = names.size() * static_cast<size_t>(part) / kSlices, to = names.size() * static_cast<size_t>(part + 1) / kSlices;
    return {names.begin() + static_cast<long>(from), names.begin() + static_cast<long>(to)};
}

// A fault planted in the walk over the rooms, to see that the count catches a room left out.
struct Plant {
    std::function<bool(std::string_view)> skip; // rooms the walk leaves out
};

// What the walk over a list of rooms found: every room is checked or listed with its reason.
struct Tally {
    std::vector<std::string> faults;
    std::vector<std::string> checked, listed, missed;
    std::vector<std::string> caught; // rooms that walked on by themselves, caught as they were built
};

struct RoomFrames : FramesRig, ::testing::WithParamInterface<int> {
    // Opens play in the first room that can be resumed, then each room in turn, from a saved game
    // with no records (its first state), and checks its screen.
    Tally walk(std::span<const std::string_view> names, const Plant& plant = {}) {
        Tally tally;
        const std::vector<std::string_view> all = RoomRegistry::building().names();
        const auto first = std::find_if(all.begin(), all.end(), [](std::string_view n) { return RoomRegistry::building().canResume(n); });
        EXPECT_NE(first, all.end());
        if (first == all.end()) return tally;
        // Hints on, so that the hint button is over every room as it is in play with hints.
        if (!current()) {
            game->SavedGame->SaveHintsToggle(true);
            resumeIn(*first);
        }
        if (HasFatalFailure()) return tally;
        // The HUD's pieces as play shows them, bottom to top.
        std::vector<std::shared_ptr<DisplayObject>> hud;
        const std::vector<const DisplayObject*> pieces{play->InventoryObj.get(), play->ReadOutObj.get(), play->NoteBookObj.get(),
                                                       play->HintObj.get(), play->MenuButtonObj.get()};
        for (const auto& child : play->children())
            if (std::find(pieces.begin(), pieces.end(), child.get()) != pieces.end()) hud.push_back(child);
        for (std::string_view name : names) {
            if (const Unchecked* u = unchecked(name)) {
                tally.listed.push_back(std::string(name) + ": " + std::string(u->why));
                continue;
            }
            if (plant.skip && plant.skip(name)) continue;
            // Each room as a player first meets it: no room's record (a room before may have written
            // its own, or another's), the inventory bar closed (a room before may have opened it)
            SaveValue saved = store();
            for (std::string_view room : all) saved.remove(std::string(room));
            if (inventory().ToggleBar) inventory().toggleInvetory();
            // and the whole HUD over it (the ending takes it out).
            if (std::any_of(hud.begin(), hud.end(), [&](const auto& piece) { return piece->parent() != play.get(); }))
                for (const auto& piece : hud) {
                    if (piece->parent() == play.get()) play->removeChild(piece);
                    play->addChild(piece);
                }
            enter(name);
            arrive();
            if (HasFatalFailure()) return tally;
            if (currentName() != name) {
                // A cinematic that walks on by itself: caught again as soon as it is built.
                buildNow(name);
                if (currentName() != name) continue;
                tally.caught.push_back(std::string(name));
            }
            const ScreenChecks::Counts before = checks->counts();
            for (std::string& fault : checkNow()) tally.faults.push_back(std::move(fault));
            // A room whose words are all hidden is not seen at all: something lies over the whole screen.
            const ScreenChecks::Counts after = checks->counts();
            if (after.words == before.words && after.hiddenWords > before.hiddenWords)
                tally.faults.push_back(std::string(name) + ": none of its " + std::to_string(after.hiddenWords - before.hiddenWords) +
                                       " rows of words shows: something lies over the whole screen");
            tally.checked.push_back(std::string(name));
        }
        for (std::string_view name : names) {
            const std::string n(name);
            if (std::find(tally.checked.begin(), tally.checked.end(), n) == tally.checked.end() && !unchecked(name))
                tally.missed.push_back(n);
        }
        return tally;
    }
};

} // namespace

// Every room of the building, opened from a saved game with no records and drawn as a player sees it,
// HUD and all (the hint button too), reads right (see ScreenChecks): its words stay visible, each touch area it can answer
// shows its thing, and each named box it draws lies inside the area it names. Every room of the
// registry is checked, or listed above with its reason; the registry is checked in six parts, one
// ctest test each.
TEST_P(RoomFrames, EveryRoomShowsWhatItIs) {
    const std::vector<std::string_view> names = slice(registryRooms(), GetParam());
    if (names.empty()) GTEST_SKIP() << "no room of VANTREL_ROOMS in this part of the registry";
    const Tally tally = walk(names);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(tally.checked.size() + tally.listed.size(), names.size())
        << "rooms neither checked nor listed with a reason:" << listed(tally.missed);
    const ScreenChecks::Counts counts = checks->counts();
    EXPECT_TRUE(tally.faults.empty()) << tally.faults.size() << " faults in " << tally.checked.size() << " rooms (" << counts.words
                                      << " rows of words, " << counts.areas << " touch areas, " << counts.boxes
                                      << " named boxes):" << listed(tally.faults);
    std::cout << "[ RoomFrames ] part " << GetParam() + 1 << " of " << kSlices << ": " << tally.checked.size() << " of " << names.size()
              << " rooms checked (" << tally.caught.size() << " caught as they were built, walking on by themselves:"
              << listed(tally.caught, " ") << "), " << tally.listed.size() << " listed as not checked" << listed(tally.listed)
              << "; " << counts.words << " rows of words, " << counts.areas << " touch areas, " << counts.boxes
              << " named boxes checked; not shown then, so not checked: " << counts.hiddenWords << " rows of words, "
              << counts.hiddenAreas << " touch areas, " << counts.hiddenBoxes << " named boxes\n";
}

INSTANTIATE_TEST_SUITE_P(Part, RoomFrames, ::testing::Range(0, kSlices));

// The count of the rooms catches a room left out of the walk: the rooms that can be resumed, or the
// cinematics, skipped.
TEST_F(RoomFrames, ARoomLeftOutIsCounted) {
    const std::vector<std::string_view> all = RoomRegistry::building().names();
    std::vector<std::string_view> some;
    for (std::string_view n : all)
        if (RoomRegistry::building().canResume(n) && some.size() < 2) some.push_back(n);
    for (std::string_view n : all)
        if (RoomRegistry::isCinematic(n) && !unchecked(n) && some.size() < 3) some.push_back(n);
    ASSERT_EQ(some.size(), 3u);
    struct Case {
        const char* name;
        Plant plant;
        std::vector<std::string> missed;
    };
    const Case cases[] = {
        {"nothing left out", {}, {}},
        {"the rooms that can be resumed skipped", {[](std::string_view n) { return RoomRegistry::building().canResume(n); }},
         {std::string(some[0]), std::string(some[1])}},
        {"the cinematics skipped", {[](std::string_view n) { return RoomRegistry::isCinematic(n); }}, {std::string(some[2])}},
    };
    eachRow(cases, [&](const Case& c) {
        SCOPED_TRACE(c.name);
        const Tally tally = walk(some, c.plant);
        EXPECT_EQ(tally.missed, c.missed) << listed(tally.missed);
    });
}

// The text pages players read over a room: each page's words lie on a page of their own. Each page,
// open as its room's record keeps it open, adds no fault to its room's screen.
struct TextPages : FramesRig {};

TEST_F(TextPages, EachPageLiesOnAPageOfItsOwn) {
    struct Case {
        const char* name;
        const char* room;
        const char* open; // the room's record with the page open
    };
    const Case cases[] = {
        {"the lab's printout", "Lab", R"({"Letter": "open"})"},
        {"the spores' print-out", "GreenHouseTable", R"({"Book": "open"})"},
        {"the DNA book", "DeepLabDesk", R"({"Book": "open"})"},
        {"the chemistry book", "DeepLab", R"({"Book": "open"})"},
        {"the rocketry desk's book", "RocketRoomDesk", R"({"Book": "open"})"},
    };
    resumeIn(cases[0].room);
    ASSERT_FALSE(HasFatalFailure());
    eachRow(cases, [&](const Case& c) {
        SCOPED_TRACE(c.name);
        auto screenOf = [&](const char* record) {
            setRecord(c.room, record);
            enter(c.room);
            arrive();
            EXPECT_EQ(currentName(), c.room);
            return checkNow();
        };
        const std::vector<std::string> without = screenOf("{}");
        std::vector<std::string> with = screenOf(c.open);
        std::erase_if(with, [&](const std::string& f) { return std::find(without.begin(), without.end(), f) != without.end(); });
        EXPECT_TRUE(with.empty()) << with.size() << " faults the page adds:" << listed(with);
    });
}
