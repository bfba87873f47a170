/*
 * Checks the hint and solution chains by walking them over stores of room records and comparing
 * the stage or text that comes back. A check starts from a store in which the stages before a
 * chosen one are passed, changes a few records with mergeInto, sets the room under
 * "CurrentRoomClass" and then walks. The order matters, because the merged records have to
 * override what the passed stages wrote. The tests go from the shape of the tables, through stage
 * order and exact texts, to the codes, whose expected values are read from the answers header so
 * that they follow it when it changes. No store is shared between tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "rooms/kit/RoomNames.h"
#include "screens/hint/HintChain.h"
#include "screens/hint/HintCodes.h"
#include "services/PuzzleAnswers.h"
#include "services/RoomRecord.h"
#include "services/ShapeLockCode.h"
#include "support/EachRow.h"
#include "support/HintStores.h"
#include "support/SavedGameWriter.h"

using namespace vantrel;
using namespace vantrel::hints;
using vantrel::testing::failStage;
using vantrel::testing::indexOf;
using vantrel::testing::passStage;
using vantrel::testing::saveValueFromJson;
using vantrel::testing::storeBefore;
using vantrel::testing::eachRow;

namespace {

constexpr std::string_view kFinalHint = "Hints will not help now.\nYour fate is inside the vortex.";
constexpr std::string_view kFinalSolution = "There are not any solutions.";

// Builds the set from the room list macro by turning each NAME into a string; the other two
// arguments are ignored. The std::less<> comparator lets contains take a string_view slice of a
// room list without making a std::string first.
std::set<std::string, std::less<>> roomNames() {
    std::set<std::string, std::less<>> names;
#define VANTREL_ROOM_NAME_INTO_SET(NAME, KIND, LIFTS_BLACK) names.insert(#NAME);
    VANTREL_ROOM_NAMES(VANTREL_ROOM_NAME_INTO_SET)
#undef VANTREL_ROOM_NAME_INTO_SET
    return names;
}

// Writes the room before walking, since the same stage can give another text in another room. It
// returns the text alone; tests that care which stage answered call walk themselves.
std::string answerIn(std::span<const hints::Stage> chain, SaveValue store, std::string_view room) {
    store.set("CurrentRoomClass", std::string(room));
    return walk(chain, store).text;
}

// Sets the records of a JSON object into the store, key by key; a null record takes the record out,
// a null key the key.
void mergeInto(SaveValue& store, const std::string& json) {
    // The outer object maps record names to records, and each record has to be an object or null.
    // "{}" changes nothing, so a case can use the prepared store as it is.
    const SaveValue records = saveValueFromJson(json);
    for (const auto& [name, record] : records.entries()) {
        // Null is handled before the map check below, which would otherwise put an empty record
        // where the case wants none. A missing record and an empty one can lead to different
        // answers.
        if (record.isNull()) {
            store.remove(name);
            continue;
        }
        // A name with no map under it gets an empty one to hold the keys. A map already there is
        // kept, so merging {"Lobby": {"OfficeDoor": "open"}} leaves the other keys of Lobby alone.
        if (!store.get(name).isMap()) store.set(name, SaveValue::map());
        // Nothing sets this value back into the store after the loop, so the edits rely on get
        // handing out a value that shares its map with the store.
        SaveValue stored = store.get(name);
        for (const auto& [key, value] : record.entries()) {
            if (value.isNull()) stored.remove(key);
            else stored.set(key, value);
        }
    }
}

// Whether the words appear in the text in this order.
bool inOrder(const std::string& text, const std::vector<std::string>& words) {
    // The search resumes behind each word found, so a repeated word needs a second occurrence:
    // {"up", "up"} is not in order in a text with one "up". Taking the earliest match leaves the
    // most text for the remaining words. Words are matched as substrings, and an empty list gives
    // true.
    std::size_t at = 0;
    for (const std::string& word : words) {
        at = text.find(word, at);
        if (at == std::string::npos) return false;
        at += word.size();
    }
    return true;
}

// The whole numbers in a text, in order.
std::vector<int> numbersIn(const std::string& text) {
    // Each unbroken run of digits becomes one number: "12-5 and 007" gives 12, 5 and 7. Signs and
    // leading zeros are lost, and std::stoi throws on a run too long for an int.
    std::vector<int> numbers;
    for (std::size_t i = 0; i < text.size();) {
        // The cast is needed because std::isdigit is undefined for negative values other than EOF,
        // which a plain char can hold.
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        numbers.push_back(std::stoi(text.substr(i, end - i)));
        i = end;
    }
    return numbers;
}

// Whether the numbers stand in the text one after the other.
bool holdsRun(const std::string& text, const std::vector<int>& run) {
    // The run must be contiguous among the numbers, not among the characters: "3, then 5 and 7"
    // holds {3, 5, 7}, but "3, 4, 5, 7" does not. Numbers are compared whole, so 12 is not found
    // in "123".
    const std::vector<int> numbers = numbersIn(text);
    return std::search(numbers.begin(), numbers.end(), run.begin(), run.end()) != numbers.end();
}

} // namespace

// The two chains as tables: their lengths and ends, ids once each, only rooms and records the game
// has (the inventory's "InvenPuzzle" besides), no doubled spaces in room lists, every code named in a
// text known, and texts in plain ASCII.
TEST(HintChain, TablesNameOnlyWhatTheGameHas) {
    // The sizes are asserted, not just expected, because front, back and the index 19 below need
    // the elements to exist.
    ASSERT_EQ(hintChain().size(), 95u);
    ASSERT_EQ(solutionChain().size(), 96u);
    EXPECT_EQ(hintChain().front().id, "ExteriorHints");
    EXPECT_EQ(hintChain().back().id, "FinalHint");
    EXPECT_EQ(solutionChain().front().id, "ExteriorSolution");
    // This id ends in "Hint" although it belongs to the solution chain. The id is what storeBefore
    // is given, and the quoted-text cases below use the same spelling.
    EXPECT_EQ(solutionChain()[19].id, "BathroomMirrorHint");
    EXPECT_EQ(solutionChain().back().id, "FinalSolution");

    const auto rooms = roomNames();
    const auto codes = codeNames();
    for (std::span<const hints::Stage> chain : {hintChain(), solutionChain()}) {
        std::set<std::string_view> ids;
        // insert reports false in second for an id already seen. The set is new for each chain, so
        // both chains may use the same id, as they do with "ElectronMicroscopeHints".
        for (const hints::Stage& stage : chain) EXPECT_TRUE(ids.insert(stage.id).second) << stage.id;
        // The visitor gets its three callbacks first and then goes through the chain, handing them
        // the room lists, tests and texts it meets.
        vantrel::testing::TableVisitor visitor;
        visitor.room = [&](std::string_view names) {
            // Names are separated by exactly one space. A doubled or leading space would make the
            // split below produce an empty name.
            EXPECT_EQ(names.find("  "), std::string_view::npos) << names;
            EXPECT_FALSE(names.starts_with(' ') || names.ends_with(' ')) << names;
            std::size_t from = 0;
            while (from < names.size()) {
                // std::min turns npos into the end of the list, which yields the last name. For
                // "Lift Office" the space is at 4, giving "Lift"; from becomes 5, the next end is
                // 11, giving "Office"; from becomes 12 and the loop ends. An empty list passes
                // without a lookup.
                const std::size_t space = std::min(names.find(' ', from), names.size());
                EXPECT_TRUE(rooms.contains(names.substr(from, space - from))) << names.substr(from, space - from);
                from = space + 1;
            }
        };
        visitor.test = [&](const hints::Test& test) {
            EXPECT_TRUE(rooms.contains(test.record) || test.record == "InvenPuzzle") << test.record;
            // Holds in both directions: a Missing test must leave the key empty, and a test with
            // another check must name the key it looks at.
            EXPECT_EQ(test.key.empty(), test.check == Check::Missing) << test.record;
        };
        visitor.text = [&](std::string_view text) {
            // Newline is the one control character allowed. A byte of a UTF-8 sequence fails
            // whether char is signed (below ' ') or unsigned (above '~').
            for (char c : text) EXPECT_TRUE(c == '\n' || (c >= ' ' && c <= '~')) << text;
            // The codes are filled from an empty map, so they have to resolve even when no record
            // exists. A brace still there afterwards means that a placeholder was not replaced.
            const std::string filled = fillCodes(text, SaveValue::map());
            EXPECT_EQ(filled.find('{'), std::string::npos) << text;
            EXPECT_EQ(filled.find('}'), std::string::npos) << text;
        };
        visitor.visit(chain);
    }
    EXPECT_FALSE(codes.empty());
}

// Chain order, from the tables themselves: with every stage passed but one, that stage answers, in
// any room; with every stage passed, the last texts.
TEST(HintChain, TheFirstStageNotPassedAnswers) {
    // Holds one chain, the rooms to walk it in and the text expected once all its stages are
    // passed.
    struct Chain {
        std::span<const hints::Stage> stages;
        std::vector<std::string_view> rooms;
        std::string_view last;
    };
    const Chain chains[] = {
        {hintChain(), {"Exterior", "Lift", "ContainmentCalibrator"}, kFinalHint},
        {solutionChain(), {"Lift", "GreenHouseTable"}, kFinalSolution},
    };
    for (const Chain& chain : chains) {
        for (std::string_view room : chain.rooms) {
            EXPECT_EQ(answerIn(chain.stages, storeBefore(chain.stages), room), chain.last) << room;
            // The last stage is left out, since it is the one that answers when the others are
            // passed, as the check above shows.
            for (std::size_t k = 0; k + 1 < chain.stages.size(); ++k) {
                // The store is built anew for each stage because failStage changes it. With a kept
                // store, the stage failed in an earlier round would still be failing and would
                // answer first.
                SaveValue store = storeBefore(chain.stages);
                failStage(store, chain.stages[k]);
                store.set("CurrentRoomClass", std::string(room));
                const ChainAnswer answer = walk(chain.stages, store);
                // This also shows that failing a stage does not make an earlier one fail, since
                // the earlier one would then answer.
                EXPECT_EQ(answer.stage, chain.stages[k].id) << room;
                EXPECT_FALSE(answer.text.empty()) << chain.stages[k].id << " in " << room;
            }
        }
    }
    // A stage's own test passes it, and the stages' tests do not get in each other's way.
    for (std::span<const hints::Stage> chain : {hintChain(), solutionChain()})
        for (std::size_t k = 0; k + 1 < chain.size(); ++k) {
            // Here the stages from this one on are not prepared. The walk must stop at this stage
            // before passStage is applied, which shows that passing the earlier stages does not
            // pass it by accident; afterwards its own test must hold.
            SaveValue store = storeBefore(chain, chain[k].id);
            EXPECT_EQ(walk(chain, store).stage, chain[k].id);
            passStage(store, chain[k]);
            EXPECT_TRUE(passes(chain[k].pass, store)) << chain[k].id;
        }
}

// Answers that the stages quote, on stores a little past or short of a stage's test: the loose and
// strict comparisons, the letter case of the stored values, missing records and the room lists.
TEST(HintChain, StoresAndRoomsGiveTheQuotedTexts) {
    struct Case {
        bool solution;
        std::string_view before; // every stage before this one passed
        std::string records;     // then these records set (null takes a record or key out)
        std::string_view room;
        std::string_view expected;
    };
    // Texts are compared whole, so spelling, double spaces and trailing dots must stay exactly as
    // the tables have them. Some rows work as pairs: "Open" and "open" for the lobby's OfficeDoor
    // give different texts, and so do a missing OfficeCircuit record and one that merely lacks its
    // Screwdriver.
    const Case cases[] = {
        {false, "ExteriorHints", "{}", "Exterior", "Explore the area, try to find a way into the building..."},
        {false, "ExteriorHints", R"({"ExteriorGrate": {"Keys": "PickedUp"}})", "Exterior",
         "Try using the key card to open the front door."},
        {false, "ManagementDoorHint", R"({"Lobby": {"OfficeDoor": "Open"}})", "LobbyComputer",
         "This computer program can unlock several doors here in the lobby."},
        {false, "ManagementDoorHint", R"({"Lobby": {"OfficeDoor": "open"}})", "LobbyComputer",
         "There's an item that can be picked up. Search the building."},
        {false, "ComboLockDialHint", R"({"DirLock": {"KnobAttached": "Yes"}, "SecondFloorPainting": {"SeenIt": "Yes"}})",
         "DirLock", "Try comparing this lock with the nearby painting..."},
        {false, "BugWireHint", R"({"OfficeBugWire": {"Solved": "yes"}, "OfficeCircuit": {"Controller": "Attached"}})",
         "OfficeBugWire", "Try to find a way to make sense of this jumble of wires."},
        {false, "CarDoorHint", R"({"OfficeCircuit": null})", "Lift", "No hint at this time"},
        {false, "CarDoorHint", R"({"OfficeCircuit": {"Screwdriver": null}})", "Lift",
         "There's an item that can be picked up.  Search for it."},
        {false, "SplatHint", R"({"OfficeCircuit": null})", "Office", "No hint available at this time."},
        {false, "ShapePuzzleHint", R"({"OfficeComputer": null})", "OfficeComputer",
         "The shapes and symbols shown in the 'PAL' section of this computer correspond to the objects on the table in "
         "the server room and the buttons on the heavy door lock in the ground floor office."},
        {false, "ShapePuzzleHint", R"({"OfficeComputer": {"Section": 1}})", "OfficeComputer",
         "There's a door on the ground floor that can be opened."},
        {false, "ElevatorFuseHint", R"({"OfficeKitchen": {"Book": "open"}})", "ElevatorFuse",
         "Try to get each of the three fuse color groups to equal the same amount."},
        {false, "UnlockDiagnosticHint", R"({"OfficeDraftsman": {"Book": null}})", "Lift",
         "There are more clues to find. Continue the investigation."},
        {false, "UnlockDiagnosticHint", R"({"OfficeDraftsman": {"Book": "closed"}, "RocketRoomDesk": {"Book": "open"}})",
         "Lift", "A device in the server room can be unlocked. Look around for clues."},
        {false, "FanHints", R"({"BathroomDuctFan": {"Stick": "Attached"}, "SecondFloorCart": {"stick": "PickedUp"}})",
         "BathroomDuctFan", "Try using an inventory item to jam the fan..."},
        {false, "MPPIDVerezHint", R"({"ServerRoomComputer": {"Cube": "PickedUp"}, "RoboticsBody": {"Cube": "Attached"}})",
         "RoboticsBody", "More needs to be done with the multifaceted cube before using it with the android.."},
        {false, "TurnOnVerezHint", R"({"RoboticsBody": {"ChestHole": "Closed", "Lid": "Closed"}})", "RoboticsBody",
         "No hint at this time."},
        {false, "TurnOnVerezHint", R"({"RoboticsBody": {"ChestHole": "Open", "Lid": "Open"}})", "RoboticsBody",
         "Try closing the lid over the power-supply in the android's chest."},
        {false, "OpenContainmentHatchHint", R"({"ContainmentHatch": {"Hand": "Attached", "Hatch": "Closed"}})",
         "ContainmentConsole", "Try using the console to activate the device at the center of the room."},
        {false, "ContainmentSwitchHint", R"({"ContainmentConsole": {"SpinnerOn": "Yes"}})", "ContainmentCalibrator",
         "The same pattern can be seen in the description of the mineral used in the sculpture outside the building."},
        {false, "ElectronMicroscopeHints",
         R"({"GeneticsRoomMicroscope": {"Solved": "Yes"}, "DeepLabDesk": {"Book": "closed"}, "Lab": {"Letter": "open"}})",
         "Lift",
         "Something can be accomplished with the powerful microscope in the genetics lab."},
        {false, "IgniteCupHints", "{}", "RocketRoomCreature",
         "See what can be done in the rocketry research room on the second floor."},
        {false, "PlaceBlueBallHint", R"({"LabAsteriod": {"Pearl": "PickedUp"}, "ContainmentConsole": {"SpinnerOn": "Yes"}})",
         "ContainmentQuantum", "Something can be done underground."},
        {false, "PlaceGreenBall", R"({"GreenHouseDeepBulb": {"BulbState": "Closed"}})", "Lift",
         "There'something to do deep inside the botany laboratory."},
        {false, "UlamHint", R"({"ContainmentConsole": {"SpinnerOn": "Yes"}})", "Lift", "Something can be done underground."},
        {true, "ElectronMicroscopeHouseLeverSolution",
         R"({"GeneticsRoomElectron": {"HoseAttached": "Yes", "WheelTurned": "Yes", "lever_g": "Yes", "lever_a": "Yes",
             "lever_c": "No", "lever_t": "Yes"}})",
         "Lift",
         "Connect the black hose dangling from the top of the powerful microscope in the genetics laboratory to the "
         "pressurized canister containing the purple fluid. After the hose is connected, twist the wheel at the top of "
         "the microscope. Once the purple fluid has been sucked into the microscope, tap each of the four levers beneath "
         "the glass bottles to release their contents into the microscope's system."},
        {true, "BathroomMirrorHint", "{}", "Lift",
         "Use the screwdriver with the blue handle on the mirror in the bathroom. Study the message hidden behind the "
         "mirror in the bathroom."},
    };
    for (const Case& c : cases) {
        const std::span<const hints::Stage> chain = c.solution ? solutionChain() : hintChain();
        SaveValue store = storeBefore(chain, c.before);
        // Merging comes after the stages are passed, so a row can take back a value that an
        // earlier stage had set.
        mergeInto(store, c.records);
        const std::string answer = answerIn(chain, store, c.room);
        EXPECT_EQ(answer, c.expected) << c.before << " in " << c.room;
    }
    // The strict and the loose comparisons: "yes" fails stage 6, and stage 2 of the solutions does
    // not pass on "Open".
    SaveValue store = storeBefore(hintChain(), "BugWireHint");
    mergeInto(store, R"({"OfficeBugWire": {"Solved": "yes"}})");
    // From here on the stage id is compared instead of the text, so no room is set.
    EXPECT_EQ(walk(hintChain(), store).stage, "BugWireHint");
    store = storeBefore(solutionChain(), "ManagementDoorSolution");
    mergeInto(store, R"({"Lobby": {"OfficeDoor": "Open"}})");
    EXPECT_EQ(walk(solutionChain(), store).stage, "ManagementDoorSolution");
    // Stage 61 passes only on "yes"; stage 67 on a hatch closed again without the hand.
    store = storeBefore(solutionChain(), "ElectronMicroscopeHints");
    // The reverse of the BugWireHint check: there "yes" is not enough, here "Yes" is not. The
    // letter case a stage accepts has to be kept stage by stage.
    mergeInto(store, R"({"GeneticsRoomMicroscope": {"Solved": "Yes"}})");
    EXPECT_EQ(walk(solutionChain(), store).stage, "ElectronMicroscopeHints");
    store = storeBefore(solutionChain(), "OpenContainmentHatchSolution");
    // Removing Hand matters as much as closing the hatch: the hint case above with the same closed
    // Hatch but Hand "Attached" still gets the text about activating the device.
    mergeInto(store, R"({"ContainmentHatch": {"Hatch": "Closed", "Hand": null}})");
    EXPECT_EQ(walk(solutionChain(), store).stage, "ContainmentSwitchSolution");
    // The water: the bathroom's water counts only when the records before it are there.
    const std::pair<std::span<const hints::Stage>, std::string_view> jars[] = {{hintChain(), "JarWaterHint"},
                                                                        {solutionChain(), "JarWaterSolution"}};
    // Both chains go through the same two steps: first with the kitchen sink's record taken out,
    // then with it put in.
    for (const auto& [chain, stage] : jars) {
        store = storeBefore(chain, stage);
        mergeInto(store, R"({"GreenHouseTable": {"Jar": "PickedUp"}, "Bathroom": {"Water": "PickedUp"},
                             "GreenHouseDeepShelf": {"Stone": "PickedUp"}, "OfficeKitchenSink": null})");
        EXPECT_EQ(walk(chain, store).stage, stage);
        // Adds only the sink's record; the jar, the water and the stone are still in the store
        // from the merge above. The stage must now be passed, and which stage comes next is left
        // open because it differs between the chains.
        mergeInto(store, R"({"OfficeKitchenSink": {"Tongs": "PickedUp"}})");
        EXPECT_NE(walk(chain, store).stage, stage);
    }
}

// Codes come from the answers header: each solution that gives one carries the header's values, in
// their order.
TEST(HintChain, SolutionsCarryTheCodesOfTheAnswers) {
    // Walks to one solution stage and returns its text. The stage is checked as well, so that
    // extra records which move the walk elsewhere are reported. It uses EXPECT because the ASSERT
    // macros return without a value and cannot stand in a lambda that returns a string.
    const auto solutionOf = [](std::string_view stage, const std::string& records = "{}") {
        SaveValue store = storeBefore(solutionChain(), stage);
        mergeInto(store, records);
        store.set("CurrentRoomClass", "Lift");
        const ChainAnswer answer = walk(solutionChain(), store);
        EXPECT_EQ(answer.stage, stage);
        return answer.text;
    };
    // Makes a list of words for inOrder from header values that are either ints or strings; an int
    // 7 becomes "7". The choice has to be if constexpr, because std::string(v) does not compile
    // for an int, and decay_t strips the const reference from the type first.
    const auto words = [](const auto& values) {
        std::vector<std::string> list;
        for (const auto& v : values) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, int>) list.push_back(std::to_string(v));
            else list.push_back(std::string(v));
        }
        return list;
    };
    EXPECT_TRUE(inOrder(solutionOf("ComboLockDialSolution"), words(answers::ChainLockColours)));
    // The colours must also be in the text when the lock has no record at all, a state in which a
    // stage may choose another text.
    EXPECT_TRUE(inOrder(solutionOf("ComboLockDialSolution", R"({"DirLock": null})"), words(answers::ChainLockColours)));
    std::vector<std::string> equations;
    for (const auto& fuse : answers::FuseEquations) equations.push_back(std::string(fuse.equation));
    EXPECT_TRUE(inOrder(solutionOf("ElevatorFuseSolution"), equations));
    EXPECT_TRUE(inOrder(solutionOf("UnlockDiagnosticSolution"),
                        {std::string(answers::PassCodeClue), std::to_string(answers::PassCodeShift), std::string(answers::PassCode)}));
    EXPECT_TRUE(inOrder(solutionOf("BuildingOfficeBackDoorSolution"), {std::string(answers::PushBoxCode)}));
    std::string dials;
    // The dials are joined into one number, since the text gives the combination as a single run
    // of digits: dials 4, 12 and 7 would become 4127. A leading zero drops out on both sides, as
    // numbersIn converts with std::stoi too.
    for (int d : answers::SafeCombination) dials += std::to_string(d);
    const std::vector<int> code{std::stoi(dials)};
    EXPECT_TRUE(holdsRun(solutionOf("SafeSolution"), code));
    EXPECT_TRUE(holdsRun(solutionOf("SafeSolution", R"({"BuildingOfficeLock": null})"), code));
    std::map<std::string_view, std::string_view> formColour;
    // Colours are looked up by form, so the order of the header's table does not matter.
    // operator[] below yields an empty colour for a form that is not in the map, so the three
    // names must match the header's spelling.
    for (const auto& form : answers::MicroscopeFormColours) formColour[form.form] = form.colour;
    const std::string crossing = solutionOf("SolveMicroscopeSolution");
    // Two separate checks: the goat's colour has to come somewhere after the cabbage's, and
    // somewhere after the wolf's. Nothing is asked about cabbage against wolf.
    EXPECT_TRUE(inOrder(crossing, {std::string(formColour["cabbage"]), std::string(formColour["goat"])}));
    EXPECT_TRUE(inOrder(crossing, {std::string(formColour["wolf"]), std::string(formColour["goat"])}));
    EXPECT_TRUE(inOrder(solutionOf("SporeMeshSolutionSolution"), words(answers::SporeColours)));
    EXPECT_TRUE(inOrder(solutionOf("SolveBookcaseSolution"), {std::string(answers::BookcaseWord)}));
    std::vector<std::string> strands;
    // Flattens the sets into one list, both strands of the first set, then both of the second and
    // so on, so the text must keep the pairs together in the header's order.
    for (const auto& set : answers::MicroscopeSets) strands.insert(strands.end(), {std::string(set[0]), std::string(set[1])});
    EXPECT_TRUE(inOrder(solutionOf("ElectronMicroscopeHints"), strands));
    std::vector<std::string> sliders;
    // "2" is spoken as "up", "0" as "down" and any other position as "middle", so "2", "0", "1"
    // becomes up, down, middle.
    for (std::string_view position : answers::SliderPattern)
        sliders.push_back(position == "2" ? "up" : position == "0" ? "down" : "middle");
    EXPECT_TRUE(inOrder(solutionOf("ContaimentCircuitSolution"), sliders));
    EXPECT_TRUE(inOrder(solutionOf("SolveLensPuzzelSolution"), words(answers::LensReadouts)));
    std::vector<std::string> screens;
    // The glyph is chosen by the value of the letter, the colour by its place i. Each screen
    // becomes "glyph in colour", and the colours need at least as many entries as the letters.
    for (std::size_t i = 0; i < answers::CalibratorLetters.size(); ++i)
        screens.push_back(std::string(answers::CalibratorGlyphs[std::size_t(answers::CalibratorLetters[i])]) + " in " +
                          std::string(answers::CalibratorColours[i]));
    EXPECT_TRUE(inOrder(solutionOf("ContainmentCalibratorSolution"), screens));
    // The arms come first and the centre last, and the text has to give them in that order with no
    // other number in between.
    std::vector<int> wheel(answers::SpinWheelArrangement.arms.begin(), answers::SpinWheelArrangement.arms.end());
    wheel.push_back(answers::SpinWheelArrangement.centre);
    EXPECT_TRUE(holdsRun(solutionOf("SpinWheelSolveSolution"), wheel));
    EXPECT_TRUE(holdsRun(solutionOf("UlamSolution"), {answers::NumberGridPrimes.begin(), answers::NumberGridPrimes.end()}));
}

// The shape lock's code follows the server-room table as it stands: swapped objects swap the cells'
// targets in the text of stage 13.
TEST(HintChain, TheShapeLockCodeFollowsTheTable) {
    // Returns an empty string for an object the answers table does not have.
    const auto targetOf = [](std::string_view object) {
        for (const auto& entry : answers::TableObjectTargets)
            if (entry.object == object) return std::string(entry.cell);
        return std::string();
    };
    // Turns a cell name around its underscore into the spoken order: "circle_red" becomes "red
    // circle".
    const auto spokenCell = [](const std::string& cell) {
        return cell.substr(cell.find('_') + 1) + " " + cell.substr(0, cell.find('_'));
    };
    // The sphere and the cube change places: cells 0 and 4 swap their targets.
    const std::string swapped = R"({"ServerRoomTable": {"EggplantAttached": "Yes", "0": "cube", "2": "eggplant",
                                    "5": "sphere"}})";
    SaveValue store = storeBefore(solutionChain(), "ShapePuzzleSolution");
    mergeInto(store, swapped);
    const std::array<std::string, ShapeLockCode::CELLS> code = ShapeLockCode::of(RoomRecord(store.get("ServerRoomTable")));
    // The cells do not follow the numbering of the table positions: with the sphere at "5" and the
    // cube at "0", cell 0 expects the sphere's target and cell 4 the cube's.
    const std::array<std::string, 5> expected{targetOf("sphere"), targetOf("orange"), targetOf("eggplant"),
                                              targetOf("apple"), targetOf("cube")};
    EXPECT_EQ(code, expected);
    std::vector<std::string> cells;
    for (const std::string& cell : expected) cells.push_back(spokenCell(cell));
    store.set("CurrentRoomClass", "Lift");
    // The code follows the reading of the objects, which names the same colours and shapes.
    const std::string text = walk(solutionChain(), store).text;
    // Cutting at the last occurrence of the first cell keeps the earlier reading of the objects
    // from satisfying the check. If that cell is not in the text at all, rfind gives npos and
    // substr throws.
    EXPECT_TRUE(inOrder(text.substr(text.rfind(cells.front())), cells)) << text;

    // The table as it starts: the panel has no cell for position "2" until the record names its object.
    EXPECT_EQ(ShapeLockCode::of(RoomRecord())[2], ShapeLockCode::NoCell);
    // The counterpart of the swap above: with an empty record cell 0 has the cube's target, after
    // the swap the sphere's.
    EXPECT_EQ(ShapeLockCode::of(RoomRecord())[0], targetOf("cube"));
}

// With the table rearranged (another object where the cylinder starts), the lock's room names the
// colours of the answer that opens it: every colour of the answers table's objects, and never the
// colour of the object no cell shows, whichever object was moved. The words come from the answers
// table, so they stay true when it changes.
TEST(HintChain, TheShapeLockColourHintNamesTheAnswersColours) {
    const auto colourOf = [](std::string_view cell) { return std::string(cell.substr(cell.find('_') + 1)); };
    std::set<std::string> answer;
    for (const auto& entry : answers::TableObjectTargets) answer.insert(colourOf(entry.cell));
    const std::string never = colourOf(ShapeLockCode::NoCell);
    // The checks below need the two groups to be disjoint. If the never colour were also an answer
    // colour, no hint could satisfy both halves.
    ASSERT_EQ(answer.count(never), 0u);
    // Collects which of the answer's colours, and whether the never colour, occur in the words.
    // Results are sets, so order and repetition do not count.
    const auto coloursIn = [&](std::string_view words) {
        std::set<std::string> named;
        for (const std::string& colour : answer)
            if (words.find(colour) != std::string_view::npos) named.insert(colour);
        if (words.find(never) != std::string_view::npos) named.insert(never);
        return named;
    };

    // Each row puts another object at "3" and the cylinder at "5", "1", "0" or "2", so the hint is
    // tried with the cylinder in four different places.
    const std::string arrangements[] = {
        R"({"ServerRoomTable": {"2": "eggplant", "3": "cube", "5": "cylinder"}})",
        R"({"ServerRoomTable": {"2": "eggplant", "1": "cylinder", "3": "apple"}})",
        R"({"ServerRoomTable": {"0": "cylinder", "2": "eggplant", "3": "sphere"}})",
        R"({"ServerRoomTable": {"2": "cylinder", "3": "eggplant"}})",
    };
    eachRow(arrangements, [&](const std::string& arrangement) {
        SCOPED_TRACE(arrangement);
        SaveValue store = storeBefore(hintChain(), "ShapePuzzleHint");
        mergeInto(store, arrangement);
        const std::string hint = answerIn(hintChain(), store, "BuildingOfficeShapePuzzle");
        const std::size_t but = hint.find(", but never ");
        // Both halves are cut at this position, and substr would throw on npos, so a hint without
        // the phrase ends the row here.
        ASSERT_NE(but, std::string::npos) << hint;
        // The sets must be equal, so the first half has to name every answer colour and not the
        // never colour; the second half names the never colour and no answer colour.
        EXPECT_EQ(coloursIn(std::string_view(hint).substr(0, but)), answer) << hint;
        EXPECT_EQ(coloursIn(std::string_view(hint).substr(but)), std::set<std::string>{never}) << hint;
        EXPECT_EQ(hint.find("cylinder"), std::string::npos) << hint;
    });
}
