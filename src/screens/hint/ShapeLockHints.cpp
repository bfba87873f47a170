// The hint chain from the shape lock to the android's power supply: the shape-and-colour lock, the
// elevator (unlocking it, its panel, three fuses and their equations), the server's passcode and the
// file cabinet, the damaged cube and its repair, the van's padlock, the greenhouse door, the giant
// plant, the orange robot's discs and the power supply.
//
// "LobbyComputer" spells its key "elevator" in lower case; "RoboticsBody" "Controller" is the red
// fuse; "ServerRoomTable" "3" is the object at position 3 of the table (the cylinder at the start).
#include "screens/hint/HintChain.h"

namespace vantrel::hints {

namespace {

// What to say once a fuse is in the player's hands.
constexpr Line kFusePlacing[] = {
    {"ElevatorPanel", "There's a place to use an item in here."},
    {"ElevatorFuse", "See whether the fuse fits anywhere on this circuit panel."},
    {"Elevator", "Take another look at the lower elevator panel."},
    {anyOtherRoom, "See what can be done in the elevator..."},
};

// 1. The server-room table's objects, seen through the computer's eye, open the shape lock.
constexpr std::string_view kBuildingOfficeRooms =
    "BuildingOffice BuildingOfficeDesk BuildingOfficePushBox BuildingOfficeCopier";
// Lines are picked by room, and one string may hold several room names parted by spaces.
// BuildingOfficeShapePuzzle has a line of its own and is therefore left out of
// kBuildingOfficeRooms: at the lock the player reads about shapes and colors, at
// BuildingOfficeCopier that a door can be unlocked.
constexpr Line ShapePuzzleBUNDLE00[] = {
    {"ServerRoomTable", "Imagine how the objects on the table would look through the eye of the large computer in the "
                        "center of the room."},
    {"ServerRoomPal", "Something can be learned from the computer's optical video feed."},
    {"ServerRoomComputer", "This computer holds a clue that can help now."},
    {"ServerRoom", "Study how the objects on the table relate to the computer."},
    {"BuildingOfficeShapePuzzle", "The shapes and colors here resemble the objects on the table in the server room."},
    {kBuildingOfficeRooms, "A door in this room can be unlocked."},
    {anyOtherRoom, "There's a door on the ground floor that can be opened."},
};
// The last row passes on to ShapePuzzleBUNDLE00 instead of giving a text, so only the five office
// rooms speak differently here. In ServerRoomPal, for example, no named row fits, anyOtherRoom
// hands over, and the answer is the line about the optical video feed.
constexpr Line ShapePuzzleBUNDLE01[] = {
    {"Office", "This room holds very useful information. Study the computers."},
    {"OfficeDesk", "There's useful information in this room."},
    {"OfficeDraftsman", "Try looking at the computer."},
    {"OfficeCircuit", "Try looking at another desk."},
    {"OfficeComputer", "The shapes and symbols shown in the 'PAL' section of this computer correspond to the objects on "
                       "the table in the server room and the buttons on the heavy door lock in the ground floor office."},
    {anyOtherRoom, ShapePuzzleBUNDLE00},
};
// While OfficeComputer is missing, the office rooms point the player to the clue on it; afterwards
// the same rooms fall to the general line of ShapePuzzleBUNDLE00.
constexpr Branch kShapeCylinderAtThree[] = {
    {missing("OfficeComputer"), ShapePuzzleBUNDLE01},
    {otherwise, ShapePuzzleBUNDLE00},
};
// Used once position 3 holds something other than the cylinder. The lock's line is a name in
// braces, which has to keep its exact spelling because the sentence itself is not in this table.
constexpr Line kShapeTableRearranged[] = {
    {"ServerRoomTable", "Try other arrangements of the objects on the table."},
    {"ServerRoomPal", "Study the arrangement of the objects on the screen, and how the computer's point of view differs "
                      "from your own."},
    {"ServerRoomComputer ServerRoom", "Take another look at the objects on the table."},
    {"BuildingOfficeShapePuzzle", "{ShapeLockColourHint}"},
    {kBuildingOfficeRooms, "The answer to opening a door in this room is to be found elsewhere."},
    {anyOtherRoom, "Something needs to be done in the server room."},
};
// An absent key "3" and the value "cylinder" mean the same thing, as the cylinder stands there at
// the start, so both rows lead to kShapeCylinderAtThree. With "3" at some other value neither fits
// and the rearranged lines are used. Dropping the lacks row would send an untouched table to those
// lines too. The missing row comes first, so the key is asked about only for a table that is
// there.
constexpr Branch ShapePuzzleBUNDLE02[] = {
    {missing("ServerRoomTable"), noHint},
    {lacks("ServerRoomTable", "3"), kShapeCylinderAtThree},
    {is("ServerRoomTable", "3", "cylinder"), kShapeCylinderAtThree},
    {otherwise, kShapeTableRearranged},
};

// 2. The elevator is unlocked at the lobby's security computer.
constexpr Line kUnlockElevatorRooms[] = {
    {"LobbyComputer", "The elevator can be unlocked using this program."},
    {"LobbyDesk", "Take another look at the computer."},
    {"LobbyCounter", "The computer may help."},
    {"Lobby", "Look around the security booth."},
    {anyOtherRoom, "See what can be done in the lobby..."},
};
constexpr Branch UnlockElevatorHint[] = {
    {missing("LobbyComputer"), noHint},
    {otherwise, kUnlockElevatorRooms},
};

// 3. The allen wrench from the copy-room desk opens the elevator's lower panel.
constexpr Line kPanelWrenchTaken[] = {
    {"Elevator", "Try using the allen wrench on the lower elevator panel."},
    {"ElevatorPanel", "The allen wrench can be used near here."},
    {anyOtherRoom, "Take a look at the elevator."},
};
// The desk has a line of its own, while BuildingOfficeShapePuzzle shares the room's line;
// kBuildingOfficeRooms groups them the other way round, so it cannot serve here.
constexpr Line kPanelWrenchInTheDesk[] = {
    {"BuildingOfficeDesk", "Try looking in the desk drawers."},
    {"BuildingOffice BuildingOfficeCopier BuildingOfficeShapePuzzle BuildingOfficePushBox",
     "There's an item to find in this room."},
    {anyOtherRoom, "Keep looking throughout the building. There are items to find."},
};
// Having the wrench changes only the text. The stage passes on FusePanelUnlocked in Elevator, so
// kPanelWrenchTaken keeps being given until the panel has been unlocked.
constexpr Branch ElevatorPanelBUNDLE[] = {
    {missing("BuildingOfficeDesk"), noHint},
    {is("BuildingOfficeDesk", "AllenWrench", "PickedUp"), kPanelWrenchTaken},
    {otherwise, kPanelWrenchInTheDesk},
};

// 4. The green fuse from behind the security desk.
constexpr Line GreenFuseBUNDLE00[] = {
    {"LobbyCounter", "There's an item here that can be picked up."},
    {"LobbyDesk LobbyComputer", "There's an item nearby that can be picked up."},
    {"Lobby", "See what you can find behind the security desk."},
    {anyOtherRoom, "There's an item to find... look around."},
};
// Picking the fuse up switches to kFusePlacing, which the red and blue fuses share; that table
// therefore names no color. The stage itself waits for GreenAttached in ElevatorFuse.
constexpr Branch GreenFuseBUNDLE01[] = {
    {is("LobbyCounter", "Fuse", "PickedUp"), kFusePlacing},
    {otherwise, GreenFuseBUNDLE00},
};

// 5. The red fuse beside the android's parts.
constexpr Line RedFuseBUNDLE00[] = {
    {"RoboticsBody", "Why not pick up the red fuse?"},
    {"RoboticsDesk", "Look at the desk more closely."},
    {"RoboticsRoom RoboticsRoomKoma RoboticsRoomKomaPuzzle", "There's an item to find in this room."},
    {anyOtherRoom, "There's more to find! Continue your investigation..."},
};
// The guard looks at ElevatorFuse, where the fuse goes, and not at RoboticsBody, where it lies:
// once the panel is known, the player is sent looking for the fuse even if RoboticsBody is still
// missing.
constexpr Branch RedFuseHint[] = {
    {missing("ElevatorFuse"), noHint},
    {is("RoboticsBody", "Controller", "PickedUp"), kFusePlacing},
    {otherwise, RedFuseBUNDLE00},
};

// 6. The blue fuse in the office's toolbox.
constexpr std::string_view kMoreInTheOffice = "There are more items to find. Look around the office.";
constexpr Line kBlueToolboxShut[] = {
    {"OfficeCircuit", "Why not look inside the toolbox?"},
    {"OfficeDesk", "Look at the tool box more closely."},
    {"Office", "Take a look at the tool box on the center desk."},
    {anyOtherRoom, kMoreInTheOffice},
};
constexpr Line kBlueToolboxOpen[] = {
    {"OfficeCircuit", "Why not pick up what's inside the toolbox?"},
    {"OfficeDesk", "Look at the tool box more closely."},
    {"Office", "Look at the work bench more closely."},
    {anyOtherRoom, kMoreInTheOffice},
};
// The order follows the player's steps: panel, toolbox, lid, fuse. With OfficeCircuit present and
// no Lid key the answer is kBlueToolboxShut; with the key there and Fuse not at "PickedUp" it is
// kBlueToolboxOpen. The lid is tested for being recorded, whatever its value, and before the fuse,
// so a taken fuse counts only after it.
constexpr Branch BlueFuseHint[] = {
    {missing("ElevatorFuse"), noHint},
    {missing("OfficeCircuit"), noHint},
    {lacks("OfficeCircuit", "Lid"), kBlueToolboxShut},
    {is("OfficeCircuit", "Fuse", "PickedUp"), kFusePlacing},
    {otherwise, kBlueToolboxOpen},
};

// 7. The fuse box's equations, with the sheets on the kitchen table.
constexpr std::string_view kOfficeRooms =
    "OfficeKitchenSink OfficeDesk OfficeCircuit OfficeDraftsman OfficeVerez OfficeProgrammer";
// Stands in both fuse-sheet tables for kOfficeRooms. OfficeKitchen, where the sheets lie, is kept
// out of that list because each table gives it a row of its own.
constexpr std::string_view kHelpRepairTheElevator = "There's information in this room that can help repair the elevator.";
constexpr Line kFuseSheetsUnread[] = {
    {"ElevatorFuse", "Look around the building for clues to this puzzle."},
    {"Elevator ElevatorPanel", "Look around the building for clues to the elevator's circuit box."},
    {"OfficeKitchen", "The sheets on the table can help with the elevator's circuit box."},
    {kOfficeRooms, kHelpRepairTheElevator},
    {anyOtherRoom, "There are more clues to discover."},
};
constexpr Line kFuseSheetsRead[] = {
    {"ElevatorFuse", "Try to get each of the three fuse color groups to equal the same amount."},
    {"Elevator ElevatorPanel", "The elevator's circuit box can be repaired."},
    {"OfficeKitchen", "The sheets on the table can help with the circuit box."},
    {kOfficeRooms, kHelpRepairTheElevator},
    {anyOtherRoom, "The elevator can be repaired. See what can be done."},
};
// Both guards give noHintNoStop, where the red and blue fuse stages give noHint for the same
// missing ElevatorFuse, so rows should not be copied between these stages without looking at which
// value they carry. The Book key in OfficeKitchen marks the sheets as read.
constexpr Branch ElevatorFuseHint[] = {
    {missing("ElevatorFuse"), noHintNoStop},
    {missing("OfficeKitchen"), noHintNoStop},
    {lacks("OfficeKitchen", "Book"), kFuseSheetsUnread},
    {otherwise, kFuseSheetsRead},
};

// 8. The two books that lead to the server's passcode.
constexpr Line UnlockDiagnosticBUNDLE01[] = {
    {"OfficeDraftsman", "Take a look in the book by the desk."},
    {"OfficeDesk", "Look at the desk on the right more closely."},
    {"OfficeVerez", "There's a clue nearby."},
    {"Office OfficeCircuit OfficeKitchen OfficeKitchenSink OfficeProgrammer", "There's a clue to discover in this room."},
    {anyOtherRoom, "There are more clues to find. Continue the investigation."},
};
// Despite its lower number this is the second step, given when the OfficeDraftsman book has been
// read and the one in the rocket room has not.
constexpr Line UnlockDiagnosticBUNDLE00[] = {
    {"RocketRoomDesk", "Study the book on the table."},
    {"RocketRoom", "There's a clue nearby."},
    {anyOtherRoom, "There are clues to discover. Keep searching."},
};
constexpr Line kDiagnosticBothBooksRead[] = {
    {"ServerRoomPal", "Look around this floor for clues that unlock a program on this computer."},
    {"ServerRoomComputer", "The information on the post-it note can help unlock a computer program."},
    {"ServerRoomTable ServerRoom", "A program on the large computer can be unlocked."},
    {"OfficeDraftsman", "The book here holds clues for the large computer in the server room."},
    {"OfficeDesk", "There's a clue nearby."},
    {"RocketRoomDesk", "The information in this book can help with the computer in the server room."},
    {"RocketRoom", "A clue on the desk can help with the computer in the server room."},
    {anyOtherRoom, "A device in the server room can be unlocked. Look around for clues."},
};
constexpr Branch kDiagnosticDraftsmanBookRead[] = {
    {has("RocketRoomDesk", "Book"), kDiagnosticBothBooksRead},
    {otherwise, UnlockDiagnosticBUNDLE00},
};
// Fixes the order in which the books are asked for. With only the rocket room's book read, the
// answer is still UnlockDiagnosticBUNDLE01, for the draftsman's; with only the draftsman's, it is
// UnlockDiagnosticBUNDLE00. Neither book is a condition of the stage, which passes on
// PassCodeSolved, so a player who enters the code without them moves on.
constexpr Branch UnlockDiagnosticBUNDLE02[] = {
    {has("OfficeDraftsman", "Book"), kDiagnosticDraftsmanBookRead},
    {otherwise, UnlockDiagnosticBUNDLE01},
};

// 9. The small key from the rocket room's desk opens the file cabinet.
constexpr Line kDrawerKeyTaken[] = {
    {"OfficeProgrammer", "See if you can unlock the file cabinet."},
    {"Office", "Something in this room can be unlocked."},
    {anyOtherRoom, "Something can be unlocked. Keep searching."},
};
constexpr Line ProgrammerDrawerBUNDLE00[] = {
    {"RocketRoomDesk", "There's a key on the table."},
    {"RocketRoom RocketRoomComputerDesk", "There's an item to find in this room."},
    {anyOtherRoom, "An item can be picked up. Look around."},
};
// The cabinet has to be present before its key is mentioned: a player who picked up the key first
// gets noHintNoStop until OfficeProgrammer is no longer missing.
constexpr Branch ProgrammerDrawerHint[] = {
    {missing("OfficeProgrammer"), noHintNoStop},
    {is("RocketRoomDesk", "Key", "PickedUp"), kDrawerKeyTaken},
    {otherwise, ProgrammerDrawerBUNDLE00},
};

// 10. The damaged cube goes into the server computer.
constexpr Line kBrokenCubeInTheAndroid[] = {
    {"RoboticsBody", "Try to find a way to repair the cube before inserting it into the android's head."},
    {anyOtherRoom, androidElsewhere},
};
constexpr Line BrokenVerezBUNDLE01[] = {
    {"ServerRoomComputer", "Try placing the cube into the machine inside this computer."},
    {"ServerRoom ServerRoomTable", "Something can be done in this room. Look at the computer more closely."},
    {"ServerRoomPal", "Take a look at the outside of this computer."},
    {anyOtherRoom, "Something can be done in the server room."},
};
// The damaged cube can also be put into the android's head. While it sits there the player does
// not have it for the server computer, so that case is tested first and has its own lines; in
// rooms other than RoboticsBody they defer to androidElsewhere.
constexpr Branch kBrokenCubeTaken[] = {
    {is("RoboticsBody", "CubeDamage", "Attached"), kBrokenCubeInTheAndroid},
    {otherwise, BrokenVerezBUNDLE01},
};
constexpr Line kBrokenCubeInTheCabinet[] = {
    {"OfficeProgrammer", "There's an item here that can be picked up."},
    {anyOtherRoom, "Look around there are more items to pick up."},
};
// Three places are told apart: the cabinet, the android and the player's hands. With Cube at
// "PickedUp" in OfficeProgrammer and CubeDamage not at "Attached" in RoboticsBody, the answer
// comes from BrokenVerezBUNDLE01, the server room lines.
constexpr Branch BrokenVerezBUNDLE[] = {
    {missing("OfficeProgrammer"), noHint},
    {is("OfficeProgrammer", "Cube", "PickedUp"), kBrokenCubeTaken},
    {otherwise, kBrokenCubeInTheCabinet},
};

// 11. The server's diagnostic repairs the cube.
constexpr Line kDiagnosticRooms[] = {
    {"ServerRoomPal", "Try seeing what can be done using the 'VEREZ DIAGNOSTIC' software tool on this computer."},
    {"ServerRoom ServerRoomTable ServerRoomComputer", "The computer in this room can be used to accomplish something."},
    {anyOtherRoom, "There's something that can be repaired."},
};
constexpr Branch RunVerezDiagnosticHint[] = {
    {missing("ServerRoomPal"), noHint},
    {otherwise, kDiagnosticRooms},
};

// 12. The bolt cutters take the padlock off the van's back.
constexpr Line OpenVanRearBUNDLE00[] = {
    {"ExteriorRear", "Why not try cutting the padlock off of the back of the van?"},
    {"ExteriorGrate ExteriorRearDumpster ExteriorCarFront", "Something nearby can be unlocked."},
    {"Exterior", "There could be something around the back."},
    {"ExteriorFireEscape ExteriorFireEscapeUpper", "Something below can be unlocked."},
    {anyOtherRoom, "There are new places to find. Continue..."},
};
constexpr Line OpenVanRearBUNDLE01[] = {
    {"RoboticsRoom", "Why not pick up the bolt cutters on the left?"},
    {"RoboticsDesk RoboticsBody RoboticsRoomKoma RoboticsRoomKomaPuzzle", "There's an item in this room that can be picked up."},
    {anyOtherRoom, "There's an item to find in the robotics workshop on the ground floor."},
};
// The numbers in these names give no order: here BUNDLE00 is for the later state, cutters in hand,
// while GreenFuseBUNDLE00 is for the earlier one. No room is tested for being missing, so both
// outcomes give a text.
constexpr Branch OpenVanRearHint[] = {
    {is("RoboticsRoom", "Cutters", "PickedUp"), OpenVanRearBUNDLE00},
    {otherwise, OpenVanRearBUNDLE01},
};

// 13. The gas mask from the van lets the player into the greenhouse.
constexpr Line kGreenHouseMaskTaken[] = {
    {"ThirdFloorHall", "Why not try using the gas mask to enter the room on the left?"},
    {anyOtherRoom, "New areas can be entered. Continue..."},
};
constexpr Line EnterGreenHouseBUNDLE01[] = {
    {"ExteriorCarRear", "Why not pick up the gas mask?"},
    {"ExteriorRear", "There's an item nearby that can be picked up."},
    {anyOtherRoom, "There are items to pick up."},
};
constexpr Branch kGreenHouseDoorsOpen[] = {
    {is("ExteriorCarRear", "GasMask", "PickedUp"), kGreenHouseMaskTaken},
    {otherwise, EnterGreenHouseBUNDLE01},
};
constexpr Line EnterGreenHouseBUNDLE00[] = {
    {"ThirdFloorHall", "Try opening the doors on the left."},
    {anyOtherRoom, "Continue searching... There's more to find."},
};
// The doors are asked about before the mask. A player who has the mask but has not opened the
// doors is told in ThirdFloorHall to try them; with the doors open and no mask,
// EnterGreenHouseBUNDLE01 leads to the van; with both, the hint is to put the mask to use.
constexpr Branch EnterGreenHouseHint[] = {
    {is("ThirdFloorHall", "GreenHouseDoorOpen", "Yes"), kGreenHouseDoorsOpen},
    {otherwise, EnterGreenHouseBUNDLE00},
};

// 14. The piece of metal from the fire escape jams the giant plant's jaws.
constexpr Line kVenusMetalTaken[] = {
    {"GreenHouseVenus", "Try using an inventory item to force the plant's jaws to stay open."},
    {"GreenHouse", "Look at the giant plant creature more closely."},
    {"GreenHouseTable GreenHouseSpore", "Something can be done in this room."},
    {"ThirdFloorHall", "Go into the room on the left."},
    {anyOtherRoom, "Something can be done on the third floor."},
};
constexpr Line VenusBUNDLE00[] = {
    {"ExteriorFireEscapeUpper", "Why not pick up the piece of metal?"},
    {"ExteriorFireEscape", "Try climbing to the top of the fire escape."},
    {"ExteriorRear", "See what's up on the fire escape."},
    {anyOtherRoom, "There are more items to find - Keep looking!"},
};
// Neither row asks whether GreenHouseVenus has been seen, so the metal is hinted at first; the
// plant is named only to a player who already has it.
constexpr Branch VenusBUNDLE01[] = {
    {is("ExteriorFireEscapeUpper", "Metal", "PickedUp"), kVenusMetalTaken},
    {otherwise, VenusBUNDLE00},
};

// 15. The orange disc from the plant's jaws, and the robot's five discs.
constexpr Line kKomaDiscTaken[] = {
    {"RoboticsRoomKoma", "Try using the orange disc taken from the large plant here."},
    {"RoboticsRoomKomaPuzzle", "Take a look at the five discs on the robot's face."},
    {"RoboticsRoom", "Look at the orange robot more closely."},
    {"RoboticsDesk RoboticsBody", "Something can be done elsewhere in this room."},
    {anyOtherRoom, "Something can be done in the robotics workshop."},
};
constexpr Line kKomaDiscInTheJaws[] = {
    {"GreenHouseVenus GreenHouse", "There's something in the plant's jaws."},
    {"GreenHouseTable GreenHouseSpore", "An item in this room can be picked up."},
    {anyOtherRoom, "There are more items to find..."},
};
// The disc comes out of the plant's jaws, so noHint is given while GreenHouseVenus is missing.
// Both paths of KomaPuzzleHint can end here, so a change to these rows shows up whether or not the
// robot's face has been seen.
constexpr Branch KomaPuzzleBUNDLE00[] = {
    {missing("GreenHouseVenus"), noHint},
    {is("GreenHouseVenus", "Disc", "PickedUp"), kKomaDiscTaken},
    {otherwise, kKomaDiscInTheJaws},
};
constexpr Line kKomaDiscOn[] = {
    {"RoboticsRoomKoma", "The robot's hood can be opened. Look at the dials on it."},
    {"RoboticsRoomKomaPuzzle", "Try starting with the bottom right disc, then the upper left."},
    {"RoboticsRoom", "Look at the orange robot more closely."},
    {"RoboticsDesk", "Something can be opened in this room."},
    {"RoboticsBody", "Something elsewhere in this room can be opened."},
    {anyOtherRoom, "Something can be solved in the robotics workshop on the ground floor."},
};
constexpr Branch KomaPuzzleBUNDLE01[] = {
    {is("RoboticsRoomKomaPuzzle", "Dial", "Attached"), kKomaDiscOn},
    {otherwise, KomaPuzzleBUNDLE00},
};
// The first row keeps the dial from being asked about while the puzzle room is missing. Traced
// through: room present, Dial not "Attached", Disc not "PickedUp" gives KomaPuzzleBUNDLE01, then
// KomaPuzzleBUNDLE00, then, if GreenHouseVenus is present, kKomaDiscInTheJaws.
constexpr Branch KomaPuzzleHint[] = {
    {missing("RoboticsRoomKomaPuzzle"), KomaPuzzleBUNDLE00},
    {otherwise, KomaPuzzleBUNDLE01},
};

// 16. The orange robot's power supply goes into the android's chest.
constexpr Line kPowerSupplyTaken[] = {
    {"RoboticsRoomKoma", "There's another place in this room to use the power supply."},
    {"RoboticsRoom RoboticsDesk", "Take a look at the dismantled android on the workbench."},
    {"RoboticsBody", "The hole in the android's chest is similar to the power chamber in the large orange robot."},
    {anyOtherRoom, "Head to the robotics workshop."},
};
constexpr Line VerezPowerSupplyBUNDLE00[] = {
    {"RoboticsRoomKoma", "Look at this robot's interior more closely."},
    {"RoboticsRoom", "Take another look at the large orange robot."},
    {"RoboticsDesk RoboticsBody", "There's something to find elsewhere in this room."},
    {anyOtherRoom, "There's something to discover in the robotics workshop."},
};
// The guard is on the destination, the android in RoboticsBody. PowerSupply is a key of two rooms:
// "PickedUp" is read from RoboticsRoomKoma to choose the text, while the stage passes on
// "Attached" in RoboticsBody.
constexpr Branch VerezPowerSupplyHint[] = {
    {missing("RoboticsBody"), noHintNoStop},
    {is("RoboticsRoomKoma", "PowerSupply", "PickedUp"), kPowerSupplyTaken},
    {otherwise, VerezPowerSupplyBUNDLE00},
};

// Sixteen rows, in the order of the numbered sections above. The second field is the condition for
// passing, the third the hint to give until then. BrokenVerezHint accepts "Gone" next to
// "Attached", so that the stage stays passed if the damaged cube's key moves from one to the
// other. The three fuses pass one by one on ElevatorFuse, and ElevatorFuseHint then asks for that
// same room to be solved.
constexpr Stage kStages[] = {
    {"ShapePuzzleHint", is("BuildingOfficeShapePuzzle", "Solved", "Yes"), ShapePuzzleBUNDLE02},
    {"UnlockElevatorHint", is("LobbyComputer", "elevator", "Yes"), UnlockElevatorHint},
    {"ElevatorPanelHints", is("Elevator", "FusePanelUnlocked", "Yes"), ElevatorPanelBUNDLE},
    {"GreenFuseHints", is("ElevatorFuse", "GreenAttached", "Yes"), GreenFuseBUNDLE01},
    {"RedFuseHint", is("ElevatorFuse", "RedAttached", "Yes"), RedFuseHint},
    {"BlueFuseHint", is("ElevatorFuse", "BlueAttached", "Yes"), BlueFuseHint},
    {"ElevatorFuseHint", is("ElevatorFuse", "Solved", "Yes"), ElevatorFuseHint},
    {"UnlockDiagnosticHint", is("ServerRoomPal", "PassCodeSolved", "Yes"), UnlockDiagnosticBUNDLE02},
    {"ProgrammerDrawerHint", is("OfficeProgrammer", "DrawerUnlocked", "Yes"), ProgrammerDrawerHint},
    {"BrokenVerezHint",
     anyOf(is("ServerRoomComputer", "CubeDamage", "Attached"), is("ServerRoomComputer", "CubeDamage", "Gone")),
     BrokenVerezBUNDLE},
    {"RunVerezDiagnosticHint", is("ServerRoomPal", "VerezRepaired", "Yes"), RunVerezDiagnosticHint},
    {"OpenVanRearHint", is("ExteriorRear", "TrunkUnlocked", "Yes"), OpenVanRearHint},
    {"EnterGreenHouseHint", is("ThirdFloorHall", "GasMaskAttached", "Yes"), EnterGreenHouseHint},
    {"VenusHint", is("GreenHouseVenus", "MetalAttached", "Yes"), VenusBUNDLE01},
    {"KomaPuzzleHint", is("RoboticsRoomKomaPuzzle", "Solved", "Yes"), KomaPuzzleHint},
    {"VerezPowerSupplyHint", is("RoboticsBody", "PowerSupply", "Attached"), VerezPowerSupplyHint},
};
// A mistake that wellFormed finds shows up on compiling and not in play. The second argument is
// left out here; unlike the chain in SecondSolutions.cpp, this one ends on an ordinary condition,
// PowerSupply at "Attached", and not on never.
static_assert(wellFormed(kStages));

} // namespace

// Views the array without copying it; the array has static storage, so a caller may keep the span.
// Its length, now 16, follows the table.
std::span<const Stage> shapeLockHints() { return kStages; }

} // namespace vantrel::hints
