#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geom/Point.h"
#include "engine/utils/MathUtil.h"
#include "game/Game.h"
#include "rooms/greenhouse/GreenHouseSpore.h"
#include "rooms/kit/RoomNames.h"
#include "rooms/lab/LabAsteriodPuzzle.h"
#include "rooms/lab/LabHexPuzzle.h"
#include "rooms/officeback/BuildingOfficeBookCase.h"
#include "rooms/officeback/BuildingOfficeLock.h"
#include "rooms/play/GamePlayHandler.h"
#include "rooms/spiderrobot/OfficeBugWire.h"
#include "screens/hud/Menu.h"
#include "services/PuzzleAnswers.h"
#include "services/save/SaveJson.h"
#include "support/EachRow.h"
#include "support/RoomPlayRig.h"
#include "support/SavedGameWriter.h"

// A walk that play refuses leaves nothing behind: none of the sounds that go with it, no record, and
// no room left busy. Play refuses a walk once it is being left through the menu button: a finger
// lifted from the room after another pressed the button, or a solved puzzle whose walk back falls
// due meanwhile. The same walks, taken, still play their sounds.

using namespace vantrel;
using vantrel::testing::saveValueFromJson;
using vantrel::testing::eachRow;

namespace {

using Sounds = std::vector<std::string>;

constexpr Point kBack = {740, 40};

struct RefusedWalkRig : vantrel::testing::RoomPlayRig {
    // The menu button, pressed by another finger.
    void pressMenu() { play->MenuButtonObj->Exit(); }
    // Which of the sounds play now.
    Sounds playing(const Sounds& sounds) const {
        Sounds found;
        for (const std::string& id : sounds)
            if (sfxPlaying(id.c_str())) found.push_back(id);
        return found;
    }
    // Runs whole frames for that long; which of the sounds played in any of them.
    Sounds heard(double seconds, const Sounds& sounds) {
        std::vector<bool> seen(sounds.size());
        for (double t = 0; t < seconds; t += 0.016) {
            step(16);
            for (size_t i = 0; i < sounds.size(); ++i) seen[i] = seen[i] || sfxPlaying(sounds[i].c_str());
        }
        Sounds found;
        for (size_t i = 0; i < sounds.size(); ++i)
            if (seen[i]) found.push_back(sounds[i]);
        return found;
    }
    // The whole saved game, to tell whether anything was written.
    std::string saved() const {
        std::string error;
        return SaveJson::encode(store(), error).value_or(error);
    }
    // Leaves play through the menu button once a walk under way has ended.
    void leavePlay() {
        arrive();
        pressMenu();
        run(GamePlayHandler::LEAVE_FADE_SECONDS + 0.1);
        ASSERT_EQ(game->screenGamePlayHandler, nullptr) << "play was not left";
    }
};

// ---- a touch that walks ---------------------------------------------------------------------------

struct TouchWalk {
    std::string_view room;
    const char* records; // by room name, seeded before play starts
    Point at;
    std::string_view target;
    Sounds sounds; // what goes with the walk
};

// The finger goes down on the room, the menu button is pressed, the finger is lifted: no sound, no
// record, no walk. Then in a new game the same touch walks with its sounds.
void touchWalks(RefusedWalkRig& rig, std::span<const TouchWalk> walks) {
    eachRow(walks, [&](const TouchWalk& walk) {
        SCOPED_TRACE(std::string(walk.room) + " to " + std::string(walk.target));
        rig.resumeIn(walk.room, walk.records);
        ASSERT_EQ(rig.currentName(), walk.room);
        const Room* room = rig.current();
        rig.down(walk.at.x, walk.at.y);
        rig.pressMenu();
        const std::string before = rig.saved();
        rig.up(walk.at.x, walk.at.y);
        EXPECT_EQ(rig.play->Loaded.get(), room) << "the walk was refused";
        EXPECT_EQ(rig.playing(walk.sounds), Sounds{});
        EXPECT_EQ(rig.saved(), before);
        rig.run(GamePlayHandler::LEAVE_FADE_SECONDS + 0.1);
        ASSERT_EQ(rig.game->screenGamePlayHandler, nullptr);

        rig.resumeIn(walk.room, walk.records);
        rig.tap(walk.at.x, walk.at.y);
        EXPECT_EQ(rig.currentName(), walk.target);
        EXPECT_EQ(rig.playing(walk.sounds), walk.sounds);
        rig.leavePlay();
    });
}

const Sounds kPowm = {"Powm"};

TEST_F(RefusedWalkRig, TheExteriorsTouchWalksPlayNothingWhenRefused) {
    const char* ladderDown = R"({"ExteriorFireEscape": {"LadderDown": "Yes"}})";
    const TouchWalk walks[] = {
        {room::ExteriorCarFront, "{}", kBack, room::ExteriorRear, kPowm},
        {room::ExteriorCarRear, "{}", kBack, room::ExteriorRear, kPowm},
        {room::ExteriorCube, "{}", kBack, room::Exterior, kPowm},
        {room::ExteriorGrate, "{}", kBack, room::ExteriorRear, kPowm},
        {room::ExteriorRearDumpster, "{}", kBack, room::ExteriorRear, kPowm},
        {room::ExteriorRear, ladderDown, {540, 160}, room::ExteriorFireEscape, {"DoorMetalRustyOpenTwo", "Ladder"}},
        {room::ExteriorFireEscape, "{}", {420, 200}, room::ExteriorFireEscapeUpper,
         {"DoorMetalRustyOpenTwo", "MetalSteps"}},
        {room::ExteriorFireEscape, ladderDown, {640, 380}, room::ExteriorRear, {"DoorMetalRustyClose", "Ladder"}},
        {room::ExteriorFireEscapeUpper, "{}", {600, 350}, room::ExteriorFireEscape,
         {"DoorMetalRustyOpenTwo", "MetalSteps"}},
    };
    touchWalks(*this, walks);
}

TEST_F(RefusedWalkRig, TheLobbyAndSecondFloorsTouchWalksPlayNothingWhenRefused) {
    const TouchWalk walks[] = {
        // The street's "ComingFromLobby" is written only for the walk taken.
        {room::Lobby, "{}", {745, 30}, room::Exterior, kPowm},
        {room::Lobby, "{}", {350, 60}, room::SecondFloorHall, {"Steps"}},
        {room::LobbyCounter, "{}", kBack, room::Lobby, kPowm},
        {room::LobbyDesk, "{}", kBack, room::LobbyCounter, kPowm},
        {room::LobbyComputer, "{}", kBack, room::LobbyDesk, kPowm},
        {room::SecondFloorHall, "{}", {100, 300}, room::Lobby, {"Steps"}},
        {room::SecondFloorCart, "{}", kBack, room::SecondFloorHall, kPowm},
        {room::SecondFloorPainting, "{}", kBack, room::SecondFloorHall, kPowm},
        {room::DirLock, "{}", kBack, room::SecondFloorHall, kPowm},
    };
    touchWalks(*this, walks);
}

TEST_F(RefusedWalkRig, TheManagementOfficesTouchWalksPlayNothingWhenRefused) {
    const TouchWalk walks[] = {
        {room::BuildingOffice, "{}", kBack, room::Lobby, kPowm},
        {room::BuildingOfficeDesk, "{}", kBack, room::BuildingOffice, kPowm},
        {room::BuildingOfficeComputer, "{}", kBack, room::BuildingOfficeDesk, kPowm},
        {room::BuildingOfficeCopier, "{}", kBack, room::BuildingOffice, kPowm},
        {room::BuildingOfficePushBox, "{}", kBack, room::BuildingOffice, kPowm},
        {room::BuildingOfficeShapePuzzle, "{}", kBack, room::BuildingOffice, kPowm},
        {room::BuildingOfficeBack, "{}", kBack, room::BuildingOffice, kPowm},
        {room::BuildingOfficeBookCase, "{}", kBack, room::BuildingOfficeBack, kPowm},
        {room::BuildingOfficePainting, "{}", kBack, room::BuildingOfficeBack, kPowm},
        {room::BuildingOfficeTable, "{}", kBack, room::BuildingOfficeBack, kPowm},
        {room::BuildingOfficeTablePaper, "{}", kBack, room::BuildingOfficeTable, kPowm},
        {room::Lift, "{}", kBack, room::BuildingOfficeBack, kPowm},
    };
    touchWalks(*this, walks);
}

TEST_F(RefusedWalkRig, TheSecondFloorOfficesTouchWalksPlayNothingWhenRefused) {
    const TouchWalk walks[] = {
        {room::Office, "{}", kBack, room::SecondFloorHall, kPowm},
        {room::OfficeDesk, "{}", kBack, room::Office, kPowm},
        {room::OfficeDraftsman, "{}", kBack, room::OfficeDesk, kPowm},
        {room::OfficeVerez, "{}", kBack, room::OfficeDraftsman, kPowm},
        {room::OfficeComputer, "{}", kBack, room::OfficeDraftsman, kPowm},
        {room::OfficeProgrammer, "{}", kBack, room::Office, kPowm},
        {room::OfficeSplatComputer, "{}", kBack, room::OfficeProgrammer, kPowm},
        {room::OfficeCircuit, "{}", kBack, room::OfficeDesk, kPowm},
        {room::OfficeBugWire, "{}", kBack, room::OfficeCircuit, kPowm},
    };
    touchWalks(*this, walks);
}

// ---- a solved puzzle that walks back later --------------------------------------------------------

struct TimedWalk {
    std::string_view room;
    std::function<void(RefusedWalkRig&)> prepare; // seeds the records before play starts
    std::function<void(RefusedWalkRig&)> solve;   // the touches that solve the puzzle
    double walkAfter;                             // seconds from the solve to the walk back
    std::string_view target;
    Sounds sounds; // what the step plays with its walk
};

// Solved, then the menu button pressed shortly before the walk back falls due: the step plays
// nothing, writes nothing and leaves the room not busy. Then in a new game the same solve walks back
// with the step's sounds.
void timedWalks(RefusedWalkRig& rig, std::span<const TimedWalk> walks) {
    constexpr double EARLY = 0.3;
    eachRow(walks, [&](const TimedWalk& walk) {
        eachRow({true, false}, [&](const bool refused) {
            SCOPED_TRACE(std::string(walk.room) + (refused ? ", refused" : ", taken"));
            walk.prepare(rig);
            rig.resumeIn(walk.room);
            ASSERT_EQ(rig.currentName(), walk.room);
            Room* room = rig.current();
            walk.solve(rig);
            ASSERT_TRUE(room->Animating) << "not solved";
            rig.run(walk.walkAfter - EARLY);
            ASSERT_FALSE(room->isLeaving());
            if (refused) {
                rig.pressMenu();
                const std::string before = rig.saved();
                EXPECT_EQ(rig.heard(2 * EARLY, walk.sounds), Sounds{});
                EXPECT_EQ(rig.play->Loaded.get(), room) << "the walk was refused";
                EXPECT_FALSE(room->Animating) << "left busy";
                EXPECT_EQ(rig.saved(), before);
                rig.run(GamePlayHandler::LEAVE_FADE_SECONDS);
                ASSERT_EQ(rig.game->screenGamePlayHandler, nullptr);
            } else {
                EXPECT_EQ(rig.heard(2 * EARLY, walk.sounds), walk.sounds);
                EXPECT_EQ(rig.currentName(), walk.target);
                rig.leavePlay();
            }
        });
    });
}

// The colours of the spores' cycle, in order.
constexpr std::string_view kSporeCycle[] = {"black", "blue", "magenta", "red", "yellow", "cyan", "green", "white"};

// All ten spores read the answer but the first, one step short of it.
void sporesOneShort(RefusedWalkRig& rig) {
    SaveValue spores = saveValueFromJson(R"({"Syringe": "Attached", "FirstTime": "Yes"})");
    for (int spore = 0; spore < GreenHouseSpore::SPORES; ++spore) {
        std::string_view colour = answers::SporeColours[size_t(spore)];
        if (spore == 0) {
            const auto at = std::find(std::begin(kSporeCycle), std::end(kSporeCycle), colour) - std::begin(kSporeCycle);
            colour = kSporeCycle[(at + std::size(kSporeCycle) - 1) % std::size(kSporeCycle)];
        }
        spores.set("pos_0" + std::to_string(spore) + "_color", std::string(colour));
    }
    rig.store().set(std::string(room::GreenHouseSpore), spores);
}

// The hex board laid out as the answer, the tube in its holder.
void hexBoardSolved(RefusedWalkRig& rig) {
    SaveValue pieces = SaveValue::map(), steps = SaveValue::map();
    for (int cell = 0; cell < LabHexPuzzle::CELLS; ++cell) {
        const answers::HexCellTarget& target = answers::HexBoardTarget[size_t(cell)];
        pieces.set(LabHexPuzzle::cellId(cell), std::string(target.piece));
        steps.set(LabHexPuzzle::cellId(cell), target.step);
    }
    SaveValue board = SaveValue::map();
    board.set("HexArray", pieces);
    board.set("HexRotArray", steps);
    rig.store().set(std::string(room::LabHexPuzzle), board);
    rig.setRecord(room::LabDesk, R"({"TubeAttached": "Yes"})");
}

// The four rings inside their windows.
void ringsInWindows(RefusedWalkRig& rig) {
    SaveValue rings = saveValueFromJson(R"({"RingsActive": "Yes"})");
    for (size_t ring = 0; ring < answers::AsteroidWindows.size(); ++ring) {
        const answers::AngleWindow& window = answers::AsteroidWindows[ring];
        rings.set("ring_0" + std::to_string(ring + 1) + "_pos", deg2rad((window.low + window.high) / 2));
    }
    rig.store().set(std::string(room::LabAsteriodPuzzle), rings);
}

// The push box fitted, its screens spelling the code.
void pushBoxSpelt(RefusedWalkRig& rig) {
    SaveValue box = saveValueFromJson(R"({"PushBox": "Attached"})");
    for (size_t block = 0; block < answers::PushBoxCode.size(); ++block)
        box.set("tBlock0" + std::to_string(block), std::string(1, answers::PushBoxCode[block]));
    rig.store().set(std::string(room::BuildingOfficePushBox), box);
}

// The safe's dials on the combination.
void dialsSet(RefusedWalkRig& rig) {
    SaveValue lock = SaveValue::map();
    for (size_t dial = 0; dial < answers::SafeCombination.size(); ++dial)
        lock.set("pos_" + std::to_string(dial), answers::SafeCombination[dial]);
    rig.store().set(std::string(room::BuildingOfficeLock), lock);
}

// The shelf spelling the word.
void shelfSpelt(RefusedWalkRig& rig) {
    SaveValue shelf = saveValueFromJson(R"({"PellionStraight": "Yes"})");
    for (size_t place = 0; place < answers::BookcaseWord.size(); ++place)
        shelf.set("pos_" + std::to_string(place), std::string(1, answers::BookcaseWord[place]));
    rig.store().set(std::string(room::BuildingOfficeBookCase), shelf);
}

// The wiring's dials on the contacts of the legs the robot was programmed with.
void wiresOnContacts(RefusedWalkRig& rig) {
    rig.setRecord(room::OfficeCircuit, R"({"Controller": "Attached"})");
    rig.setRecord(room::OfficeSplatComputer, R"({"SplatProgrammed": "Yes", "OutColor00": "green",
        "OutColor01": "blue", "OutColor02": "red", "OutColor03": "yellow"})");
    const char* colourOf[] = {"green", "blue", "red", "yellow"}; // by leg: ar, al, pr, pl
    const char* legs[] = {"ar", "al", "pr", "pl"};
    const double contactY[] = {53, 151, 251, 343};
    SaveValue dials = SaveValue::map();
    for (size_t leg = 0; leg < std::size(legs); ++leg)
        for (size_t contact = 0; contact < answers::BugWireContactLegs.size(); ++contact)
            if (answers::BugWireContactLegs[contact] == legs[leg])
                dials.set(std::string("dial_") + colourOf[leg] + "_y", contactY[contact]);
    rig.store().set(std::string(room::OfficeBugWire), dials);
}

