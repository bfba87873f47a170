#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/Image.h"
#include "game/Game.h"
#include "rooms/kit/RoomNames.h"
#include "rooms/powerboxes/ElectricBox.h"
#include "rooms/powerboxes/ElectricBoxSmall.h"
#include "rooms/powerboxes/PowerBoxBoards.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"
#include "support/RoomPlayRig.h"
#include "support/SavedGameWriter.h"

using namespace vantrel;
using vantrel::testing::saveValueFromJson;

namespace {

constexpr Point kBack = {740, 40}, kMenuButton = {747, 460};
constexpr Point kSwitch = {50, 230};

// A point of each small tile: its centre; of each large tile: its centre.
Point smallTile(int tile) {
    const auto& b = circuit::kSmallBoard;
    return {58.0 + 112 * b.column(tile), 83.0 + 112 * b.row(tile)};
}
Point largeTile(int tile) { return {138.0 + 85 * (tile % 7), 63.0 + 85 * (tile / 7)}; }

// The solved arrangements as records, with one tile held back a number of taps.
std::string recordOf(const std::vector<int>& stored) {
    std::string json = "{";
    for (std::size_t tile = 0; tile < stored.size(); ++tile) {
        if (tile) json += ", ";
        json += '"';
        json += ElectricBox::key(int(tile));
        json += "\": \"";
        json += std::to_string(stored[tile]);
        json += '"';
    }
    return json + "}";
}
const std::vector<int> kSmallSolved = {3, 0, 1, 3, 0, 3, 1, 3, 0, 1, 1, 3, 2, 1, 2, 0, 1, 3, 1, 2, 0, 1, 2, 1};
const std::vector<int> kLargeSolved = {3, 3, 0, 3, 0, 3, 0, 3, 3, 2, 1, 3, 2, 0, 3, 3, 0, 0, 2, 0, 1, 2, 1, 3, 0, 0, 3, 3, 2, 1, 2, 0, 2, 1, 1};

struct BoxRig : vantrel::testing::RoomPlayRig {
    BoxRig() : RoomPlayRig({room::ServerRoom}) {}

    SoundManager& effects() const { return *game->SoundFXObj->soundManager; }
    void setRecord(std::string_view room, const std::string& json) { store().set(std::string(room), saveValueFromJson(json)); }
    void quiet() { effects().stopAllSounds(); }
    template <class R>
    std::vector<int> litOf(const R& box) const {
        std::vector<int> lit;
        for (std::size_t tile = 0; tile < box.tiles.size(); ++tile)
            if (box.tiles[tile]->lit) lit.push_back(int(tile));
        return lit;
    }
    template <class R>
    void expectTilesShow(const R& box) const {
        for (const auto& tile : box.tiles)
            EXPECT_TRUE(shows(*tile->SourceImage, std::string(tile->lit ? "on_" : "off_") +
                                                      std::string(circuit::pieceName(tile->type))));
    }
};

} // namespace

// The small box: fresh, the first tap saves its tile alone (no click), the gap between rows and the
// empty corners turn nothing, bad stored values read "0", and the solving tap: the finish light,
// "Solved" saved, touches ignored, 2 s later the pulse and the cross-fade to the server room.
// Re-entry restores tiles and light silently.
TEST_F(BoxRig, TheSmallBoxTurnsSavesAndSolves) {
    resumeIn(room::ElectricBoxSmall);
    auto* box = current<ElectricBoxSmall>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(litOf(*box), (std::vector<int>{20, 21, 22}));
    expectTilesShow(*box);
    EXPECT_EQ(box->tiles[0]->pos, "1");
    EXPECT_EQ(box->finish->alpha(), 0);
    EXPECT_TRUE(record(room::ElectricBoxSmall).isNull());

    quiet();
    tap(smallTile(7));
    EXPECT_TRUE(saveValueFromJson(R"({"grid07_pos": "1"})").deepEquals(record(room::ElectricBoxSmall)));
    EXPECT_EQ(box->tiles[7]->pos, "2");
    EXPECT_TRUE(sfxPlaying("SwitchesFour"));
    EXPECT_FALSE(sfxPlaying("Click"));

    // Between rows 0 and 1 (y 135 to 137), and the empty places at either end of rows 0 and 3.
    for (Point p : {Point{170, 136}, Point{90, 100}, Point{700, 100}, Point{100, 380}, Point{700, 380}}) tap(p);
    EXPECT_TRUE(saveValueFromJson(R"({"grid07_pos": "1"})").deepEquals(record(room::ElectricBoxSmall)));

    // A stored "7" or 2.5 reads "0", an int 2 reads "2"; a tap on the "7" writes "1".
    setRecord(room::ElectricBoxSmall, R"({"grid05_pos": "7", "grid06_pos": 2.5, "grid07_pos": 2})");
    reenter();
    box = current<ElectricBoxSmall>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->stored[5], 0);
    EXPECT_EQ(box->stored[6], 0);
    EXPECT_EQ(box->stored[7], 2);
    EXPECT_EQ(box->tiles[7]->pos, "3");
    tap(smallTile(5));
    EXPECT_EQ(record(room::ElectricBoxSmall).get("grid05_pos"), SaveValue("1"));

    // One tap from solved: 02 at "0" lights all 24 but does not solve.
    std::vector<int> almost = kSmallSolved;
    almost[2] = 0;
    setRecord(room::ElectricBoxSmall, recordOf(almost));
    quiet();
    reenter();
    box = current<ElectricBoxSmall>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(litOf(*box).size(), 24u);
    expectTilesShow(*box);
    for (const char* id : {"SwitchesOne", "SwitchesFour", "PowerUp", "Click"}) EXPECT_FALSE(sfxPlaying(id)) << id;
    EXPECT_FALSE(box->Animating);

    tap(smallTile(2));
    EXPECT_TRUE(box->Animating);
    EXPECT_TRUE(sfxPlaying("PowerUp"));
    EXPECT_FALSE(sfxPlaying("Spark"));
    EXPECT_EQ(box->finish->alpha(), 1);
    EXPECT_EQ(record(room::ElectricBoxSmall).get("Solved"), SaveValue("Yes"));
    EXPECT_EQ(record(room::ElectricBoxSmall).get("grid02_pos"), SaveValue("1"));
    tap(smallTile(0));
    tap(kBack);
    EXPECT_EQ(record(room::ElectricBoxSmall).get("grid00_pos"), SaveValue("3")) << "touches wait";
    run(1.85);
    EXPECT_EQ(currentName(), room::ElectricBoxSmall);
    EXPECT_FALSE(sfxPlaying("PowerPulse"));
    run(0.2);
    EXPECT_TRUE(sfxPlaying("PowerPulse"));
    arrive();
    EXPECT_EQ(currentName(), room::ServerRoom);

    // Re-entry: the solved tiles, lit, silently; the kept replay of a solved box's solve.
    quiet();
    enter(room::ElectricBoxSmall);
    box = current<ElectricBoxSmall>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(litOf(*box).size(), 24u);
    EXPECT_EQ(box->tiles[2]->pos, "2");
    EXPECT_FALSE(sfxPlaying("SwitchesOne"));
    EXPECT_TRUE(box->Animating) << "a box built solved replays its solve";
}

