#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ShownWords.h"
#include "engine/display/MovieClip.h"
#include "engine/text/TextField.h"
#include "engine/textures/TextureAtlas.h"
#include "engine/utils/AssetManager.h"
#include "game/Game.h"
#include "rooms/elevator/Elevator.h"
#include "rooms/elevator/ThirdFloorHall.h"
#include "rooms/kit/RoomNames.h"
#include "rooms/lobby/Lobby.h"
#include "rooms/play/GamePlayHandler.h"
#include "rooms/secondfloor/SecondFloorHall.h"
#include "rooms/spiderrobot/OfficeCircuit.h"
#include "screens/hint/Hint.h"
#include "screens/inventory/Inventory.h"
#include "support/EachRow.h"
#include "support/RoomPlayRig.h"
#include "support/SavedGameWriter.h"

using namespace vantrel;
using namespace vantrel::testing;

// What a player sees in each state: the pictures a room shows and the stand-ins' words on them, as
// the generator drew them, read off the real screens.
namespace {

struct StateLooks : RoomPlayRig {
    std::vector<ShownPicture> shown() const { return shownPictures(*game, *current()); }
    static bool has(const std::vector<ShownPicture>& pictures, std::string_view name) {
        for (const auto& p : pictures)
            if (p.name == name) return true;
        return false;
    }
};

// The rooms whose records the rows below set; each row starts from none of them.
constexpr std::string_view kRecords[] = {room::LabDoor,          room::ContainmentControl,   room::ContainmentHatch,
                                         room::GeneticsRoomElectron, room::GeneticsRoomMicroscope};

constexpr Point kPalm = {400, 230};

} // namespace