// The chain lock's arrows: a drag from the lock's face into the arrow of each colour.
void enterChainColours(RefusedWalkRig& rig) {
    for (std::string_view colour : answers::ChainLockColours) {
        const Point from = colour == "blue"  ? Point{400, 200}
                           : colour == "red" ? Point{515, 321}
                           : colour == "green" ? Point{400, 440}
                                               : Point{290, 321};
        const Point to = colour == "blue"  ? Point{400, 195}
                         : colour == "red" ? Point{520, 321}
                         : colour == "green" ? Point{400, 445}
                                             : Point{285, 321};
        rig.down(from.x, from.y);
        rig.move(to.x, to.y);
        rig.up(to.x, to.y);
    }
}

const auto tapAt = [](Point at) { return [at](RefusedWalkRig& rig) { rig.tap(at.x, at.y); }; };

TEST_F(RefusedWalkRig, ASolvedPuzzlesWalkBackRefusedPlaysNothingAndLeavesItNotBusy) {
    const TimedWalk walks[] = {
        {room::GreenHouseSpore, sporesOneShort, tapAt({200, 80}), GreenHouseSpore::RETURN_SECONDS,
         room::GreenHouse, {"SuccessLow", "Ohm"}},
        {room::LabHexPuzzle, hexBoardSolved, tapAt({166, 444}), LabHexPuzzle::RETURN_SECONDS, room::LabDesk, {}},
        {room::LabAsteriodPuzzle, ringsInWindows, tapAt({770, 150}), LabAsteriodPuzzle::RETURN_SECONDS,
         room::LabAsteriod, {"Ohm"}},
        // The screens spell "access" 1.5 s after the code is entered.
        {room::BuildingOfficePushBox, pushBoxSpelt, tapAt({637, 378}), 1.5, room::BuildingOffice,
         {"Click", "SuccessLow"}},
        {room::BuildingOfficeLock, dialsSet, tapAt({613, 340}), BuildingOfficeLock::RETURN_SECONDS,
         room::BuildingOfficePainting, {"SuccessLow"}},
        {room::BuildingOfficeBookCase, shelfSpelt, tapAt({592, 300}), BuildingOfficeBookCase::RETURN_SECONDS,
         room::BuildingOfficeBack, {"UnlockTwo"}},
        // The installer's last step, 6.3 s after the install touch.
        {room::RocketRoomComputer,
         [](RefusedWalkRig& rig) {
             rig.setRecord(room::RocketRoomComputer, R"({"currentPage": "mpp"})");
             rig.setRecord(room::RocketRoomComputerDesk, R"({"HDD": "Attached", "Cube": "Attached", "ComputerOn": "Yes"})");
         },
         tapAt({395, 158}), 6.3, room::RocketRoomComputerDesk, {"Machine"}},
        // The last needle dragged into its window; the walk at 1.5 s.
        {room::RoboticsRoomKomaPuzzle,
         [](RefusedWalkRig& rig) {
             rig.setRecord(room::RoboticsRoomKomaPuzzle, R"({"Dial": "Attached", "00": -1.0821, "01": 0.17453,
                 "02": 1.06465, "03": -2.05949, "04": -3.10669})");
         },
         [](RefusedWalkRig& rig) {
             rig.down(476, 146);
             for (const Point p : {Point{476, 140}, Point{475, 135}, Point{474, 129}, Point{473, 124},
                                   Point{471, 119}, Point{469, 113}, Point{467, 108}, Point{464, 104}})
                 rig.move(p.x, p.y);
             rig.up(464, 104);
         },
         1.5, room::RoboticsRoomKoma, {}},
        // The lock leaves 3 s after the sixth colour.
        {room::DirLock, [](RefusedWalkRig& rig) { rig.setRecord(room::DirLock, R"({"KnobAttached": "Yes"})"); },
         enterChainColours, 3, room::SecondFloorHall, {"ChainRattle"}},
        {room::OfficeBugWire, wiresOnContacts, tapAt({450, 200}), OfficeBugWire::SOLVED_SECONDS, room::OfficeCircuit,
         {"SparksThree", "SuccessLow"}},
    };
    timedWalks(*this, walks);
}

} // namespace
