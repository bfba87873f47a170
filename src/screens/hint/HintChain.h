#pragma once
#include <span>

#include "screens/hint/StageChain.h"

namespace vantrel::hints {

// The hint chain: 95 stages in story order, from the front door to the vortex, one file a chapter.
std::span<const Stage> hintChain();
std::span<const Stage> frontDoorHints();  // ExteriorHints .. EggplantHint
std::span<const Stage> shapeLockHints();  // ShapePuzzleHint .. VerezPowerSupplyHint
std::span<const Stage> ductFanHints();    // FanHints .. PlaceBlueTubeHint
std::span<const Stage> syringeHints();    // SyringePlace .. ElectronMicroscopeHouseLeverHints
std::span<const Stage> microscopeHints(); // ElectronMicroscopeHints .. LoadInjectorHint
std::span<const Stage> spinWheelHints();  // PlaceTemplateHint .. FinalHint

// The solution chain: 96 stages, one text each; it tests what the hint chain tests but for the
// bathroom mirror (a stage of its own here) and the hatch (the hand is not asked for).
std::span<const Stage> solutionChain();
std::span<const Stage> firstSolutions();  // ExteriorSolution .. PlaceBlueTubeSolution
std::span<const Stage> secondSolutions(); // SyringPlaceSolution .. FinalSolution

// Room lists more than one chapter answers with.
//
// The damaged or unwritten cube sits in the android's head: where the android is not in view.
inline constexpr Line androidElsewhere[] = {
    {"RoboticsDesk", "Take another look at the android on the workbench."},
    {"RoboticsRoom RoboticsRoomKoma RoboticsRoomKomaPuzzle", "Take another look at the android in the corner of the room."},
    {anyOtherRoom, "Something needs to be done back in the robotics workshop."},
};

// Something on the botany laboratory's table is to be picked up: from its other rooms (the room's
// own line and the text for any other room are the stage's).
inline constexpr Line botanyTableItem[] = {
    {"GreenHouse", "There's an item on the table that can be picked up."},
    {"GreenHouseVenus", "There's an item nearby that can be picked up."},
    {"GreenHouseDeep GreenHouseDeepBulb GreenHouseDeepShelf", "There's an item elsewhere in the botany laboratory."},
};

// Something in the genetics laboratory is to be picked up: from its other rooms (the line of the room
// holding it is the stage's).
inline constexpr Line geneticsLabItem[] = {
    {"GeneticsRoom", "There's an item in this room that can be picked up."},
    {"GeneticsRoomElectron GeneticsRoomMicroscope GeneticsRoomLensPuzzle GeneticsRoomBox",
     "There's an item elsewhere in this room that can be picked up."},
    {"SpinWheel", "An item can be picked up nearby."},
    {anyOtherRoom, "An item can be picked up - continue the search."},
};

inline constexpr std::string_view insideTheChamber = "Something can be done inside the chamber.";

} // namespace vantrel::hints