// Each state of the storage door, the hatch and the test tube, with the pictures and words shown
// for it and those that would say another state.
TEST_F(StateLooks, EachStateShowsItsOwnPicturesAndWords) {
    struct Row {
        const char* name;
        std::string_view room;
        const char* records; // a JSON object of records by room
        std::function<void(StateLooks&)> then;
        std::vector<const char*> pictures, notPictures, words, notWords;
    };
    const auto palm = [](StateLooks& rig) {
        ASSERT_TRUE(rig.inventory().AddItemToInventory(Item::Hand));
        rig.putAway();
        rig.arm(Item::Hand);
        rig.hideLine();
        rig.tap(kPalm);
        rig.run(2.1);
    };
    const Row rows[] = {
        {"the storage door barred", room::LabDoor, "{}", {}, {"door_closed"}, {"burn"}, {"locking bar"}, {"bar burnt through"}},
        {"the storage door's bar burnt through", room::LabDoor, R"({"LabDoor": {"Melted": "Yes"}})", {},
         {"door_closed", "burn"}, {}, {"bar burnt through"}, {}},
        {"the storage door open", room::LabDoor, R"({"LabDoor": {"Melted": "Yes", "Door": "Open"}})", {}, {},
         {"door_closed", "burn"}, {"doorway to the deep"}, {"locking bar", "bar burnt through"}},
        {"the hatch secure", room::ContainmentHatch, "{}", {}, {"hatch_green", "screen_green_lock"}, {}, {"hatch, shut", "GREEN"},
         {"ORANGE", "RED"}},
        {"the hatch awaiting a palm", room::ContainmentHatch, R"({"ContainmentControl": {"Solved": "Yes"}})", {},
         {"hatch_orange", "light_orange"}, {}, {"hatch, shut", "orange light"}, {"GREEN", "RED"}},
        {"the hatch just unlocked by the palm", room::ContainmentHatch, R"({"ContainmentControl": {"Solved": "Yes"}})",
         palm, {"hatch_orange", "light_red", "screen_red_unlock"}, {}, {"hatch, shut", "red light", "RED"},
         {"ORANGE", "GREEN"}},
        {"the hatch unlocked", room::ContainmentHatch,
         R"({"ContainmentControl": {"Solved": "Yes"}, "ContainmentHatch": {"Hand": "Attached"}})", {},
         {"hatch_red", "light_red"}, {}, {"hatch, shut", "RED"}, {"ORANGE", "GREEN"}},
        {"the test tube empty in the machine", room::GeneticsRoomElectron, "{}", {}, {"test_tube_empty"},
         {"test_tube_full"}, {"empty"}, {}},
        {"the test tube full in the machine", room::GeneticsRoomElectron,
         R"({"GeneticsRoomElectron": {"TestTubeFilled": "Yes"}})", {}, {"test_tube_full"}, {"test_tube_empty"}, {"full"}, {}},
        {"the test tube just filled", room::GeneticsRoomElectron,
         R"({"GeneticsRoomMicroscope": {"Solved": "yes"}, "GeneticsRoomElectron": {"DNAAttached": "Yes",
             "HoseAttached": "Yes", "WheelTurned": "Yes"}})",
         [](StateLooks& rig) { rig.run(4.5); }, {"test_tube_full"}, {"test_tube_empty"}, {"full"}, {}},
        {"the test tube full, from the genetics lab", room::GeneticsRoom,
         R"({"GeneticsRoomElectron": {"TestTubeFilled": "Yes", "DNAAttached": "Yes", "HoseAttached": "Yes",
             "WheelTurned": "Yes"}})",
         {}, {"micro_test_tube_full", "micro_dna_empty", "micro_hose_on"}, {"micro_test_tube_empty"}, {}, {"empty"}},
    };
    resumeIn(room::LabDoor);
    eachRow(rows, [&](const Row& row) {
        SCOPED_TRACE(row.name);
        for (std::string_view room : kRecords) store().remove(std::string(room));
        const SaveValue records = saveValueFromJson(row.records);
        for (const auto& [key, value] : records.entries()) store().set(key, value);
        enter(row.room);
        untilBuilt();
        if (row.then) row.then(*this);
        ASSERT_EQ(currentName(), row.room);
        const std::vector<ShownPicture> pictures = shown();
        const std::string seen = shownWords(pictures);
        for (const char* name : row.pictures) EXPECT_TRUE(has(pictures, name)) << name << " is not shown; shown:\n" << seen;
        for (const char* name : row.notPictures) EXPECT_FALSE(has(pictures, name)) << name << " is shown";
        for (const char* words : row.words) EXPECT_TRUE(showsWords(pictures, words)) << "\"" << words << "\" is not shown; shown:\n" << seen;
        for (const char* words : row.notWords) EXPECT_FALSE(showsWords(pictures, words)) << "\"" << words << "\" is shown:\n" << seen;
    });
}

// The elevator's doors, in the car and in the three halls: the frames a clip shows in the order it
// plays them, opening and closing, each read as a state of the doors (shut, nearly shut, half open,
// open), so that the closing clip, which plays the opening frames backwards, reads right too.
TEST_F(StateLooks, TheElevatorDoorsReadRightOpeningAndClosing) {
    struct Row {
        std::string_view room;
        std::function<std::pair<MovieClip*, MovieClip*>(Room&)> clips; // opening, closing
        std::vector<std::string> opening;                              // each frame's words, in play order
    };
    const auto hall = [](ElevatorDoors& doors) {
        return std::pair<MovieClip*, MovieClip*>{doors.elevator_mc.get(), doors.elevator_close_mc.get()};
    };
    const Row rows[] = {
        {room::Elevator,
         [](Room& r) {
             auto& car = dynamic_cast<Elevator&>(r);
             return std::pair<MovieClip*, MovieClip*>{car.doorsOpen_mc.get(), car.doorsClose_mc.get()};
         },
         {"doors shut", "doors nearly shut", "doors half open", "doors open"}},
        {room::Lobby, [&](Room& r) { return hall(dynamic_cast<Lobby&>(r).elevator); },
         {"elevator doors", "doors nearly shut", "doors half open", ""}},
        {room::SecondFloorHall, [&](Room& r) { return hall(dynamic_cast<SecondFloorHall&>(r).elevator); },
         {"elevator doors", "elevator doors", "elevator doors", "elevator doors"}},
        {room::ThirdFloorHall, [&](Room& r) { return hall(dynamic_cast<ThirdFloorHall&>(r).elevator); },
         {"elevator doors shut", "elevator doors nearly shut", "half open", "open"}},
    };
    const auto framesOf = [&](const MovieClip& clip) {
        std::vector<std::string> words;
        for (int i = 0; i < clip.numFrames(); ++i) {
            std::string line;
            for (const auto& row : shownPicture(*game, clip.getFrameTexture(i).get()).words)
                line += (line.empty() ? "" : " ") + row;
            words.push_back(line);
        }
        return words;
    };
    resumeIn(room::Elevator);
    eachRow(rows, [&](const Row& row) {
        SCOPED_TRACE(row.room);
        enter(row.room);
        untilBuilt();
        ASSERT_EQ(currentName(), row.room);
        const auto [opening, closing] = row.clips(*current());
        ASSERT_NE(opening, nullptr);
        ASSERT_NE(closing, nullptr);
        EXPECT_EQ(framesOf(*opening), row.opening) << "opening";
        EXPECT_EQ(framesOf(*closing), std::vector<std::string>(row.opening.rbegin(), row.opening.rend())) << "closing";
        for (const auto& frame : framesOf(*closing))
            for (const char* motion : {"opening", "closing"})
                EXPECT_EQ(frame.find(motion), std::string::npos) << "a closing frame reads \"" << frame << "\"";
    });
}

