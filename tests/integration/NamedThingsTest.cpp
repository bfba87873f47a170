/*
 * Checks that the words the hint and solution texts use for a thing are the words the player reads
 * on the screen. Two tables pair a piece of text with a label, one for things in rooms and one for
 * carried items, and a row is held first against the texts gathered from both chains. A room row
 * then seeds the store, enters the room, draws one frame and looks for a label that shows, can be
 * touched and answers as the expected area. An item row looks at the words recorded for the item's
 * two textures instead. The rig must be set up before the labels are made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "FramesRig.h"
#include "ShownLabels.h"
#include "engine/display/Stage.h"
#include "rooms/kit/Room.h"
#include "rooms/kit/RoomRegistry.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/hint/HintChain.h"
#include "screens/inventory/Inventory.h"
#include "screens/inventory/ItemTable.h"
#include "support/EachRow.h"

using namespace vantrel;
using namespace vantrel::testing;

namespace {

// A thing a hint or a solution names: the stage whose text names it, its words as the text has
// them, the room the text sends the player to, the words of the label that shows it there (words
// of the text too: the label carries the text's words), the touch area a tap on that label reaches
// ("" for a place's own name, which answers no touch), and the records the room is entered with
// (the state the text speaks of: a drawer open, a lid off).
struct Named {
    // The fields are matched with different strictness. The stage is looked up as an exact key and
    // the words must stand in one of its texts letter for letter, capitals included, while the
    // label is compared without regard to case, spacing or curly quotes. The room must equal the
    // name the game reports after entering. An empty area accepts whatever a touch on the label
    // answers, so it checks less than a named one. The views point at string literals, which last
    // as long as the program.
    std::string_view stage, words, room, label, area;
    // A JSON object keyed by room name, each value holding that room's records. The default seeds
    // nothing, so the room is entered with no record of its own or of another room. A row may have
    // to seed a different room than the one it enters: the nodes of OfficeBugWire are looked for
    // with OfficeCircuit's Controller set to Attached. Values are not spelled alike everywhere,
    // "open" in BuildingOfficeDesk and "Open" in ExteriorGrate, so a new row should take its value
    // from the room concerned.
    std::string_view records = "{}";
};

// A carried thing a hint or a solution names: its item's tile in the bar and its close-up carry the
// label (the item's description, the system's own words, stays as it is).
struct NamedItem {
    // Held against the texts by the same rules as a room row. There is no room and no record here,
    // because the words of an item are looked up by texture and no room is entered for them.
    std::string_view stage, words;
    // Selects the entry of the item table whose small and detail textures are examined; its name
    // goes into the failure trace. One item may stand in several rows, once for each wording the
    // texts use for it.
    Item item;
    // Must be found in the words of both textures. It may be shorter than the quoted words, as
    // with "piece of metal" taken from "the twisted piece of metal", but it has to be one unbroken
    // run of them.
    std::string_view label;
};

// clang-format off
constexpr Named kNamed[] = {
    // ---- The front door to the eggplant ------------------------------------------------------------
    {"ExteriorSolution", "a rainwater drain", "ExteriorRear", "drain", "grate"},
    {"ExteriorSolution", "beside the van", "ExteriorRear", "van", "car"},
    {"ExteriorSolution", "Remove the cover", "ExteriorGrate", "cover", "grate"},
    {"ExteriorSolution", "pick up the key card", "ExteriorGrate", "key card", "keys", R"({"ExteriorGrate": {"Grate": "Open"}})"},
    {"ExteriorSolution", "open the front entrance", "Exterior", "front entrance", "lobby"},
    {"ExteriorHints", "the front door", "Exterior", "front door", "lobby"},
    {"ExteriorHints", "the object lying in the drain", "ExteriorGrate", "drain", "grate"},
    {"ManagementDoorSolution", "the computer behind the security desk in the lobby", "Lobby", "security desk", "LobbyCounter"},
    {"ManagementDoorSolution", "the computer behind the security desk", "LobbyDesk", "computer", "computer"},
    {"ManagementDoorSolution", "unlock the door to management and the workshop", "LobbyComputer", "management", "door"},
    {"ManagementDoorSolution", "the door on the left side of the lobby", "Lobby", "door on the left", "LobbyLeft"},
    {"ManagementDoorHint", "Take a closer look at the front desk.", "Lobby", "front desk", "LobbyCounter"},
    {"ComboLockDialSolution", "the brass knob from the top left drawer of the copy room desk", "BuildingOffice", "copy room desk", "desk"},
    {"ComboLockDialSolution", "the top left drawer", "BuildingOfficeDesk", "top left drawer", "drawer_upper"},
    {"ComboLockDialSolution", "the brass knob", "BuildingOfficeDesk", "brass knob", "knob", R"({"BuildingOfficeDesk": {"DrawerUpper": "open"}})"},
    {"ComboLockDialSolution", "the lock on the chained door of the second floor landing", "SecondFloorHall", "chained door", "dirLock"},
    {"ComboLockDialSolution", "The nearby painting", "SecondFloorHall", "painting", "bathroom_door"},
    {"ComboLockDialSolution", "turn the dial", "DirLock", "dial", "", R"({"DirLock": {"KnobAttached": "Yes"}})"},
    {"ComboLockDialHint", "the brass knob found in the copy room", "BuildingOffice", "copy room", ""},
    {"BathroomDoorSolution", "the cleaning cart on the second floor landing", "SecondFloorHall", "cleaning cart", "cart"},
    {"BathroomDoorSolution", "the paper towels", "SecondFloorCart", "paper towels", "paperTowels"},
    {"BathroomDoorSolution", "the spray bottle", "SecondFloorCart", "spray bottle", "spraycan"},
    {"BathroomDoorSolution", "In the office kitchenette", "Office", "kitchenette", "kitchen"},
    {"BathroomDoorSolution", "spray the slimy door knob", "OfficeKitchen", "slimy door knob", "bathroom"},
    {"BathroomDoorHint", "the slime and soap from the door handle", "OfficeKitchen", "door", "bathroom", R"({"OfficeKitchen": {"SlimeSoaped": "Yes"}})"},
    {"ProgramSplatControllerSolution", "the box on the copy room desk", "BuildingOfficeDesk", "box", "box"},
    {"ProgramSplatControllerSolution", "the micro-controller", "BuildingOfficeDesk", "micro-controller", "fuse", R"({"BuildingOfficeDesk": {"Box": "open"}})"},
    {"ProgramSplatControllerSolution", "the programming machine in the second floor office", "Office", "programming machine", "programmer"},
    {"ProgramSplatControllerSolution", "the programming machine", "OfficeProgrammer", "programming machine", "lid"},
    {"ProgramSplatControllerSolution", "On the computer beside it", "OfficeProgrammer", "computer", "computer"},
    {"ProgramSplatControllerSolution", "the four motor quadrants", "OfficeSplatComputer", "motor", "motor"},
    {"ProgramSplatControllerSolution", "install the program", "OfficeSplatComputer", "install", "vovivari"},
    {"BugWireSolution", "the spider robot on the office desk", "OfficeDesk", "spider robot", "circuitDesk"},
    {"BugWireSolution", "the spider robot on the office desk", "OfficeCircuit", "spider robot", "spider"},
    {"BugWireSolution", "Under the magnifier", "OfficeCircuit", "magnifier", "glass"},
    {"BugWireSolution", "connect the robot's nodes", "OfficeBugWire", "nodes", "balls", R"({"OfficeCircuit": {"Controller": "Attached"}})"},
    {"CarDoorSolution", "the car keys lying beside the toolbox in the second floor offices", "OfficeCircuit", "car keys", "screwdriver"},
    {"CarDoorSolution", "the door of the van's front cabin behind the building", "ExteriorRear", "front cabin", "car_front_door"},
    {"VentSolution", "Put the keys in the van's ignition", "ExteriorCarFront", "ignition", "keySlot"},
    {"VentSolution", "the glove box", "ExteriorCarFront", "glove box", "glovebox"},
    {"VentSolution", "take the screwdriver from the glove box", "ExteriorCarFront", "screwdriver", "keyCard", R"({"ExteriorCarFront": {"KeysAttached": "Yes", "GloveBox": "Open"}})"},
    {"VentSolution", "the air vent in the second floor bathroom", "Bathroom", "air vent", "vent"},
    {"SplatSolution", "the small hole in the duct", "BathroomDuctExit", "small hole", "hole"},
    {"SplatSolution", "opens the right hand vent from behind", "BathroomDuct", "right hand vent", "vent_door"},
    {"SplatSolution", "opens the right hand vent from behind", "BathroomDuctExit", "right hand vent", "server"},
    {"ElectricBoxSolution", "the breaker box to the left of the big computer in the dark server room", "ServerRoom", "breaker box", "bigbox_lid"},
    {"BigElectricBoxSolution", "the breaker box on the right side of the server room", "ServerRoom", "breaker box", "lilbox_lid"},
    {"EggplantSolution", "the mini-refrigerator in the office kitchenette", "OfficeKitchen", "mini-refrigerator", "fridge"},
    {"EggplantSolution", "Take the eggplant", "OfficeKitchen", "eggplant", "eggplant", R"({"OfficeKitchen": {"FridgeOpen": "Open"}})"},
    {"EggplantSolution", "the table in the server room", "ServerRoom", "table", "table"},
    {"EggplantHint", "Take a look in the mini-fridge.", "OfficeKitchen", "mini-fridge", "fridge"},
    // ---- The shape lock to the android's power supply ------------------------------------------------
    {"ShapePuzzleSolution", "The lock of the heavy metal door in the ground floor office", "BuildingOffice", "heavy metal door", "robotics_door"},
    {"ShapePuzzleSolution", "the objects on the server room table", "ServerRoomTable", "object", ""},
    {"ShapePuzzleSolution", "as its computer sees them", "ServerRoomTable", "computer", ""},
    {"UnlockElevatorSolution", "On the security computer in the lobby", "LobbyDesk", "computer", "computer"},
    {"UnlockElevatorSolution", "select the elevator", "LobbyComputer", "elevator", "elevator"},
    {"ElevatorPanelSolution", "the Allen wrench from the middle drawer of the copy room desk", "BuildingOfficeDesk", "middle drawer", "drawer_middle"},
    {"ElevatorPanelSolution", "the Allen wrench", "BuildingOfficeDesk", "Allen wrench", "allen_wrench", R"({"BuildingOfficeDesk": {"DrawerMiddle": "open"}})"},
    {"ElevatorPanelSolution", "the elevator's lower fuse panel", "Elevator", "lower fuse panel", "fusebox"},
    {"GreenFuseSolution", "the cabinet behind the security desk in the lobby", "LobbyCounter", "cabinet", "drawer"},
    {"GreenFuseSolution", "the green fuse", "LobbyCounter", "green fuse", "fuse", R"({"LobbyCounter": {"Drawer": "Open"}})"},
    {"GreenFuseSolution", "the elevator's circuit box", "Elevator", "circuit box", "fusebox"},
    {"RedFuseSolution", "the red fuse lying beside the android parts in the robotics workshop", "RoboticsDesk", "red fuse", "body"},
    {"RedFuseSolution", "the red fuse", "RoboticsBody", "red fuse", "controller"},
    {"BlueFuseSolution", "the toolbox on the center desk of the second floor office", "Office", "toolbox", "desk"},
    {"BlueFuseSolution", "the toolbox on the center desk", "OfficeDesk", "toolbox", "circuitDesk"},
    {"BlueFuseSolution", "the toolbox", "OfficeCircuit", "toolbox", "lid"},
    {"BlueFuseSolution", "the blue fuse", "OfficeCircuit", "blue fuse", "fuse", R"({"OfficeCircuit": {"Lid": "Open"}})"},
    {"ElevatorFuseSolution", "the three circuits of the elevator's circuit box", "ElevatorFuse", "circuit", ""},
    {"ElevatorFuseSolution", "the three sheets on the office kitchen table", "OfficeKitchen", "sheets", "book"},
    {"BathroomMirrorHint", "the mirror in the bathroom", "Bathroom", "mirror", "mirror"},
    {"BathroomMirrorHint", "the message hidden behind the mirror", "Bathroom", "message", "wall", R"({"Bathroom": {"MirrorUnlocked": "Yes", "Mirror": "Open"}})"},
    {"UnlockDiagnosticSolution", "The post-it note on the server computer", "ServerRoomComputer", "post-it note", "book"},
    {"UnlockDiagnosticSolution", "The cryptography book", "RocketRoomDesk", "cryptography book", "book"},
    {"UnlockDiagnosticSolution", "the book on computer history", "OfficeDraftsman", "computer history", "book"},
    {"UnlockDiagnosticSolution", "the diagnostic screen", "ServerRoomPal", "diagnostic", "button_verez"},
    {"ProgrammerDrawerSolution", "the table in the center of the rocketry room", "RocketRoom", "table in the center", "desk"},
    {"ProgrammerDrawerSolution", "Take the key", "RocketRoomDesk", "key", "key"},
    {"ProgrammerDrawerSolution", "the filing cabinet in the left corner of the second floor office", "Office", "filing cabinet", "programmer"},
    {"ProgrammerDrawerSolution", "the filing cabinet in the left corner of the second floor office", "Office", "filing cabinet", "programmer", R"({"OfficeProgrammer": {"UpperDrawer": "Open"}})"},
    {"ProgrammerDrawerSolution", "the filing cabinet", "OfficeProgrammer", "filing cabinet", "drawer_upper"},
    {"BrokenVerezSolution", "the damaged cube from the box in the filing cabinet", "OfficeProgrammer", "damaged cube", "cube", R"({"OfficeProgrammer": {"DrawerUnlocked": "Yes", "UpperDrawer": "Open", "Box": "Open"}})"},
    {"BrokenVerezSolution", "the machine inside the left tower of the server computer", "ServerRoomComputer", "machine", "core", R"({"ServerRoomComputer": {"Lid": "Open"}})"},
    {"RunVerezDiagnosticSolution", "the VEREZ DIAGNOSTIC program", "ServerRoomPal", "VEREZ DIAGNOSTIC", "button_verez"},
    {"OpenVanRearSolution", "the bolt cutters from the robotics workshop", "RoboticsRoom", "bolt cutters", "cutter"},
    {"OpenVanRearSolution", "cut the padlock off the back of the van", "ExteriorRear", "padlock", "trunk"},
    {"OpenVanRearHint", "the bolt cutters on the left", "RoboticsRoom", "bolt cutters", "cutter"},
    {"EnterGreenHouseSolution", "the gas mask from the back of the van", "ExteriorCarRear", "gas mask", "gas_mask"},
    {"EnterGreenHouseSolution", "the door on the left of the third floor hall", "ThirdFloorHall", "door", "greenHouse"},
    {"VenusSolution", "the top of the fire escape behind the building", "ExteriorFireEscape", "top of the fire escape", "stairs"},
    {"VenusSolution", "the twisted piece of metal", "ExteriorFireEscapeUpper", "twisted piece of metal", "metal"},
    {"VenusSolution", "the giant plant creature's jaws", "GreenHouse", "giant plant creature", "venus"},
    {"VenusSolution", "the giant plant creature's jaws", "GreenHouseVenus", "jaws", "mouth"},
    {"VenusHint", "Try climbing to the top of the fire escape.", "ExteriorFireEscape", "top of the fire escape", "stairs"},
    {"VenusHint", "See what's up on the fire escape.", "ExteriorRear", "fire escape", "fire_escape"},
    {"KomaPuzzleSolution", "the orange robot's five dials", "RoboticsRoomKomaPuzzle", "five dials", ""},
    {"KomaPuzzleHint", "the five discs on the robot's face", "RoboticsRoomKomaPuzzle", "five discs", ""},
    {"KomaPuzzleHint", "the orange disc taken from the large plant", "RoboticsRoomKoma", "disc", "puzzle"},
    {"KomaPuzzleHint", "Look at the orange robot more closely.", "RoboticsRoom", "orange robot", "hercules"},
    {"KomaPuzzleHint", "The robot's hood can be opened.", "RoboticsRoomKoma", "hood", "hood"},
    {"KomaPuzzleHint", "There's something in the plant's jaws.", "GreenHouseVenus", "jaws", "mouth", R"({"GreenHouseVenus": {"MetalAttached": "Yes"}})"},
    {"VerezPowerSupplySolution", "the power supply from the unlocked orange robot", "RoboticsRoomKoma", "power supply", "power_supply", R"({"RoboticsRoomKomaPuzzle": {"Solved": "Yes"}, "RoboticsRoomKoma": {"HoodUnlocked": "Yes", "Hood": "Open", "Container": "Open"}})"},
    {"VerezPowerSupplySolution", "Open the chest of the android on the workbench", "RoboticsBody", "chest", "chest"},
    {"VerezPowerSupplyHint", "The hole in the android's chest", "RoboticsBody", "hole", "hole", R"({"RoboticsBody": {"Chest": "Open", "ChestHole": "Open"}})"},
    // ---- The duct fan to the blue tube -----------------------------------------------------------------
    {"FanSolution", "the broken mop handle from beside the cleaning cart on the landing", "SecondFloorHall", "cleaning cart", "cart"},
    {"FanSolution", "the broken mop handle", "SecondFloorCart", "broken mop handle", "stick"},
    {"FanHints", "Why not pick up the broken mop pole?", "SecondFloorCart", "broken mop", "stick"},
    {"FanSolution", "jam the fan in the air duct", "BathroomDuct", "fan", "fan_door"},
    {"FanSolution", "jam the fan in the air duct", "BathroomDuctFan", "fan", "fan"},
    {"HardDriveSolution", "the mechanical claw from beside the workbench in the robotics workshop", "RoboticsDesk", "mechanical claw", "claw"},
    {"HardDriveSolution", "the hard drive behind the stopped fan", "BathroomDuctFan", "hard drive", "hardDrive", R"({"BathroomDuctFan": {"Stick": "Attach"}})"},
    {"MPPIDVerezSolution", "the repaired cube from the computer in the server room", "ServerRoomComputer", "repaired cube", "core", R"({"ServerRoomComputer": {"Lid": "Open", "CubeDamage": "Gone", "Cube": "Attached", "VerezRepaired": "Yes"}})"},
    {"MPPIDVerezSolution", "the machine beside the computer on the left of the rocketry room", "RocketRoom", "machine", "computer"},
    {"MPPIDVerezSolution", "the machine beside the computer", "RocketRoomComputerDesk", "machine", "machine"},
    {"MPPIDHDDSolution", "the computer tower on the left side of the rocketry room", "RocketRoomComputerDesk", "computer tower", "tower"},
    {"VerezWriteSolution", "select the MPP-IP entry", "RocketRoomComputer", "MPP-IP", "tab_02", R"({"RocketRoomComputerDesk": {"Cube": "Attached", "HDD": "Attached", "ComputerOn": "Yes"}})"},
    {"VerezPowerCableSolution", "one of the black cables from the legs of the hanging android", "RoboticsDesk", "black cable", "cord"},
    {"VerezPowerCableSolution", "connect the android's head to its torso", "RoboticsBody", "torso", "pelvis"},
    {"VerezPowerCableHint", "connect the android's head to its body", "RoboticsBody", "head", "lid"},
    {"VerezCubeSolution", "the android's brain case", "RoboticsBody", "brain case", "lid"},
    {"VerezCubeHint", "the faceted cube inside the android's head case", "RoboticsBody", "head case", "lid"},
    {"TurnOnVerezHint", "Try closing the lid of the android's brain case.", "RoboticsBody", "brain case", "lid", R"({"RoboticsBody": {"Lid": "Open"}})"},
    {"TurnOnVerezHint", "Try closing the lid over the power-supply in the android's chest.", "RoboticsBody", "lid", "hole_lid", R"({"RoboticsBody": {"Chest": "Open", "ChestHole": "Open", "PowerSupply": "Attached"}})"},
    {"VerezCubeHint", "the faceted cube inside the android's head case", "RoboticsBody", "cube", "cube", R"({"RoboticsBody": {"Lid": "Open"}})"},
    {"TurnOnVerez", "Close the lids of the android's head and chest.", "RoboticsBody", "head", "lid", R"({"RoboticsBody": {"Lid": "Open", "Chest": "Open"}})"},
    {"VerezEthernetSolution", "the purple network cable from the third floor hall", "ThirdFloorHall", "purple network cable", "ethernet"},
    {"VerezEthernetHint", "Why not pick up the purple cable lying on the floor?", "ThirdFloorHall", "purple", "ethernet"},
    {"ListenToVerezSolution", "ask it to unlock the door on the third floor", "ThirdFloorHall", "door", "lab"},
    {"BuidlingOfficePushButtonSolution", "the panel with six buttons from the drawer of the rocketry room's computer desk", "RocketRoomComputerDesk", "panel with six buttons", "pushbox", R"({"RocketRoomComputerDesk": {"SmallDrawer": "Open"}})"},
    {"BuidlingOfficePushButtonSolution", "the drawer of the rocketry room's computer desk", "RocketRoomComputerDesk", "drawer", "drawer_small"},
    {"BuidlingOfficePushButtonSolution", "the slot beside the locked door of the copy room", "BuildingOffice", "slot", "push_box"},
    {"BuildingOfficePushButtonHint", "the keypad on the wall next to the left hand door", "BuildingOffice", "keypad", "push_box"},
    {"BuildingOfficeBackDoorSolution", "The lobby phone", "LobbyDesk", "phone", "phone"},
    {"BuildingOfficeBackDoorSolution", "the elevator's emergency speaker", "Elevator", "emergency speaker", "emergency"},
    {"BuildingOfficeBackDoorSolution", "the van's radio", "ExteriorCarFront", "radio", "radio"},
    {"BuildingOfficeBackDoorSolution", "the booklet on the copy room desk", "BuildingOfficeDesk", "booklet", "book"},
    {"BuildingOfficeBackDoorSolution", "Enter it on the six-button panel", "BuildingOfficePushBox", "six-button panel", "", R"({"BuildingOfficePushBox": {"PushBox": "Attached"}})"},
    {"SafeSolution", "The painting over the safe", "BuildingOfficeBack", "painting", "painting"},
    {"SafeSolution", "an ink-blot page in the book on the copier", "BuildingOfficeCopier", "book", "paper", R"({"BuildingOfficeCopier": {"Lid": "Open"}})"},
    {"SafeSolution", "the rocketry room's whiteboard", "RocketRoomSatStation", "whiteboard", "board"},
    {"SafeSolution", "Set the safe's dials", "BuildingOfficeLock", "dial", ""},
    {"SafeHints", "There's a clue on the bed of the copy machine.", "BuildingOffice", "copy machine", "copier"},
    {"GreenHouseRedTubeSolution", "the glass tube from the wall safe in the reading room", "BuildingOfficePainting", "glass tube", "tube", R"({"BuildingOfficeLock": {"Solved": "Yes"}, "BuildingOfficePainting": {"Painting": "Open", "SafeUnlocked": "Yes", "Safe": "Open"}})"},
    {"GreenHouseRedTubeSolution", "the wall safe in the reading room", "BuildingOfficePainting", "wall safe", "safe", R"({"BuildingOfficePainting": {"Painting": "Open"}})"},
    {"GreenHouseRedTubeSolution", "the machine on the table in the botany lab", "GreenHouse", "machine", "table"},
    {"GreenHouseRedTubeSolution", "the machine on the table in the botany lab", "GreenHouseTable", "machine", "machine"},
    {"EmptyTubeCoffeeMachineSolution", "the machine beside the laptop in the central lab", "Lab", "machine", "desk"},
    {"EmptyTubeCoffeeMachineSolution", "the machine beside the laptop", "LabDesk", "machine", "tube"},
    {"EmptyTubeCoffeeMachineSolution", "rotate the shapes of the laptop's program", "LabDesk", "laptop", "screen"},
    {"EmptyTubeCoffeeMachineHint", "Why not pick up the glass tube in the sink?", "OfficeKitchenSink", "glass tube", "tongs"},
    {"PlaceBlueTubeSolution", "the machine in the middle of the botany lab", "GreenHouse", "machine", "table"},
    {"PlaceBlueTubeHint", "the glass tube now filled with a blue fluid", "LabDesk", "blue", "tube", R"({"LabDesk": {"TubeAttached": "Yes", "TubeFull": "Yes"}, "LabHexPuzzle": {"Solved": "Yes"}})"},
    // ---- The syringe to the DNA machine's levers ---------------------------------------------------------
    {"SyringPlaceSolution", "the syringe from the table in the central lab", "Lab", "table", "desk"},
    {"SyringPlaceSolution", "Take the syringe", "LabDesk", "syringe", "syringe"},
    {"SyringPlaceSolution", "the tilted platform of the machine in the botany lab", "GreenHouseTable", "tilted platform", "syringe"},
    {"SlideSolution", "the metal briefcase on the reading room desk", "BuildingOfficeBack", "reading room desk", "desk"},
    {"SlideSolution", "the metal briefcase", "BuildingOfficeTable", "metal briefcase", "case"},
    {"SlideSolution", "Take the glass slide", "BuildingOfficeTable", "glass slide", "stone", R"({"BuildingOfficeTable": {"Case": "Open"}})"},
    {"SlideSolution", "the lens of the botany lab's microscope", "GreenHouseTable", "microscope", "microscope"},
    {"SolveMicroscopeSolution", "The pump carries the cell forms", "GreenHouseMicroscope", "pump", ""},
    {"SolveMicroscopeSolution", "the green cell wall", "GreenHouseMicroscope", "cell wall", ""},
    {"SporeMeshSyringeSolution", "the growth covering the right hand door of the botany lab", "GreenHouse", "growth", "door"},
    {"SporeMeshSolutionSolution", "The print-outs on the botany table", "GreenHouseTable", "print-outs", "book"},
    {"AcidCoffeeSolution", "the empty coffee pot from the genetics lab", "GeneticsRoom", "coffee pot", "desk"},
    {"AcidCoffeeSolution", "the empty coffee pot", "GeneticsRoomDesk", "coffee pot", "tube"},
    {"AcidCoffeePotHint", "Why not pick up the coffee pot?", "GeneticsRoomDesk", "coffee pot", "tube"},
    {"AcidCoffeeSolution", "the corrosive waste beside the dumpster behind the building", "ExteriorRear", "corrosive waste", "dumpster"},
    {"AcidCoffeeSolution", "the corrosive waste beside the dumpster", "ExteriorRearDumpster", "corrosive waste", "bio_lid"},
    {"AcidCoffeeSolution", "the corrosive waste beside the dumpster", "ExteriorRearDumpster", "corrosive waste", "acid", R"({"ExteriorRearDumpster": {"BioLid": "Off"}})"},
    {"AcidCoffeePotHint", "Take another look at the waste receptacle.", "ExteriorRear", "waste", "dumpster"},
    {"AcidCoffeeSolution", "the seal of the central lab's door", "Lab", "seal", "door"},
    {"AcidCoffeeSolution", "the seal of the central lab's door", "LabDoor", "seal", "lock"},
    {"AcidCoffeePotHint", "the sealed door on the far side of the room", "Lab", "sealed door", "door"},
    {"MaldrethBookSolution", "the book from the shelf in the deep lab's chemistry room", "DeepLab", "shelf", "fridge"},
    {"MaldrethBookSolution", "the book from the shelf", "DeepLabFridge", "book", "book"},
    {"MaldrethBookSolution", "the bookcase in the reading room", "BuildingOfficeBack", "bookcase", "book_case"},
    {"BookQuorinSolution", "the book from the chair behind the reading room desk", "BuildingOfficeTable", "book", "book"},
    {"BookVarnothHint", "the book from the cabinet deep inside the botany lab", "GreenHouseDeepShelf", "book", "book", R"({"GreenHouseDeepShelf": {"Right": "Open"}})"},
    {"BookVarnothHint", "Why not take a look inside the overhead cabinet?", "GreenHouseDeepShelf", "overhead cabinet", "right"},
    {"BookTessilyHint", "the book from the front compartment of the van", "ExteriorCarFront", "book", "book"},
    {"BookTessilyHint", "Take a look inside the front compartment of the van.", "ExteriorRear", "front", "car_front_door"},
    {"SolveBookcaseSolution", "the mythology book in the back of the van", "ExteriorCarRear", "mythology book", "book"},
    {"SolveBookShelf", "Take a look inside the rear compartment of the van.", "ExteriorRear", "rear compartment", "trunk_interior", R"({"ExteriorRear": {"TrunkUnlocked": "Yes", "TrunkOpen": "Yes"}})"},
    {"DNACanisterSolution", "the large refrigerator in the deep lab", "DeepLab", "large refrigerator", "fridge"},
    {"DNACanisterSolution", "the pressurized container of purple fluid", "DeepLabFridge", "container", "fridge_01", R"({"DeepLabFridge": {"Door_1": "Open"}})"},
    {"DNACanisterSolution", "the slot on the microscope in the genetics lab", "GeneticsRoom", "microscope", "electron"},
    {"DNACanisterSolution", "the slot on the microscope", "GeneticsRoomElectron", "slot", "dna"},
    {"ElectronCytosineHint", "the bottle of red fluid from the small refrigerator deep in the botany lab", "GreenHouseDeepShelf", "small refrigerator", "fridge"},
    {"ElectronCytosineHint", "the bottle of red fluid", "GreenHouseDeepShelf", "bottle of red fluid", "vial", R"({"GreenHouseDeepShelf": {"Fridge": "Open"}})"},
    {"ElectronCytosineHint", "the device beside the microscope in the genetics lab", "GeneticsRoomElectron", "device", "bottle_c"},
    {"ElectronAdenineHint", "the bottle of green fluid from the large refrigerator in the deep lab", "DeepLabFridge", "bottle of green fluid", "fridge_05", R"({"DeepLabFridge": {"Door_5": "Open"}})"},
    {"ElectronMicroscopeHouseLeverSolution", "the black hose dangling from the top of the powerful microscope", "GeneticsRoomElectron", "black hose", "hose", R"({"GeneticsRoomElectron": {"DNAAttached": "Yes"}})"},
    {"ElectronMicroscopeHouseLeverSolution", "twist the wheel at the top of the microscope", "GeneticsRoomElectron", "wheel", "wheel", R"({"GeneticsRoomElectron": {"DNAAttached": "Yes", "HoseAttached": "Yes"}})"},
    {"ElectronMicroscopeHouseLeverHints", "Try turning the red wheel on top of the powerful microscope.", "GeneticsRoomElectron", "wheel", "wheel", R"({"GeneticsRoomElectron": {"DNAAttached": "Yes", "HoseAttached": "Yes"}})"},
    {"ElectronMicroscopeHouseLeverSolution", "tap each of the four levers beneath the glass bottles", "GeneticsRoomElectron", "lever", "lever_g", R"({"GeneticsRoomElectron": {"DNAAttached": "Yes", "HoseAttached": "Yes", "WheelTurned": "Yes"}})"},
    {"DNACanisterHint", "Take a closer look at the powerful microscope on the left hand side of the room.", "GeneticsRoom", "powerful microscope", "electron"},
    // ---- The DNA microscope to the loaded pipette --------------------------------------------------------
    {"ElectronMicroscopeHints", "The long print-out on the floor of the central lab", "Lab", "long print-out", "printout"},
    {"ElectronMicroscopeHints", "the book in the deep lab", "DeepLabDesk", "book", "book"},
    {"ContaimentCircuitSolution", "The circuit diagram on the copy room computer", "BuildingOffice", "computer", "desk"},
    {"ContaimentCircuitSolution", "The circuit diagram on the copy room computer", "BuildingOfficeDesk", "computer", "screen"},
    {"ContainmentCircuitHandler", "Take a closer look at the computer on the desk.", "BuildingOffice", "computer on the desk", "desk"},
    {"ContaimentCircuitSolution", "the six control levers underground", "Containment", "control", "control"},
    {"ContainmentCircuitHandler", "Take a closer look at the control station on the left.", "Containment", "control station", "control"},
    {"NailSampleSolution", "the tweezers and sample vial from the bathroom cabinet", "Bathroom", "cabinet", "cab_int"},
    {"NailSampleSolution", "the tweezers and sample vial", "BathroomCabinet", "tweezers", "sample", R"({"BathroomCabinet": {"Lid": "Open"}})"},
    {"NailSampleSolution", "the nail clippings from the paper on the reading room desk", "BuildingOfficeTable", "paper", "paper"},
    {"NailSampleSolution", "the nail clippings", "BuildingOfficeTablePaper", "nail clippings", "finger_nails"},
    {"NailSampleSolution", "the jelly of the machine in the genetics lab", "GeneticsRoom", "machine", "box"},
    {"NailSampleSolution", "the jelly of the machine", "GeneticsRoomBox", "jelly", "base", R"({"GeneticsRoomBox": {"Door": "Open"}})"},
    {"GooBoxSolution", "into the jelly of the same machine", "GeneticsRoomBox", "jelly", "base", R"({"GeneticsRoomBox": {"Door": "Open"}})"},
    {"EyeGlassLensSolution", "the tiny screwdriver from the reading room desk", "BuildingOfficeTablePaper", "screwdriver", "driver"},
    {"EyeGlassLensSolution", "the empty slot of the machine in the genetics lab", "GeneticsRoomBox", "empty slot", "lens", R"({"GeneticsRoomBox": {"Door": "Open"}})"},
    {"EyeGlassLensHint", "Why not pick up the broken eye-glasses?", "SecondFloorCart", "eye-glasses", "eyeglasses"},
    {"SolveLensPuzzelSolution", "The magazine in the bathroom", "Bathroom", "magazine", "book"},
    {"SolveLensPuzzelSolution", "the business card in the kitchenette", "OfficeKitchenSink", "business card", "book"},
    {"SolveLensPuzzelSolution", "Set the three lenses", "GeneticsRoomLensPuzzle", "lens", "", R"({"GeneticsRoomLensPuzzle": {"GlassLensAttached": "Yes"}})"},
    {"OpenContainmentHatchSolution", "the hand grown in the Vessimar tissue machine", "GeneticsRoomBox", "hand", "hand", R"({"GeneticsRoomBox": {"HandGrown": "Yes", "Door": "Open"}})"},
    {"OpenContainmentHatchSolution", "the control pad of the hatch deep underground", "ContainmentHatch", "control pad", "screen"},
    {"ContainmentSwitchSolution", "the screen of the right hand console in the sealed chamber", "ContainmentInterior", "right hand console", "console"},
    {"ContainmentSwitchSolution", "Press the screen of the right hand console", "ContainmentConsole", "screen", "screen_zero"},
    {"ContainmentSwitchHint", "Try using the console to activate the device at the center of the room.", "ContainmentConsole", "console", ""},
    {"ContainmentCalibratorSolution", "The left console's screens", "ContainmentInterior", "left console", "calibrator"},
    {"ContainmentCalibratorSolution", "the plaque by the statue outside", "ExteriorCube", "plaque", "info"},
    {"ContainmentCalibratorSolution", "The papers in the deep lab", "DeepLab", "papers", "book"},
    {"ContainmentCalibratorSolution", "the periodic table poster in the lift", "Lift", "periodic table", "wall"},
    {"ContainmentCalibratorHint", "Study the plaque beside the statue.", "ExteriorCube", "plaque", "info"},
    {"JarWaterSolution", "the glass beaker from the table in the botany lab", "GreenHouseTable", "glass beaker", "jar"},
    {"JarWaterSolution", "the kitchenette sink", "OfficeKitchen", "sink", "sink"},
    {"JarWaterSolution", "the bathroom sink", "Bathroom", "sink", "sink"},
    {"JarWaterSolution", "the sink in the botany lab's back room", "GreenHouseDeepShelf", "sink", "water"},
    {"JarWaterBurnerSolution", "Place the filled beaker on the stand over the burner", "DeepLabDesk", "stand", "jar"},
    {"AddJarWaterToBurnerHint", "the platform above the bunsen burner on the counter", "DeepLabDesk", "platform", "jar"},
    {"JarWaterBurnerSolution", "the chemistry set deep in the third floor lab", "DeepLab", "chemistry set", "desk"},
    {"RedRockSolution", "the cube statue outside the front entrance", "Exterior", "cube statue", "sculpture"},
    {"RedRockSolution", "Knock a piece off the cube statue", "ExteriorCube", "cube statue", "cube"},
    {"RedRockSolution", "the small hammer and chisel from the reading room desk", "BuildingOfficeTable", "hammer and chisel", "chisel"},
    {"RedRockHint", "Why not pick up the hammer and chisel on the desk?", "BuildingOfficeTable", "hammer and chisel", "chisel"},
    {"AddRedRockToChemistrySolution", "the beaker of the chemistry set", "DeepLabDesk", "beaker", "jar", R"({"DeepLabDesk": {"JarAttached": "Yes", "WaterAttached": "Yes"}})"},
    {"AddRedRockToChemistry", "Try adding the piece of red mineral to the beaker.", "DeepLabDesk", "beaker", "jar", R"({"DeepLabDesk": {"JarAttached": "Yes", "WaterAttached": "Yes"}})"},
    {"AddIodineToChemistrySolution", "the iodine from the bathroom's medicine cabinet", "Bathroom", "medicine cabinet", "cab_int"},
    {"AddIodineToChemistrySolution", "Pour the iodine", "BathroomCabinet", "iodine", "iodine", R"({"BathroomCabinet": {"Lid": "Open"}})"},
    {"AddGooToChemistrySolution", "the glass bowl of the chemistry set", "DeepLabDesk", "glass bowl", "pot"},
    {"SolveChemistrySetSolution", "Light the burner.", "DeepLabDesk", "burner", "gas"},
    {"SolveChemistrySetSolution", "the electrolysis bowl", "DeepLabDesk", "electrolysis bowl", "pot"},
    {"SolveChemistrySetSolution", "tap the power supply to run a current", "DeepLabDesk", "power supply", "power_supply"},
    {"SolveChemistrySet", "Try turning on the electrical power source...", "DeepLabDesk", "power source", "power_supply"},
    {"SolveChemistrySet", "Try igniting the bunsen burner.", "DeepLabDesk", "bunsen burner", "gas"},
    {"LoadInjectorSolution", "Take a sample of the purple gelatin", "DeepLabDesk", "purple gelatin", "pot", R"({"DeepLabDesk": {"JarAttached": "Yes", "WaterAttached": "Yes", "RockAttached": "Yes", "IodineAttached": "Yes", "RockMelted": "Yes", "DNAAttached": "Yes", "DNARockFried": "Yes"}})"},
    {"LoadInjectorSolution", "the multi-sample pipette from the shelf beside the deep lab's large refrigerator", "DeepLabFridge", "multi-sample pipette", "injector"},
    {"LoadInjectorHint", "Why not pick up the large pipette from the shelf?", "DeepLabFridge", "pipette", "injector"},
    // ---- The spin wheel to the end -----------------------------------------------------------------------------
    {"PlaceTemplateHint", "Why not pick up the rectangular plate from the counter top?", "DeepLabDesk", "plate", "cell"},
    {"PlaceTemplateSolution", "the slot of the machine on the genetics lab's desk", "GeneticsRoom", "desk", "desk"},
    {"PlaceTemplateSolution", "the slot of the machine on the genetics lab's desk", "GeneticsRoomDesk", "machine", "spin"},
    {"PlaceTemplateSolution", "the slot of the machine", "SpinWheel", "slot", "template"},
    {"SpinWheelSolveSolution", "The chalkboard in the reading room", "BuildingOfficeBack", "chalkboard", "chalkBoard"},
    {"SpinWheelSolveSolution", "the arm that faces the hood", "SpinWheel", "hood", ""},
    {"PickUpClampsSolution", "the metal tongs from the hidden room behind the bookcase", "BuildingOfficeBack", "hidden room", "hidden", R"({"BuildingOfficeBookCase": {"Solved": "Yes"}, "BuildingOfficeBack": {"bookcase": "open"}})"},
    {"PickUpClampsSolution", "Take the metal tongs", "Lift", "metal tongs", "handler"},
    {"PickUpClampsSolution", "the ice-cold cup out of the machine in the genetics lab", "GeneticsRoomDesk", "cup", "cup", R"({"GeneticsRoomDesk": {"LidUnlocked": "yes", "Lid": "Open"}})"},
    {"PickUpCupHints", "Try using the metal tongs to grasp the freezing cup inside the machine.", "GeneticsRoomDesk", "freezing cup", "cup", R"({"GeneticsRoomDesk": {"LidUnlocked": "yes", "Lid": "Open"}})"},
    {"IgniteCupSolution", "the blast of the rocket engine", "RocketRoom", "rocket engine", "rocket"},
    {"CrateOpenSolution", "the wooden crate in the back of the van", "ExteriorCarRear", "wooden crate", "case"},
    {"CrateOpenSolution", "the crowbar from the hidden room behind the bookcase", "Lift", "crowbar", "crowbar"},
    {"RockChiselSolution", "the object encased in the crate's boulder", "ExteriorCarRear", "boulder", "rock", R"({"ExteriorCarRear": {"CaseUnlocked": "Yes", "Case": "Open"}})"},
    {"RockDrillSolution", "the electric drill", "RocketRoomSatStation", "electric drill", "drill"},
    {"RockDrillHint", "Take a look over near the satellite.", "RocketRoom", "satellite", "station"},
    {"PlaceStoneOneSolution", "the stone slab from the boulder", "ExteriorCarRear", "stone slab", "stone", R"({"ExteriorCarRear": {"CaseUnlocked": "Yes", "Case": "Open", "ChiselUsed": "Yes", "DrillUsed": "Yes", "StoneUnlocked": "Yes"}})"},
    {"PlaceStoneOneSolution", "its matching depression on the asteroid in the central lab", "Lab", "asteroid", "asteriord"},
    {"PlaceStoneOneSolution", "its matching depression on the asteroid", "LabAsteriod", "asteroid", "asteriod"},
    {"PlaceStoneOneSolution", "its matching depression", "LabAsteriodPuzzle", "depression", "piece_02"},
    {"OpenSatSolution", "the damaged housing of the satellite in the rocketry room", "RocketRoomSatStation", "satellite", "sat"},
    {"OpenSatSolution", "Remove the damaged housing", "RocketRoomSat", "damaged housing", "cover"},
    {"PickUpStoneBallSolution", "Pry the stone sphere out of the satellite", "RocketRoomSat", "stone sphere", "ball", R"({"RocketRoomSat": {"CoverRemoved": "Yes"}})"},
    {"PickUpStoneBallSolution", "the forceps from the table in the botany lab", "GreenHouseTable", "forceps", "tongs"},
    {"PlaceStoneOrbSolution", "the circular hole of the asteroid's depression", "LabAsteriodPuzzle", "circular hole", "ball"},
    {"PlaceStoneTwoSolution", "the stone slab from the table in the genetics room", "GeneticsRoomDesk", "stone slab", "stone"},
    {"PlaceStoneThreeSolution", "the stone slab from the counter deep in the botany lab", "GreenHouseDeepShelf", "stone slab", "stone"},
    {"SolveAsteroidSolution", "the picture behind the bathroom mirror", "BathroomWall", "picture", ""},
    {"SolveAsteroidSolution", "Rotate the asteroid's discs", "LabAsteriodPuzzle", "disc", "", R"({"LabAsteriodPuzzle": {"Piece00Attached": "Yes", "Piece02Attached": "Yes", "Piece04Attached": "Yes", "PieceBallAttached": "Yes", "RingsActive": "Yes"}})"},
    {"PlaceBlueBallSolution", "the blue orb from the remains of the asteroid", "LabAsteriod", "blue orb", "pearl", R"({"LabAsteriodPuzzle": {"Solved": "Yes"}, "LabAsteriod": {"AsteroidBroken": "Yes"}})"},
    {"PlaceBlueBallHint", "Take a look at the anomaly in the machine at the center of the chamber.", "ContainmentInterior", "machine", "quantum"},
    {"PlaceBlueBallSolution", "the anomaly in the sealed chamber", "ContainmentQuantum", "anomaly", "center"},
    {"PlaceRedBallSolution", "The red orb from the creature grown in the rocketry room", "RocketRoom", "creature", "creature", R"({"RocketRoom": {"Creature": "Alive"}})"},
    {"PlaceRedBallSolution", "The red orb from the creature", "RocketRoomCreature", "red orb", "cover", R"({"RocketRoom": {"Creature": "Alive"}, "RocketRoomCreature": {"Cover": "Open"}})"},
    {"PlaceGreenBallSolution", "the bulb of the giant plant deep in the botany lab", "GreenHouseDeep", "bulb", "bulb"},
    {"PlaceGreenBallSolution", "The green orb from the bulb", "GreenHouseDeepBulb", "green orb", "orb", R"({"GreenHouseDeepBulb": {"BulbState": "Open"}})"},
    {"UlamSolution", "The computer in the rocketry room lists the prime numbers", "RocketRoom", "computer", "computer"},
    {"UlamSolution", "the spiral grid of the chamber's console", "ContainmentConsole", "grid", "ulam", R"({"ContainmentConsole": {"SpinnerOn": "Yes"}})"},
    {"UlamHint", "Try activating the machine again.", "ContainmentConsole", "machine", "screen_zero", R"({"ContainmentQuantum": {"RedAttached": "Yes", "GreenAttached": "Yes", "BlueAttached": "Yes"}})"},
    // ---- The hints' other words: places, and things the hints name besides the solutions' --------------
    {"FanHints", "Something can be done inside the ventilation duct.", "Bathroom", "ventilation duct", "duct", R"({"Bathroom": {"VentUnlocked": "Yes", "Vent": "Open"}})"},
    {"FanHints", "Try stopping the fan with an inventory item.", "BathroomDuct", "fan", "fan_door"},
    {"HardDriveHints", "Why not pick up the brightly colored mechanical claw beside the workbench?", "RoboticsDesk", "mechanical claw", "claw"},
    {"MPPIDVerezHint", "Take a look at the machine connected to the computer in this room.", "RocketRoom", "machine", "computer"},
    {"MPPIDHDDHint", "Try inserting the hard drive into the nearby computer tower.", "RocketRoomComputerDesk", "computer tower", "tower"},
    {"VerezPowerCableHint", "There's something to do on the workshop desk.", "RoboticsRoom", "workshop desk", "desk"},
    {"VerezPowerCableHint", "See what can be done with the android lying in pieces on the workbench.", "RoboticsDesk", "android", "body"},
    {"VerezCubeHint", "Look more closely at the android's head.", "RoboticsDesk", "head", "body", R"({"RoboticsBody": {"Lid": "Open"}})"},
    {"VerezCubeHint", "Why not pick up the programmed cube from the machine on the desk?", "RocketRoomComputerDesk", "machine", "machine"},
    {"VerezPowerSupplyHint", "Take a look at the dismantled android on the workbench.", "RoboticsRoom", "workbench", "desk"},
    {"VerezPowerSupplyHint", "Take another look at the large orange robot.", "RoboticsRoom", "orange robot", "hercules"},
    {"BuildingOfficeBackDoorHint", "Compare the tones coming through the radio here with the booklet in the copy room.", "ExteriorCarFront", "radio", "radio"},
    {"BuildingOfficeBackDoorHint", "Take a look at the booklet on the desk here.", "BuildingOfficeDesk", "booklet", "book"},
    {"BuildingOfficeBackDoorHint", "Compare the tones coming through the speaker here with the booklet in the copy room.", "Elevator", "speaker", "emergency"},
    {"SafeHints", "Look closely at the painting on the wall.", "BuildingOfficeBack", "painting", "painting"},
    {"SafeHints", "Look more closely at the whiteboard.", "RocketRoomSatStation", "whiteboard", "board"},
    {"SafeHints", "The safe hidden behind the painting in this room can be opened.", "BuildingOfficePainting", "painting", "painting"},
    {"EmptyTubeCoffeeMachineHint", "Look more closely at the laptop on the table.", "LabDesk", "laptop", "screen"},
    {"EmptyTubeCoffeeMachineHint", "Something can be solved in the central laboratory.", "Lab", "central lab", ""},
    {"EmptyTubeCoffeeMachineHint", "Something can be solved in the central laboratory.", "ThirdFloorHall", "central lab", "lab", R"({"ThirdFloorHall": {"LabDoorOpen": "Yes"}})"},
    {"ManagementDoorHint", "This computer program can unlock several doors here in the lobby.", "LobbyComputer", "door", "door"},
    {"ComboLockDialHint", "The lock chaining the door shut can be solved with clues nearby.", "SecondFloorHall", "lock", "dirLock"},
    {"ComboLockDialHint", "This painting and the nearby lock are alike in some ways.", "SecondFloorPainting", "painting", ""},
    {"ComboLockDialHint", "Search the desk for clues and items.", "BuildingOfficeDesk", "desk", ""},
    {"ProgramSplatControllerHint", "Try using an item with the machine on the desk.", "OfficeProgrammer", "machine", "lid"},
    {"ProgramSplatControllerHint", "Look in the box on the desk.", "BuildingOfficeDesk", "box", "box"},
    {"BugWireHint", "Try to find a way to make sense of this jumble of wires.", "OfficeBugWire", "wires", ""},
    {"BugWireHint", "Take a closer look at the spider robot on the desk.", "OfficeDesk", "spider robot", "circuitDesk"},
    {"VentHint", "Try using the screwdriver on the vent here.", "Bathroom", "vent", "vent"},
    {"VentHint", "Try twisting the keys, or opening the glove box.", "ExteriorCarFront", "glove box", "glovebox", R"({"ExteriorCarFront": {"KeysAttached": "Yes"}})"},
    {"SplatHint", "Look more closely at the vent to the right.", "Bathroom", "vent", "vent"},
    {"BigElectricBoxHint", "Inspect the breaker box in the corner of the room.", "ServerRoom", "breaker box", "lilbox_lid"},
    {"EggplantHint", "Try adding the eggplant to the group of objects on the table.", "ServerRoomTable", "object", ""},
    {"ShapePuzzleHint", "Imagine how the objects on the table would look through the eye of the large computer in the center of the room.", "ServerRoomTable", "computer", ""},
    {"ShapePuzzleHint", "The shapes and colors here resemble the objects on the table in the server room.", "ServerRoom", "table", "table"},
    {"UnlockElevatorHint", "Look around the security booth.", "Lobby", "security", "LobbyCounter"},
    {"ElevatorPanelHints", "Try looking in the desk drawers.", "BuildingOfficeDesk", "drawer", "drawer_middle"},
    {"ElevatorPanelHints", "Try using the allen wrench on the lower elevator panel.", "Elevator", "lower", "fusebox"},
    {"GreenFuseHints", "See what you can find behind the security desk.", "Lobby", "security desk", "LobbyCounter"},
    {"ElevatorFuseHint", "The sheets on the table can help with the elevator's circuit box.", "OfficeKitchen", "sheets", "book"},
    {"GreenFuseHints", "See whether the fuse fits anywhere on this circuit panel.", "ElevatorFuse", "circuit", ""},
    {"UnlockDiagnosticHint", "Take a look in the book by the desk.", "OfficeDraftsman", "book", "book"},
    {"UnlockDiagnosticHint", "Study the book on the table.", "RocketRoomDesk", "book", "book"},
    {"UnlockDiagnosticHint", "The information on the post-it note can help unlock a computer program.", "ServerRoomComputer", "post-it note", "book"},
    {"ProgrammerDrawerHint", "See if you can unlock the file cabinet.", "OfficeProgrammer", "cabinet", "drawer_upper"},
    {"ProgrammerDrawerHint", "There's a key on the table.", "RocketRoomDesk", "key", "key"},
    {"BrokenVerezHint", "Try placing the cube into the machine inside this computer.", "ServerRoomComputer", "machine", "core", R"({"ServerRoomComputer": {"Lid": "Open"}})"},
    {"OpenVanRearHint", "Why not try cutting the padlock off of the back of the van?", "ExteriorRear", "padlock", "trunk"},
    {"EnterGreenHouseHint", "Try opening the doors on the left.", "ThirdFloorHall", "door", "greenHouse"},
    {"VenusHint", "Look at the giant plant creature more closely.", "GreenHouse", "giant plant creature", "venus"},
    {"VenusHint", "Why not pick up the piece of metal?", "ExteriorFireEscapeUpper", "piece of metal", "metal"},
    {"KomaPuzzleHint", "Try starting with the bottom right disc, then the upper left.", "RoboticsRoomKomaPuzzle", "disc", "", R"({"RoboticsRoomKomaPuzzle": {"Dial": "Attached"}})"},
    {"KomaPuzzleHint", "The robot's hood can be opened. Look at the dials on it.", "RoboticsRoomKoma", "dial", "puzzle", R"({"RoboticsRoomKomaPuzzle": {"Dial": "Attached"}})"},
    {"SyringePlace", "Why not pick up the syringe on the table?", "LabDesk", "syringe", "syringe"},
    {"SlideHint", "Take a look at the case on the desk.", "BuildingOfficeBack", "case", "desk"},
    {"SlideHint", "Try placing the slide from your inventory under the lens of the microscope.", "GreenHouseTable", "microscope", "microscope"},
    {"SolveMicroscopeHint", "The microscope on the table can be solved. Take a closer look.", "GreenHouse", "table", "table"},
    {"SporeMeshSyringeHint", "Take a look at the growth covering the door to the right.", "GreenHouse", "growth", "door"},
    {"SporeMeshSyringeHint", "Why not pick up the glowing syringe from the machine?", "GreenHouseTable", "machine", "machine", R"({"GreenHouseTable": {"Syringe": "Attached", "SyringeFull": "Yes"}})"},
    {"SporeMeshSolutionHint", "The print-outs on the table can help with the growth covering the door.", "GreenHouseTable", "print-outs", "book"},
    {"AcidCoffeePotHint", "Try picking up some of the biological/chemical waste using the coffee pot.", "ExteriorRearDumpster", "waste", "acid", R"({"ExteriorRearDumpster": {"BioLid": "Off"}})"},
    {"AcidCoffeePotHint", "Take another look at the nearby waste receptacles.", "ExteriorRear", "waste", "dumpster"},
    {"MaldrethBookHint", "Take a look at the shelf on the left side of the room.", "DeepLab", "shelf", "fridge"},
    {"BookQuorinHint", "Why not pick up the book sitting on the chair?", "BuildingOfficeTable", "book", "book"},
    {"BookVarnothHint", "Take a look at the cabinet on the right.", "GreenHouseDeep", "cabinet", "shelf"},
    {"BookTessilyHint", "Why not pick up the book between the seats?", "ExteriorCarFront", "book", "book"},
    {"SolveBookShelf", "Take a look at the book on the counter.", "ExteriorCarRear", "book", "book"},
    {"SolveBookShelf", "The bookcase can be solved. Take a closer look.", "BuildingOfficeBack", "bookcase", "book_case"},
    {"SolveBookShelf", "Try organizing the books so they spell a word.", "BuildingOfficeBookCase", "book", ""},
    {"DNACanisterHint", "Try looking in the refrigerator.", "DeepLab", "refrigerator", "fridge"},
    {"DNACanisterHint", "into the slot on the left side of the microscope", "GeneticsRoomElectron", "slot", "dna"},
    {"ElectronCytosineHint", "Why not pick up the glass container from the small refrigerator?", "GreenHouseDeepShelf", "small refrigerator", "fridge"},
    {"ElectronCytosineHint", "An item can be picked up from the small refrigerator in this room.", "GreenHouseDeep", "refrigerator", "shelf"},
    {"ElectronMicroscopeHouseLeverHints", "Try connecting the black hose to the pressurized container.", "GeneticsRoomElectron", "black hose", "hose", R"({"GeneticsRoomElectron": {"DNAAttached": "Yes"}})"},
    {"ElectronMicroscopeHouseLeverHints", "Try turning a lever on the device to the right of the microscope.", "GeneticsRoomElectron", "lever", "lever_g", R"({"GeneticsRoomElectron": {"DNAAttached": "Yes", "HoseAttached": "Yes", "WheelTurned": "Yes"}})"},
    {"ElectronMicroscopeHints", "Take a look at the long print-out on the floor.", "Lab", "long print-out", "printout"},
    {"ElectronMicroscopeHints", "This book holds clues that can help with the powerful microscope in the genetics laboratory.", "DeepLabDesk", "book", "book"},
    {"ContainmentCircuitHandler", "Take a closer look at the computer.", "BuildingOfficeDesk", "computer", "screen"},
    {"NailSampleHint", "Why not pick up what's beside the bottle of iodine inside the medicine cabinet?", "BathroomCabinet", "iodine", "iodine", R"({"BathroomCabinet": {"Lid": "Open"}})"},
    {"NailSampleHint", "Take a closer look at the medicine cabinet.", "Bathroom", "medicine cabinet", "cab_int"},
    {"NailSampleHint", "Take a closer look at the paper on the desk.", "BuildingOfficeTable", "paper", "paper"},
    {"NailSampleHint", "Try adding some genetic material from your inventory to the vat of jelly.", "GeneticsRoomBox", "jelly", "base", R"({"GeneticsRoomBox": {"Door": "Open"}})"},
    {"NailSampleHint", "Take a look at the machine on the far side of the room.", "GeneticsRoom", "machine", "box"},
    {"GooBoxHint", "Try removing the test tube from the microscope.", "GeneticsRoomElectron", "tube", "test_tube", R"({"GeneticsRoomElectron": {"TestTubeFilled": "Yes"}})"},
    {"EyeGlassLensHint", "Why not pick up the small screwdriver?", "BuildingOfficeTablePaper", "screwdriver", "driver"},
    {"SolveLensPuzzle", "The information on this business card can help with the machine in the genetics laboratory.", "OfficeKitchenSink", "business card", "book"},
    {"SolveLensPuzzle", "There's an important clue on the counter top.", "OfficeKitchen", "counter top", "sink"},
    {"OpenContainmentHatchHint", "See if the control pad recognizes the hand...", "ContainmentHatch", "control pad", "screen"},
    {"OpenContainmentHatchHint", "Why not pick up the hand from the machine in the corner?", "GeneticsRoom", "machine", "box"},
    {"ContainmentSwitchHint", "See whether anything can be done with the console on the right.", "ContainmentInterior", "console", "console"},
    {"ContainmentCalibratorHint", "The console on the left can be solved.", "ContainmentInterior", "console", "calibrator"},
    {"ContainmentCalibratorHint", "Study the poster hung on the wall.", "Lift", "poster", "wall"},
    {"ContainmentCalibratorHint", "The papers on the floor can help with the machines in the basement.", "DeepLab", "papers on the floor", "book"},
    {"JarWaterHint", "Why not pick up the glass beaker from the table?", "GreenHouseTable", "glass beaker", "jar"},
    {"JarWaterHint", "Try filling the pyrex beaker with water from the sink.", "OfficeKitchenSink", "sink", "bed"},
    {"JarWaterHint", "Try filling the pyrex beaker with water from the sink.", "Bathroom", "sink", "sink"},
    {"AddJarWaterToBurnerHint", "Place the pyrex beaker onto the platform above the bunsen burner on the counter.", "DeepLabDesk", "bunsen burner", "gas"},
    {"RedRockHint", "Take a closer look at the statue.", "Exterior", "statue", "sculpture"},
    {"AddRedRockToChemistry", "Take a look at the chemistry set on the other side of this room.", "DeepLab", "chemistry set", "desk"},
    {"AddIodineToChemistry", "Why not pick up the bottle of iodine from the cabinet?", "BathroomCabinet", "iodine", "iodine", R"({"BathroomCabinet": {"Lid": "Open"}})"},
    {"PlaceTemplateHint", "An item can be attached to the slot on the right side.", "SpinWheel", "slot", "template"},
    {"SpinWheelSolveHint", "The information on the chalkboard can be useful.", "BuildingOfficeBack", "chalkboard", "chalkBoard"},
    {"PickUpCupHints", "Why not pick up the pair of metal tongs?", "Lift", "metal tongs", "handler"},
    {"CrateOpenHint", "Why not pick up the crowbar?", "Lift", "crowbar", "crowbar"},
    {"RockChiselHint", "See if the chisel and hammer can help free the piece of stone.", "ExteriorCarRear", "stone", "stone", R"({"ExteriorCarRear": {"CaseUnlocked": "Yes", "Case": "Open"}})"},
    {"RockDrillHint", "Why not pick up the electric drill?", "RocketRoomSatStation", "electric drill", "drill"},
    {"OpenSatHint", "Take a closer look at the satellite.", "RocketRoomSatStation", "satellite", "sat"},
    {"PlaceStoneOrbHint", "Take a closer look at the circular depression in the asteroid.", "LabAsteriod", "asteroid", "asteriod"},
    {"SolveAsteroidHint", "Find a way to remove the mirror from the wall.", "Bathroom", "mirror", "mirror"},
    {"PlaceBlueBallHint", "Why not pick up the floating luminescent blue orb?", "LabAsteriod", "blue orb", "pearl", R"({"LabAsteriodPuzzle": {"Solved": "Yes"}, "LabAsteriod": {"AsteroidBroken": "Yes"}})"},
    {"PlaceBlueBallHint", "Take a closer look at the remnants of the asteroid.", "Lab", "asteroid", "asteriord", R"({"LabAsteriodPuzzle": {"Solved": "Yes"}, "LabAsteriod": {"AsteroidBroken": "Yes"}})"},
    {"PlaceRedBallHint", "Take a closer look at the nearby creature.", "RocketRoom", "creature", "creature", R"({"RocketRoom": {"Creature": "Alive"}})"},
    {"PlaceGreenBall", "Take a closer look at the bulb.", "GreenHouseDeepBulb", "bulb", "bulb"},
    {"PlaceGreenBall", "Take a closer look at the giant botanical creature.", "GreenHouseDeep", "giant botanical", "bulb"},
    {"UlamHint", "The information under the Regulus Data heading can help in the basement.", "RocketRoomComputer", "REGULUS", ""},
    {"UlamHint", "Take a closer look at the console on the right hand side.", "ContainmentInterior", "console", "console"},
    {"UlamHint", "There's a clue in the computer in this room.", "RocketRoom", "computer", "computer"},
    // Places the texts send the player to, under their own names.
    {"UnlockElevatorHint", "See what can be done in the lobby...", "Lobby", "lobby", ""},
    {"ComboLockDialSolution", "the copy room desk", "BuildingOffice", "copy room desk", "desk"},
    {"ShapePuzzleHint", "There's a door on the ground floor that can be opened.", "Lobby", "door", "LobbyLeft"},
    {"ElectronCytosineHint", "Something can be done in the room behind the botany laboratory on the third floor.", "GreenHouseDeep", "botany lab", ""},
    {"VentSolution", "the air vent in the second floor bathroom", "OfficeKitchen", "bathroom", "bathroom", R"({"OfficeKitchen": {"Door": "Open"}})"},
    {"EggplantSolution", "the table in the server room", "Office", "server room", "server"},
    {"ProgrammerDrawerSolution", "the rocketry room", "RocketRoom", "rocketry room", ""},
    {"MPPIDVerezHint", "Something can be done in the rocket room on the second floor.", "Office", "rocket room", "robotics"},
    {"SafeHints", "There's something to do in the reading room on the ground floor.", "BuildingOffice", "reading room", "back_office", R"({"BuildingOffice": {"BackOfficeDoorUnlocked": "Yes", "BackOfficeDoor": "Open"}})"},
    {"OpenVanRearHint", "There's an item to find in the robotics workshop on the ground floor.", "BuildingOffice", "robotics workshop", "robotics_door"},
    {"EnterGreenHouseSolution", "the third floor hall", "ThirdFloorHall", "third floor hall", ""},
    {"SyringePlace", "Something can be done in the third floor botany laboratory.", "ThirdFloorHall", "botany lab", "greenHouse", R"({"ThirdFloorHall": {"GreenHouseDoorOpen": "Yes"}})"},
    {"SyringePlace", "Something can be done in the third floor botany laboratory.", "GreenHouse", "botany lab", ""},
    {"AcidCoffeeSolution", "the genetics lab", "Lab", "genetics", "genetics"},
    {"AcidCoffeeSolution", "the genetics lab", "GeneticsRoom", "genetics lab", ""},
    {"MaldrethBookSolution", "the deep lab", "LabDoor", "deep lab", "lock", R"({"LabDoor": {"Melted": "Yes", "Door": "Open"}})"},
    {"MaldrethBookSolution", "the deep lab", "DeepLab", "deep lab", ""},
    {"ContainmentSwitchSolution", "in the sealed chamber", "ContainmentInterior", "chamber", ""},
    {"VenusSolution", "the fire escape behind the building", "ExteriorRear", "fire escape", "fire_escape"},
    {"NailSampleSolution", "the reading room desk", "BuildingOfficeTable", "reading room desk", ""},
};

// An item whose texts use several wordings has a row for each: the screwdriver is looked for as
// "screwdriver", "blue" and "blue screwdriver", and its two pictures have to satisfy all three.
// Labels need not be unique either, since a row goes straight to its own item's textures:
// StoneOne, StoneTwo and StoneThree all expect "stone slab". The order of the rows has no effect
// on the result.
constexpr NamedItem kNamedItems[] = {
    {"ExteriorSolution", "pick up the key card", Item::KeyCard, "key card"},
    {"ComboLockDialSolution", "the brass knob", Item::Knob, "brass knob"},
    {"BathroomDoorSolution", "the paper towels", Item::PaperTowels, "paper towels"},
    {"BathroomDoorSolution", "the spray bottle", Item::SprayCan, "spray bottle"},
    {"ProgramSplatControllerSolution", "the micro-controller", Item::Controller, "micro-controller"},
    {"SplatSolution", "the working spider robot", Item::Splat, "spider robot"},
    {"CarDoorSolution", "the car keys", Item::CarKeys, "car keys"},
    {"VentSolution", "take the screwdriver from the glove box", Item::Screwdriver, "screwdriver"},
    {"BathroomMirrorHint", "the screwdriver with the blue handle", Item::Screwdriver, "blue"},
    {"OpenSatSolution", "the blue screwdriver", Item::Screwdriver, "blue screwdriver"},
    {"EggplantSolution", "Take the eggplant", Item::Eggplant, "eggplant"},
    {"ElevatorPanelSolution", "the Allen wrench", Item::AllenWrench, "Allen wrench"},
    {"GreenFuseSolution", "the green fuse", Item::FuseGreen, "green fuse"},
    {"RedFuseSolution", "the red fuse", Item::FuseRed, "red fuse"},
    {"BlueFuseSolution", "the blue fuse", Item::FuseBlue, "blue fuse"},
    {"ProgrammerDrawerSolution", "Take the key", Item::SmallKey, "key"},
    {"BrokenVerezSolution", "the damaged cube", Item::CubeDamage, "damaged cube"},
    {"MPPIDVerezSolution", "the repaired cube", Item::Cube, "repaired cube"},
    {"OpenVanRearSolution", "the bolt cutters", Item::BoltCutters, "bolt cutters"},
    {"EnterGreenHouseSolution", "the gas mask", Item::GasMask, "gas mask"},
    {"VenusSolution", "the twisted piece of metal", Item::Metal, "piece of metal"},
    {"KomaPuzzleHint", "the orange disc", Item::KomaDial, "orange disc"},
    {"VerezPowerSupplySolution", "the power supply", Item::PowerSupply, "power supply"},
    {"FanSolution", "the broken mop handle", Item::Stick, "mop handle"},
    {"HardDriveSolution", "the mechanical claw", Item::Claw, "mechanical claw"},
    {"MPPIDHDDSolution", "the hard drive", Item::HDD, "hard drive"},
    {"VerezPowerCableSolution", "one of the black cables", Item::Cord, "black cable"},
    {"VerezEthernetSolution", "the purple network cable", Item::Ethernet, "network cable"},
    {"BuildingOfficeBackDoorSolution", "the six-button panel", Item::PushBox, "six-button panel"},
    {"GreenHouseRedTubeSolution", "the glass tube from the wall safe", Item::TubeRed, "glass tube"},
    {"EmptyTubeCoffeeMachineSolution", "the empty tube", Item::TubeEmpty, "empty tube"},
    {"PlaceBlueTubeSolution", "the tube, now holding a blue fluid", Item::TubeBlue, "blue"},
    {"SyringPlaceSolution", "Take the syringe", Item::Syringe, "syringe"},
    {"SporeMeshSyringeHint", "the glowing syringe", Item::SyringeFull, "glowing syringe"},
    {"SlideSolution", "the glass slide", Item::Slide, "glass slide"},
    {"AcidCoffeeSolution", "the empty coffee pot", Item::CoffeePot, "coffee pot"},
    {"MaldrethBookHint", "'Hollow Lanterns'", Item::BookMaldreth, "Hollow Lanterns"},
    {"BookQuorinHint", "'Salt and Static' by Sabine Quorin", Item::BookQuorin, "Quorin"},
    {"BookVarnothHint", "'Ash Over Meridian' by Aurelie Varnoth", Item::BookVarnoth, "Varnoth"},
    {"BookTessilyHint", "'Crimson Tidewater' by Calder Tessily", Item::BookTessily, "Tessily"},
    {"ElectronMicroscopeHouseLeverSolution", "the pressurized canister containing the purple fluid", Item::DNAJar, "canister"},
    {"ElectronCytosineHint", "the bottle of red fluid", Item::BottleC, "bottle"},
    {"ElectronAdenineHint", "the bottle of green fluid", Item::BottleG, "bottle"},
    {"NailSampleSolution", "the tweezers and sample vial", Item::SampleTweezers, "tweezers"},
    {"NailSampleSolution", "the nail clippings", Item::SampleNails, "nail clippings"},
    {"GooBoxSolution", "the purple fluid from the test tube", Item::TestTube, "purple fluid"},
    {"AddGooToChemistrySolution", "the purple fluid from the test tube", Item::TestTubeHalf, "purple fluid"},
    {"EyeGlassLensSolution", "the tiny screwdriver", Item::TinyDriver, "tiny screwdriver"},
    {"EyeGlassLensSolution", "the broken glasses", Item::Eyeglasses, "broken glasses"},
    {"EyeGlassLensSolution", "insert the lens", Item::Lens, "lens"},
    {"OpenContainmentHatchSolution", "the hand grown in the Vessimar tissue machine", Item::Hand, "hand"},
    {"JarWaterSolution", "the glass beaker", Item::Jar, "glass beaker"},
    {"JarWaterBurnerSolution", "the filled beaker", Item::JarFull, "beaker"},
    {"RedRockSolution", "the small hammer and chisel", Item::Chisel, "hammer and chisel"},
    {"AddRedRockToChemistrySolution", "the piece of red mineral", Item::RedRock, "red mineral"},
    {"AddIodineToChemistrySolution", "Pour the iodine", Item::Iodine, "iodine"},
    {"LoadInjectorSolution", "the multi-sample pipette", Item::Injector, "multi-sample pipette"},
    {"PlaceTemplateSolution", "the filled pipette", Item::InjectorFull, "pipette"},
    {"PlaceTemplateSolution", "the porcelain plate", Item::Cell, "porcelain plate"},
    {"PickUpClampsSolution", "Take the metal tongs", Item::Handler, "metal tongs"},
    {"IgniteCupSolution", "the frozen cup of metal goo", Item::HandlerCup, "frozen cup"},
    {"IgniteCupSolution", "with the long tongs", Item::HandlerCup, "tongs"},
    {"CrateOpenSolution", "the crowbar", Item::Crowbar, "crowbar"},
    {"RockDrillSolution", "the electric drill", Item::Drill, "electric drill"},
    {"PlaceStoneOneSolution", "the stone slab from the boulder", Item::StoneOne, "stone slab"},
    {"PlaceStoneTwoSolution", "the stone slab from the table in the genetics room", Item::StoneTwo, "stone slab"},
    {"PlaceStoneThreeSolution", "the stone slab from the counter deep in the botany lab", Item::StoneThree, "stone slab"},
    {"PickUpStoneBallSolution", "Pry the stone sphere", Item::Orb, "stone sphere"},
    {"PickUpStoneBallSolution", "the forceps", Item::LabTongs, "forceps"},
    {"PlaceBlueBallSolution", "the blue orb", Item::PearlBlue, "blue orb"},
    {"PlaceRedBallSolution", "The red orb", Item::PearlRed, "red orb"},
    {"PlaceGreenBallSolution", "The green orb", Item::PearlGreen, "green orb"},
};
// clang-format on

// Lower case, one space between words, straight quotes.
std::string plain(std::string_view text) {
    // Built from left to right in one pass, with the last character written serving as the only
    // memory of what came before. For example "  The  Van's" followed by a line break and "Radio "
    // comes out as "the van's radio": the leading blanks add nothing, the double blank and the
    // line break give one space each, and the blank at the end is cut off after the loop.
    std::string out;
    // The index is moved by hand inside the loop as well, because a curly quote takes three bytes
    // of UTF-8 and is read as one unit; a range-based loop could not skip the other two.
    for (size_t i = 0; i < text.size(); ++i) {
        // Plain char may be signed, and then a byte of a UTF-8 sequence is negative. It would not
        // compare equal to 0xE2 below, and passing it to std::isspace or std::tolower would be
        // undefined, since those take values of unsigned char or EOF. The conversion settles both.
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The length is tested before the second byte is read, so a text cut off in the middle of
        // a sequence falls through and its bytes are copied as they are. The third byte is not
        // looked at: a closing single quote, E2 80 99, and an opening double quote, E2 80 9C, both
        // come out as a straight single quote. The two sides of a comparison go through this same
        // function, so they are changed alike.
        if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80) { // a curly quote
            out += '\'';
            // Steps over two of the three bytes; the loop's own increment takes the third. Without
            // it the remaining 0x80 and the byte after it would be copied into the result behind
            // the quote.
            i += 2;
            continue;
        }
        // Line breaks and tabs count as blanks here too, so a label set on two lines still matches
        // a text that has the same words on one.
        if (std::isspace(c)) {
            // Writes a space for the first blank of a run and nothing for the rest, since the
            // result then already ends in one. Testing for an empty result first drops leading
            // blanks and also keeps back() from being called on an empty string, which is
            // undefined.
            if (!out.empty() && out.back() != ' ') out += ' ';
            continue;
        }
        // Works byte by byte. In the default C locale bytes above 0x7F have no lower case and pass
        // through unchanged, so an accented letter survives but keeps its case.
        out += static_cast<char>(std::tolower(c));
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    // At most one blank was left to cut, because runs were already reduced to one. A text made of
    // blanks alone, or an empty one, gives an empty string.
    return out;
}
// A plain substring test after both sides are brought to the same form, with no regard for word
// boundaries. That is why a label "object" is accepted for "the objects on the server room table",
// and "lens" for "the three lenses". The order of the arguments matters: the longer text comes
// first, the words looked for second. Empty words are found in every text, so a row needs a real
// label for its check to mean something.
bool holds(std::string_view text, std::string_view words) { return plain(text).find(plain(words)) != std::string::npos; }

// Every text of the hint and solution chains, by stage.
void textsOf(const hints::Answer& answer, std::vector<std::string_view>& into) {
    // An answer may have no text of its own and serve just to lead to others, so an empty one is
    // passed over while its rooms and branches are still followed. What is stored is a view, not a
    // copy: the text behind the answer has to outlive the vector, which ends up in a map kept for
    // the rest of the program.
    if (!answer.text.empty()) into.push_back(answer.text);
    // An answer is a tree: each room line holds an answer of its own, which may again have lines
    // and branches. Calling the function again on it collects texts at whatever depth they stand,
    // and the same vector is handed down, so the result is one flat list. A list with no entries
    // ends the descent.
    for (const hints::Line& line : answer.rooms) textsOf(line.answer, into);
    // Branches come after the room lines, so the order of the list is the answer's own text, then
    // those of its rooms, then those of its branches. The lookups ask whether some text holds the
    // words, so nothing depends on this order. Leaving out this line would make rows that quote a
    // branch's text fail as if the text did not exist.
    for (const hints::Branch& branch : answer.branches) textsOf(branch.answer, into);
}
// The table the rows are looked up in. It returns a reference to one map, so an iterator from one
// call can be compared with end() from another, as namedBy does; returning the map by value would
// make that comparison invalid and gather the texts again for each row.
const std::map<std::string_view, std::vector<std::string_view>>& textsByStage() {
    // The lambda is called on the spot, and a static local is initialised once, at the first call.
    // The chains are therefore walked one time however many rows ask, and the finished map is
    // const from then on.
    static const auto texts = [] {
        // Keyed by the stage's id as the chains spell it. Ids such as SyringPlaceSolution and
        // SyringePlace are different keys, and a row has to use the very spelling of the chain.
        std::map<std::string_view, std::vector<std::string_view>> all;
        // Both chains go into one map, so a row does not have to say which of them its stage
        // belongs to. Should an id occur in both, operator[] finds the vector already begun and
        // the texts are added to it; none replace the earlier ones. A stage without a single text
        // still gets an entry, an empty one, and is then reported for its missing words and not
        // for an unknown id.
        for (std::span<const hints::Stage> chain : {hints::hintChain(), hints::solutionChain()})
            for (const hints::Stage& stage : chain) textsOf(stage.answer, all[stage.id]);
        return all;
    }();
    return texts;
}

// The row's words stand in its stage's texts as written, and its label's words in the row's words.
::testing::AssertionResult namedBy(std::string_view stage, std::string_view words, std::string_view label) {
    // Three things can be wrong with a row, and they are tested from the outside in: the stage
    // must exist, one of its texts must contain the quoted words, and the label must come from
    // those words. The first that fails is the one reported. Nothing on the screen is involved, so
    // a failure here points at the table or at the texts.
    const auto texts = textsByStage().find(stage);
    // Answered before the iterator is dereferenced below, which would be undefined at end(). It
    // also tells a misspelled or renamed stage apart from a text that has been reworded.
    if (texts == textsByStage().end()) return ::testing::AssertionFailure() << "no hint or solution stage \"" << stage << "\"";
    // This search uses the raw text, without plain(), so capitals, punctuation and spacing have to
    // agree: "Remove the cover" is found where the sentence starts that way, "remove the cover" is
    // not. The words must stand in a single text; half in one and half in the next does not count.
    // With an empty list none_of is true and the row fails.
    if (std::none_of(texts->second.begin(), texts->second.end(), [&](std::string_view t) { return t.find(words) != t.npos; }))
        return ::testing::AssertionFailure() << "no text of " << stage << " says \"" << words << "\"";
    // Ties the label to the quotation, so that the word looked for on the screen cannot drift away
    // from what the text says. Case does not matter at this step: the label "REGULUS" is accepted
    // for a quotation that has "Regulus Data". Together with the search above this makes a chain
    // from text to words to label, and check() carries it on to the picture.
    if (!holds(words, label)) return ::testing::AssertionFailure() << "the label \"" << label << "\" is not the text's words \"" << words << "\"";
    return ::testing::AssertionSuccess();
}

// Only the rows of the rooms VANTREL_ROOMS names (comma-separated), when it is set, while their
// stand-ins are being drawn.
bool wanted(std::string_view room) {
    // Read from the environment at each call, so a run can be narrowed without building the tests
    // again.
    const char* only = std::getenv("VANTREL_ROOMS");
    // An unset variable gives a null pointer, which has to be tested before the first character is
    // read. Set but empty counts as unset, and then every row is wanted.
    if (!only || !*only) return true;
    // A comma is put at both ends so that the first and the last name are enclosed like those in
    // the middle: "Lab,Lobby" becomes ",Lab,Lobby,".
    const std::string list = std::string(",") + only + ",";
    // Looking for the name with its commas makes the match a whole one: ",Lab," is not found in
    // ",LabDesk,", though "Lab" alone would be. The list is not trimmed, so in "Lab, Lobby" the
    // second name keeps its blank and does not match. Capitals have to agree as well.
    return list.find("," + std::string(room) + ",") != std::string::npos;
}

// Gives, for instance, Exterior: "front door" for ExteriorHints ("the front door"), which is
// enough to find the row in the table. The views are turned into strings first because operator+
// joins strings and does not take a string_view.
std::string rowName(const Named& n) {
    return std::string(n.room) + ": \"" + std::string(n.label) + "\" for " + std::string(n.stage) + " (\"" + std::string(n.words) + "\")";
}

// Climbs from the object through its parents, beginning with the object itself, so an object
// counts as being within itself. A null object skips the loop and gives false; check() relies on
// this when a touch finds nothing. The cost is the depth of the object in the display tree.
bool within(const DisplayObject* object, const DisplayObject* ancestor) {
    for (const DisplayObject* o = object; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// The touch area a touch at the stage point answers: the first the touch table reaches now that holds
// it, else any hotspot of the room that does; "" for none.
std::string answering(const Room& room, Point p) {
    // The order of the touch table decides where areas overlap: the first that holds the point is
    // returned and the rest are not asked. A row therefore has to name the area that comes first
    // at the middle of its label, even when another also covers that point.
    for (const std::string& area : room.touchAreasNow())
        if (room.hotspots().hit(area, p.x, p.y)) return area;
    // Reached when no area of the touch table holds the point. It looks through all the hotspot
    // names, so an area that is on the room's list but not in the touch table at this moment can
    // still be the answer. Running this loop first would let such an area hide the one a tap
    // really goes to.
    for (const std::string& area : room.hotspots().names())
        if (room.hotspots().hit(area, p.x, p.y)) return area;
    // The empty name stands for "no area here". A row that names an area then fails, while one
    // with an empty area does not compare the answer at all.
    return {};
}

// A label counts as shown when the frame shows this much of its letters as its picture has them.
constexpr double kShown = 0.75;

// Used both as the divisor that cuts the table and as the end of the parameter range below.
// Because both take it from here, changing the number alone gives more or fewer parts that still
// cover the whole table.
constexpr int kParts = 4;

// One fixture for two kinds of test. The room rows run as a parameterised test and read their part
// with GetParam(); the item rows run as a plain TEST_F on the same rig and must not call
// GetParam(), since no parameter is set for them. The rig supplies the game, the engine, the store
// and the steps for entering rooms; what is added here is the reading of labels and the check of
// one row.
struct NamedThings : FramesRig, ::testing::WithParamInterface<int> {
    // Held by pointer because it is made from the rig's game, which is there only once the rig's
    // SetUp has run; a plain member would have to be constructed before that. It stays the same
    // object for all rows of a test.
    std::unique_ptr<ShownLabels> labels;

    void SetUp() override {
        // The override hides the rig's own SetUp, so it has to be called by name, and first, as
        // the line that makes the labels dereferences the game.
        FramesRig::SetUp();
        // A failed ASSERT or a skip inside the rig's SetUp leaves just that function and control
        // comes back here. Without this test the next line would go on to dereference a game that
        // may not have been made. GoogleTest does not run the test body after either, so returning
        // is enough.
        if (HasFatalFailure() || IsSkipped()) return;
        labels = std::make_unique<ShownLabels>(*game);
    }
    void TearDown() override {
        // Dropped before the rig takes the game down, the reverse of SetUp. TearDown runs even
        // when SetUp stopped early; the pointer is then empty and reset() does nothing.
        labels.reset();
        FramesRig::TearDown();
    }

    // Enters the row's room on a store holding only the row's records, and checks its label there.
    void check(const Named& row) {
        // The first row of a test finds no room and starts the game in Exterior; later rows find
        // the room of the row before and go on from there. The starting room has no bearing on the
        // result, since it is left again below before the row's own room is entered.
        if (!current()) resumeIn("Exterior");
        // A fatal failure inside a helper returns from the helper alone, so it has to be asked for
        // here. HasFatalFailure() looks at the whole test and not at this row alone. The ASSERT in
        // turn leaves check(), not the test.
        ASSERT_FALSE(HasFatalFailure());
        SaveValue saved = store();
        // Clears the records of every room of the building, not just those of the row's room,
        // because a row may have seeded others: one that shows the creature's red orb seeds both
        // RocketRoom and RocketRoomCreature. Left in place they would make a later row depend on
        // which rows ran before it. Entries of the store that are not under a room's name are not
        // touched.
        for (std::string_view room : RoomRegistry::building().names()) saved.remove(std::string(room));
        // Comes after the clearing, which would otherwise remove what the row has just put in, and
        // before enter(), so that the records are there when the room is entered. With the default
        // "{}" the room starts without records.
        seed(std::string(row.records));
        // The call flips the bar from one state to the other, so it is made only when the flag is
        // set. Without the test it would bring the bar out in a row that started with it away, and
        // the bar might then cover a label or take the touch meant for it.
        if (inventory().ToggleBar) inventory().toggleInvetory();
        // The room before goes as a walk takes it away, its files with it: a picture of this room is
        // never one of the same name left loaded by another.
        if (Room* before = current()) before->Exit();
        // Goes straight to the room by name, without walking there through the others. A row can
        // therefore look at any room of the building, and the state the walk would have left
        // behind has to come from the row's records.
        enter(row.room);
        arrive();
        ASSERT_FALSE(HasFatalFailure());
        // A room may send the player on by itself, depending on its records. The frame would then
        // show another room, and a label there could satisfy the row by chance, so this is fatal
        // for the row. Where it fails, the records of the row are the first thing to look at.
        ASSERT_EQ(currentName(), row.room) << "the room walked on by itself";
        // One frame is drawn and kept for the whole row, so all labels are measured against the
        // same picture and nothing moves between one label and the next.
        const std::optional<platform::BitmapData> frame = drawn();
        // The result is optional and is dereferenced below; that is undefined when it is empty, so
        // the row ends here if no picture came back.
        ASSERT_TRUE(frame.has_value());
        const Room& room = *current();
        // Two lists for the failure message, written as the labels are gone through. The first
        // takes labels that carry the words but fail one of the other tests, the second every
        // label of the room. A row that passes returns from within the loop and uses neither.
        std::string found, all;
        // The labels are asked for with the stage, the room and the frame together: the stage
        // gives what is on display, and the frame is what the share of visible letters is measured
        // in.
        for (const ShownLabel& l : labels->on(engine->stage(), &room, *frame)) {
            // A label that does not belong to the room cannot satisfy a row, whatever it says. It
            // is left out before the lists are written, so it does not appear in the failure
            // message either.
            if (!l.inRoom) continue;
            // The form used in the messages: the label's words, with its area in square brackets
            // when it has one.
            const std::string words = l.area.empty() ? l.words : l.words + " [" + l.area + "]";
            all += "\n  \"" + words + "\"";
            // The row's label may stand in the words or in the label's area, and either is enough
            // to go on. Both are compared through holds(), so "key card" is found in "Key  Card",
            // and also in a longer label that contains it. Labels that have it in neither place
            // stay in the list of all labels but are not examined further.
            if (!holds(l.words, row.label) && !holds(l.area, row.label)) continue;
            // The point a player would most likely tap, halfway along the box in both directions:
            // a box at (100, 40) that is 60 wide and 20 high gives (130, 50). It is handed to the
            // stage and to the hotspots unchanged, so the box has to be in stage coordinates. A
            // label wider than its area can have its middle outside it and then fails.
            const Point middle(l.box.x + l.box.width / 2, l.box.y + l.box.height / 2);
            // Asks the stage what a touch at that point meets, and accepts it if it is the room or
            // something inside it. Something lying over the room, or nothing at all, gives false.
            // The raw pointer is good for the length of this statement, because the temporary it
            // comes from lives until the end of the full expression.
            const bool reached = within(engine->stage().hitTest(middle, true).get(), &room);
            // Worked out apart from the touch above, because the two ask different things: that
            // one tells whether the room gets the touch, this one which of its areas the point
            // belongs to. A label can pass one and fail the other.
            const std::string answers = answering(room, middle);
            // One label that meets all three conditions is enough, and the row ends there without
            // a failure, even if others with the same words are covered up. Take a row that
            // expects "grate": a label with 0.80 of its letters shown, reached and answering
            // "grate" passes; the same label at 0.74 goes on to the list below. Exactly 0.75 still
            // counts as shown.
            if (l.seen >= kShown && reached && (row.area.empty() || answers == row.area)) return;
            // One entry for each label that had the words but fell short, with the outcome of all
            // three tests, so the message tells which of them failed. Numbers are cut to whole
            // ones, not rounded: a share of 0.749 is printed as 74%, and a point at 130.5 as 130.
            found += "\n  \"" + words + "\" of " + l.picture + " at (" + std::to_string(static_cast<int>(middle.x)) + ", " +
                     std::to_string(static_cast<int>(middle.y)) + "): " + std::to_string(static_cast<int>(l.seen * 100)) +
                     "% of its letters shown" + (reached ? "" : ", a touch there does not reach the room") +
                     ", answers " + (answers.empty() ? "no touch area" : "\"" + answers + "\"");
        }
        // Reached when no label satisfied the row. The failure is not fatal, so the rows after it
        // are still checked and one run lists everything that needs attention. With near misses
        // the message shows those; without them it shows all labels of the room, which helps to
        // see whether the thing carries another word or no label at all.
        ADD_FAILURE() << "no label of " << row.room << " carries \"" << row.label << "\" where it shows and answers "
                      << (row.area.empty() ? std::string("(any)") : "\"" + std::string(row.area) + "\"")
                      << (found.empty() ? ". The room's labels:" + all : ". Labels with the words:" + found);
    }
};

} // namespace

// Each thing a hint or a solution names is found under the words the text gives it: the room the
// text sends the player to shows a label carrying those words where the thing is, and a tap on the
// label reaches the thing. The table is checked in four parts, one ctest test each.
TEST_P(NamedThings, TheScreenNamesThemAsTheTextsDo) {
    // A view of the table that knows its length, so it can be cut into parts without copying rows.
    const std::span<const Named> all(kNamed);
    // Multiplying before dividing spreads the remainder over the parts, and the end of one part is
    // worked out exactly as the start of the next, so no row is left out or checked twice. With 10
    // rows and 4 parts the ranges are 0..2, 2..5, 5..7 and 7..10, upper ends left out. Dividing
    // first would give parts of 2 and lose the last two rows.
    const size_t from = all.size() * static_cast<size_t>(GetParam()) / kParts, to = all.size() * static_cast<size_t>(GetParam() + 1) / kParts;
    // The second argument of subspan() is a count and not an end position, hence the difference.
    eachRow(all.subspan(from, to - from), [&](const Named& row) {
        // Returning from the lambda passes over this row alone. The filter is applied after the
        // table has been cut, so a row belongs to the same part whether or not rooms are picked
        // out, and a part may end up with nothing to check and pass.
        if (!wanted(row.room)) return;
        // Stays in force until the lambda ends, so failures raised inside check() and the helpers
        // it calls also name the row. Without it a failed step such as entering a room would not
        // tell which row was at work.
        SCOPED_TRACE(rowName(row));
        // An EXPECT and not an ASSERT, so the room is looked at even when the text no longer has
        // the words. A row with both kinds of mistake then reports both in one run.
        EXPECT_TRUE(namedBy(row.stage, row.words, row.label));
        // Comes last because it changes the state of the game; whatever it leaves behind is
        // cleared by the next call and not here.
        check(row);
    });
}

// Range() leaves its end out, so the parameters are 0, 1, 2 and 3, the values the cutting above
// expects. The tests are named with Part/ in front and the number at the end, which is how a
// single part can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Part, NamedThings, ::testing::Range(0, kParts));

// Each carried thing a hint or a solution names is labelled with the text's words on its tile in the
// bar and on its close-up.
TEST_F(NamedThings, CarriedThingsAreLabelledAsTheTextsNameThem) {
    // The whole table is gone through in one test, as no room has to be entered. The rooms picked
    // through the environment variable have no influence here.
    eachRow(kNamedItems, [&](const NamedItem& row) {
        // Begins with the item's own name from the item table, so two rows with the same label,
        // such as those of the three stone slabs, can be told apart in the output.
        SCOPED_TRACE(std::string(itemInfo(row.item).name) + ": \"" + std::string(row.label) + "\" for " + std::string(row.stage));
        // The same test of the table against the texts as for the rooms. It does not stop the row,
        // so the pictures are examined as well.
        EXPECT_TRUE(namedBy(row.stage, row.words, row.label));
        // The small texture and the detail texture are checked one after the other and both must
        // carry the label. If one does and the other does not, the row fails once, for the texture
        // that lacks it.
        for (std::string_view texture : {itemInfo(row.item).smallTexture, itemInfo(row.item).detailTexture}) {
            // The words are looked up under the texture's name and not read from a drawn frame, so
            // this shows what the picture is recorded as saying, and not whether it can be seen at
            // some moment in the game.
            const std::vector<std::string> words = labels->recorded(std::string(texture));
            // One recorded entry has to hold the whole label; words spread over two entries do not
            // count. For a texture with nothing recorded any_of has nothing to go through and is
            // false, so a picture without words fails and is not passed over.
            EXPECT_TRUE(std::any_of(words.begin(), words.end(), [&](const std::string& w) { return holds(w, row.label); }))
                << texture << " reads:" << [&] {
                       // Runs when the expectation has failed, because GoogleTest evaluates what
                       // is streamed behind it in that case alone; rows that pass do not pay for
                       // building the list. If nothing is recorded, the message ends after
                       // "reads:".
                       std::string list;
                       for (const std::string& w : words) list += " \"" + w + "\"";
                       return list;
                   }();
        }
    });
}