// The large box: four taps on a tile click each time and step the switch sounds' counter 1, 2, 0, 1;
// the switch shows its lever and line on the 1st and 3rd press; the solving tap sparks twice, shows
// the output and saves "Solved"; the menu button a second later leaves play with nothing after.
TEST_F(BoxRig, TheLargeBoxTurnsSwitchesAndSolves) {
    resumeIn(room::ElectricBox);
    auto* box = current<ElectricBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(litOf(*box).empty());
    expectTilesShow(*box);
    EXPECT_EQ(box->switch_on->alpha(), 0);

    const char* switches[] = {"SwitchesFour", "SwitchesOne", "SwitchesFive", "SwitchesOne"};
    const int counters[] = {1, 2, 0, 1};
    const char* stored[] = {"1", "2", "3", "0"};
    for (int press = 0; press < 4; ++press) {
        SCOPED_TRACE(press);
        quiet();
        tap(largeTile(3));
        EXPECT_TRUE(sfxPlaying("Click"));
        EXPECT_TRUE(sfxPlaying(switches[press]));
        EXPECT_EQ(box->RONum, counters[press]);
        EXPECT_EQ(record(room::ElectricBox).get("grid03_pos"), SaveValue(stored[press]));
    }
    EXPECT_TRUE(saveValueFromJson(R"({"grid03_pos": "0"})").deepEquals(record(room::ElectricBox)));
    tap(largeTile(3));
    EXPECT_EQ(litOf(*box), std::vector<int>{3}) << "03 open at the top, its neighbours closed to it";

    const bool shown[] = {true, false, true};
    for (bool on : shown) {
        hideLine();
        quiet();
        tap(kSwitch);
        EXPECT_TRUE(sfxPlaying("ThakOne"));
        EXPECT_EQ(box->switch_on->alpha(), on ? 1 : 0);
        if (on) {
            EXPECT_EQ(line(), "Hmm... nothing happens when I hit the switch...");
        }
    }
    EXPECT_FALSE(record(room::ElectricBox).has("SwitchOn"));

    // Three taps on 31 from "1": dark after the first two (34 lit), solved at the third.
    std::vector<int> almost = kLargeSolved;
    almost[31] = 1;
    setRecord(room::ElectricBox, recordOf(almost));
    reenter();
    box = current<ElectricBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(litOf(*box).size(), 35u);
    EXPECT_EQ(box->switch_on->alpha(), 0) << "the switch is not saved";
    tap(largeTile(31));
    EXPECT_EQ(litOf(*box).size(), 34u);
    tap(largeTile(31));
    EXPECT_FALSE(box->tiles[31]->lit);
    quiet();
    tap(largeTile(31));
    EXPECT_EQ(litOf(*box).size(), 35u);
    EXPECT_TRUE(box->Animating);
    EXPECT_TRUE(sfxPlaying("PowerUp"));
    EXPECT_TRUE(sfxPlaying("Spark"));
    EXPECT_EQ(box->finish->alpha(), 1);
    EXPECT_EQ(record(room::ElectricBox).get("Solved"), SaveValue("Yes"));

    run(1);
    const std::size_t menusBefore = menus.size();
    tap(kMenuButton);
    run(2.5);
    EXPECT_FALSE(sfxPlaying("PowerPulse")) << "nothing of the box runs once play is left";
    EXPECT_EQ(menus.size(), menusBefore + 1);
    EXPECT_EQ(record(room::ElectricBox).get("Solved"), SaveValue("Yes"));
}