// A room entered after another whose sheet holds a picture of the same name shows its own: the room
// before leaves as a walk leaves it, its files freed (the circuit tray, entered again after the
// reception counter, shows its blue fuse, not the counter's green one).
TEST_F(StateLooks, ARoomAfterAnotherShowsItsOwnPictureOfASharedName) {
    resumeIn(room::OfficeCircuit, R"({"OfficeCircuit": {"Lid": "Open"}})");
    for (std::string_view room : {room::LobbyCounter, room::OfficeCircuit}) {
        enter(room);
        untilBuilt();
        ASSERT_EQ(currentName(), room);
    }
    EXPECT_TRUE(game->assets->getTextureAtlas("LobbyCounter_Sprite_01") == nullptr) << "the counter's sheet is left loaded";
    const auto tray = game->assets->getTextureAtlas("OfficeCircuit_Sprite_01");
    ASSERT_NE(tray, nullptr);
    EXPECT_TRUE(sameTexture(current<OfficeCircuit>()->fuse->texture().get(), tray->getTexture("fuse").get()))
        << "the tray's fuse is another sheet's: " << shownWords({shownPicture(*game, current<OfficeCircuit>()->fuse->texture().get())});
}

// The hint dialogue: "See Solution?" on the hint page; on the solution page the title is gone, and the
// dialogue's picture shows no words of its own (that it is plain where the solution goes, the media
// generator's TextBackdrops test holds it to).
TEST_F(StateLooks, TheSolutionPageLiesOnThePlainDialogue) {
    game->SavedGame->SaveHintsToggle(true);
    resumeIn(room::ExteriorGrate);
    Hint& hint = *play->HintObj;
    struct Row {
        const char* page;
        Point tap;
        bool titleShown, solutionShown;
    };
    const Row rows[] = {{"the hint", {768, 338}, true, false}, {"the solution", {390, 285}, false, true}};
    eachRow(rows, [&](const Row& row) {
        SCOPED_TRACE(row.page);
        tap(row.tap);
        run(0.6);
        EXPECT_EQ(hint.HintTitle->alpha() > 0, row.titleShown) << "the title";
        EXPECT_EQ(hint.SolutionText->alpha() > 0, row.solutionShown);
        const std::vector<ShownPicture> pictures = shownPictures(*game, *hint.HintDialogueSprite);
        ASSERT_EQ(pictures.size(), 1u) << shownWords(pictures);
        EXPECT_EQ(pictures[0].name, Hint::DIALOGUE_TEXTURE);
        EXPECT_TRUE(pictures[0].words.empty()) << "words of the dialogue's own: " << shownWords(pictures);
    });
}
