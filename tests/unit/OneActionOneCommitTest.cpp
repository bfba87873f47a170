#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/MovieClip.h"
#include "game/Game.h"
#include "rooms/kit/ClipFrames.h"
#include "rooms/kit/RoomNames.h"
#include "rooms/kit/RoomOf.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"
#include "services/save/CommitScope.h"
#include "services/save/Save.h"
#include "services/save/SaveDatabase.h"
#include "services/save/SaveJson.h"
#include "support/ExteriorRig.h"
#include "support/SavedGameWriter.h"

using namespace vantrel;
using vantrel::testing::saveValueFromJson;

namespace {

// Every text the database commits while it lives, by store.
struct Commits {
    explicit Commits(Save& save) : database(save.database()) {
        database.setCommitListener([this](const std::string& store, const std::string& text) {
            std::string error;
            const std::optional<SaveValue> value = SaveJson::decode(text, error);
            ASSERT_TRUE(value.has_value()) << error;
            (store == Save::GAME_STORE ? game : other).push_back(*value);
        });
    }
    ~Commits() { database.setCommitListener({}); }

    SaveDatabase& database;
    std::vector<SaveValue> game;
    std::vector<SaveValue> other;
};

// Whether a game store's inventory list holds a record of the item.
bool carries(const SaveValue& game, std::string_view item) {
    const SaveValue list = game.get("Inventory");
    for (size_t i = 0; i < list.size(); ++i)
        if (list.at(i).at(0) == SaveValue(std::string(item))) return true;
    return false;
}

// The two things one action changes together, as a committed game store holds them.
using Facts = std::function<std::pair<bool, bool>(const SaveValue& game)>;

// Each commit of the action holds both things as they were before it or both as they are after it,
// and the last one holds them after it.
void expectWhole(const std::vector<SaveValue>& commits, const Facts& facts, std::pair<bool, bool> before,
                 std::pair<bool, bool> after) {
    ASSERT_FALSE(commits.empty()) << "the action reached the disk";
    for (size_t i = 0; i < commits.size(); ++i) {
        const std::pair<bool, bool> held = facts(commits[i]);
        EXPECT_TRUE(held == before || held == after)
            << "commit " << i << " of " << commits.size() << " holds " << held.first << ", " << held.second;
    }
    EXPECT_EQ(facts(commits.back()), after);
}

// Play in the exterior, following what one tap commits.
struct CommitRig : vantrel::testing::ExteriorRig {
    // Resumes in the room on the records, with the item carried and armed when one is given, taps
    // the point and checks every commit the tap makes (see expectWhole).
    void expectOneWholeCommit(std::string_view room, const std::string& records, std::optional<Item> armed, Point at,
                              const Facts& facts, std::pair<bool, bool> before, std::pair<bool, bool> after) {
        if (armed) carry({*armed});
        resumeIn(room, records);
        if (armed) arm(*armed);
        Commits commits(*game->SavedGame);
        tap(at);
        expectWhole(commits.game, facts, before, after);
    }
};

// A room whose tap starts two steps of its animation, each using an item up and recording it: a
// delayed call after 1 s and the action of its clip's frame 3.
constexpr RoomFile kTickerFiles[] = {
    {"testRoomA_01", "TestRoomA/testRoomA_bg.jpg"},
    {"testRoomA_02", "TestRoomA/TestRoomA_Sprite_01.png"},
    {"testRoomA_03", "TestRoomA/TestRoomA_Sprite_01.xml"},
};
constexpr Point kAnywhere[] = {{0, 0}, {800, 0}, {800, 512}, {0, 512}};

class Ticker final : public RoomOf<Ticker> {
public:
    static constexpr std::string_view NAME = "Ticker";
    static const Tap kTaps[];
    Ticker(std::shared_ptr<AssetManager> assets, Services& services);

private:
    void build() override {
        background("testRoomA_bg");
        spin = clip("spin_", 12, 0, 0);
    }
    void start() {
        later(1, [this] { useUp(Item::Metal, "Later"); });
        playToFrame(*spin, 3, [this] { useUp(Item::Chisel, "Frame"); });
    }
    void useUp(Item item, const std::string& key) {
        switcher().InventoryObj->removeItemFromInventory(item);
        write(key, "Yes");
    }
    std::shared_ptr<MovieClip> spin;
};
const Ticker::Tap Ticker::kTaps[] = {spot("anywhere", kAnywhere, &Ticker::start)};
Ticker::Ticker(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(RoomSpec{NAME, kTickerFiles}, kTaps, std::move(assets), services) {}

} // namespace

// While a scope is open the writers change the stores at once but commit nothing; the outermost
// scope's end commits each store written, once (an inner scope commits nothing of its own). Without
// a scope every writer commits at once; a store cleared inside a scope is not written back.
TEST(CommitScope, HoldsTheWritesOfNestedScopesForOneCommitPerStore) {
    Save save("");
    Commits commits(save);
    SaveValue record = SaveValue::map();
    record.set("Door", "Open");
    {
        CommitScope outer(save);
        save.SaveRoomData("Hall", record);
        {
            CommitScope inner(save);
            save.SaveInventoryData(SaveValue::list({SaveValue::list({"item_Stick", "inven_stick_sm", 0.0, 1})}));
            save.SaveMusicVol(0.5);
        }
        EXPECT_TRUE(commits.game.empty());
        EXPECT_TRUE(commits.other.empty());
        EXPECT_EQ(save.getRoomData("Hall").get("Door"), SaveValue("Open")) << "in the store at once";
    }
    ASSERT_EQ(commits.game.size(), 1u);
    EXPECT_EQ(commits.game[0].get("Hall").get("Door"), SaveValue("Open"));
    EXPECT_TRUE(carries(commits.game[0], "item_Stick"));
    ASSERT_EQ(commits.other.size(), 1u);
    EXPECT_EQ(commits.other[0].get("MusicVol"), SaveValue(0.5));

    save.SaveRoomData("Yard", record);
    EXPECT_EQ(commits.game.size(), 2u);

    {
        CommitScope scope(save);
        save.SaveRoomData("Cellar", record);
        save.ClearSavedGame();
    }
    EXPECT_EQ(commits.game.size(), 2u);
    EXPECT_FALSE(save.SavedGameObj.data().has("Cellar"));
}

// The key card on the street's doors: the card used up and the doors unlocked land together.
TEST_F(CommitRig, TheKeyCardLeavesTheDoorsUnlockedWithTheCardGoneInOneCommit) {
    expectOneWholeCommit(
        room::Exterior, "{}", Item::KeyCard, {450, 300},
        [](const SaveValue& g) {
            return std::pair{carries(g, "item_KeyCard"), g.get("Exterior").get("DoorUnlocked") == SaveValue("Yes")};
        },
        {true, false}, {false, true});
}

// The chisel on the sculpture: the rock carried and the sculpture's record saying so land together,
// with the chisel used up in the same commit.
TEST_F(CommitRig, TheRockIsCarriedAndRecordedInOneCommit) {
    expectOneWholeCommit(
        room::ExteriorCube, R"({"ExteriorCarRear": {"ChiselUsed": "Yes"}})", Item::Chisel, {500, 200},
        [](const SaveValue& g) {
            return std::pair{carries(g, "item_RedRock") && !carries(g, "item_Chisel"),
                             g.get("ExteriorCube").get("RedRock") == SaveValue("PickedUp")};
        },
        {false, false}, {true, true});
}

// `takeItem` (the drain's key card): carried and recorded as picked up in one commit.
TEST_F(CommitRig, TakingAnItemCarriesAndRecordsItInOneCommit) {
    expectOneWholeCommit(
        room::ExteriorGrate, R"({"ExteriorGrate": {"Grate": "Open"}})", std::nullopt, {380, 270},
        [](const SaveValue& g) {
            return std::pair{carries(g, "item_KeyCard"), g.get("ExteriorGrate").get("Keys") == SaveValue("PickedUp")};
        },
        {false, false}, {true, true});
}

// The steps of a room's animation (a delayed call, a clip's frame action) commit what each of them
// changes at once: the item used up and the record saying so land together.
TEST_F(CommitRig, EachStepOfARoomsAnimationCommitsWhole) {
    rooms.add(Ticker::NAME, RoomRegistry::factory<Ticker>(), false);
    carry({Item::Metal, Item::Chisel});
    resumeIn(Ticker::NAME);
    tap(400, 256);
    Commits commits(*game->SavedGame);
    run(1.5);
    const auto usedUp = [](const char* item, const char* key) -> Facts {
        return [item, key](const SaveValue& g) {
            return std::pair{!carries(g, item), g.get(std::string(Ticker::NAME)).get(key) == SaveValue("Yes")};
        };
    };
    expectWhole(commits.game, usedUp("item_Metal", "Later"), {false, false}, {true, true});
    expectWhole(commits.game, usedUp("item_Chisel", "Frame"), {false, false}, {true, true});
    EXPECT_EQ(commits.game.size(), 2u);
}
