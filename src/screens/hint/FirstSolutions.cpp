// The solution chain from the front door to the blue tube. Each stage has one text for every room; a
// few give a second wording when their record is missing. The stages test what the hint chain tests,
// plus the bathroom mirror (stage 20), which the hint chain asks about only at the asteroid.
#include "screens/hint/HintChain.h"

namespace vantrel::hints {

namespace {

// The name in braces is a placeholder for the lock's colors, so the text itself does not hold the
// answer. The pieces are adjacent string literals that the compiler joins into one, which is why
// each piece but the last ends with a space: without it, "door of " and "the second" would run
// together as "ofthe". The view stays valid because a literal lives as long as the program.
constexpr std::string_view kComboLock =
    "Take the brass knob from the top left drawer of the copy room desk and fit it to the lock on the chained door of "
    "the second floor landing. The nearby painting gives the code: turn the dial to the arrow of each color in this "
    "order: {ChainLockColours}.";
// Reads the same as kComboLock except for a second space after "landing.", so a change to the
// instructions belongs in both texts, and both have to keep the same placeholder.
constexpr std::string_view kComboLockNoRecord =
    "Take the brass knob from the top left drawer of the copy room desk and fit it to the lock on the chained door of "
    "the second floor landing.  The nearby painting gives the code: turn the dial to the arrow of each color in this "
    "order: {ChainLockColours}.";
// The stage's own record decides the wording. Without a DirLock record the first entry answers;
// with a record whose Solved is not yet Yes, the player falls to otherwise. The missing check has
// to stand first, since otherwise matches whatever reaches it and would hide an entry placed
// below.
constexpr Branch ComboLockDialSolution[] = {
    {missing("DirLock"), kComboLockNoRecord},
    {otherwise, kComboLock},
};

// Both wordings give the same instructions; the one for a missing record says bottom center to top
// center, the other just bottom to top. The flow runs upward in this box to the left of the
// computer. The stage for the box on the right side of the room describes the opposite direction,
// top center to bottom center, so the texts of the two boxes must not be swapped.
constexpr Branch ElectricBoxSolution[] = {
    {missing("ElectricBoxSmall"),
     "Open the breaker box to the left of the big computer in the dark server room. Turn the tiles until all of them are "
     "lit, with the power flowing from the bottom center to the top center."},
    {otherwise, "Open the breaker box to the left of the big computer in the dark server room. Turn the tiles until all "
                "of them are lit, with the power flowing from the bottom to the top."},
};

// Both entries rest on the same rule, that each of the three circuits must equal 100, and both use
// {FuseEquations}. The text for a missing record calls the equations one correct set, so it does
// not claim to be the only solution. Neither text mentions fitting the fuses: the green, red and
// blue fuse stages stand before this one in kStages and deal with that.
constexpr Branch ElevatorFuseSolution[] = {
    {missing("ElevatorFuse"),
     "Compare the three circuits of the elevator's circuit box with the three sheets on the office kitchen table: each "
     "circuit's equation must equal 100. One correct set of equations: {FuseEquations}."},
    {otherwise, "Compare the three circuits of the elevator's circuit box with the three sheets on the office kitchen "
                "table: each circuit's equation must equal 100. These work: {FuseEquations}."},
};

// Explains the trail before giving the code: painting to ink-blot page, page to {SafeDate}, and
// then {SafeCombination}. Both wordings use both placeholders, so a renamed placeholder has to
// change in each. The record tested is BuildingOfficeLock, whose Solved key also ends the stage,
// whereas the hint chain chooses its text from the painting, whiteboard and copier records, one
// clue at a time.
constexpr Branch SafeSolution[] = {
    {missing("BuildingOfficeLock"),
     "The painting over the safe has the same shape as an ink-blot page in the book on the copier, and that page leads to "
     "the date {SafeDate} on the rocketry room's whiteboard. The safe's code is {SafeCombination}."},
    {otherwise, "The shape of the painting over the safe matches an ink-blot page in the copier's book, and that page "
                "points to the date {SafeDate} on the whiteboard in the rocketry room. Set the safe's dials to "
                "{SafeCombination}."},
};

// Each stage pairs the condition that ends it with its answer, either one text or one of the four
// Branch tables above. The texts depend on the order: the shape lock takes the server room table
// "as it is now", so the eggplant stage comes before it. BrokenVerezSolution counts CubeDamage
// both as Attached and as Gone, so it stays finished when the key moves on. BugWireSolution alone
// uses strictly. From FanSolution on, the sixteen conditions match the duct fan hints in the same
// order, so a changed key has to change in both.
constexpr Stage kStages[] = {
    {"ExteriorSolution", is("Exterior", "DoorUnlocked", "Yes"),
     "In the rear of building, beside the van, is a rainwater drain. Remove the cover and pick up the key card. Use the "
     "key card to open the front entrance."},
    {"ManagementDoorSolution", is("Lobby", "OfficeDoor", "open"),
     "Switch on the computer behind the security desk in the lobby. In its program, unlock the door to management and "
     "the workshop, then open the door on the left side of the lobby."},
    {"ComboLockDialSolution", is("DirLock", "Solved", "Yes"), ComboLockDialSolution},
    {"BathroomDoorSolution", is("OfficeKitchen", "Door", "Open"),
     "Take the paper towels and the spray bottle from the cleaning cart on the second floor landing. In the office "
     "kitchenette, spray the slimy door knob, wipe it clean with the paper towels, then open the door."},
    {"ProgramSplatControllerSolution", is("OfficeSplatComputer", "SplatProgrammed", "Yes"),
     "Take the micro-controller from the box on the copy room desk and put it on the programming machine in the second "
     "floor office. On the computer beside it, give each of the four motor quadrants a different symbol, then install "
     "the program."},
    {"BugWireSolution", strictly("OfficeBugWire", "Solved", "Yes"),
     "Fit the programmed micro-controller into the spider robot on the office desk. Under the magnifier, connect the "
     "robot's nodes so that they match the programmed symbols: for example, the contacts from top to bottom to the legs "
     "{BugWireContactLegs}."},
    {"CarDoorSolution", is("ExteriorRear", "CarFrontUnlocked", "Yes"),
     "Take the car keys lying beside the toolbox in the second floor offices, and unlock the door of the van's front "
     "cabin behind the building with them."},
    {"VentSolution", is("Bathroom", "VentUnlocked", "Yes"),
     "Put the keys in the van's ignition and start it, then take the screwdriver from the glove box. Use it to open the "
     "air vent in the second floor bathroom."},
    {"SplatSolution", is("BathroomDuctExit", "GrateUnlocked", "Yes"),
     "Climb into the vent from the bathroom. Send the working spider robot through the small hole in the duct, so that it "
     "opens the right hand vent from behind."},
    {"ElectricBoxSolution", is("ElectricBoxSmall", "Solved", "Yes"), ElectricBoxSolution},
    {"BigElectricBoxSolution", is("ElectricBox", "Solved", "Yes"),
     "Open the breaker box on the right side of the server room. Turn the tiles until all of them are lit, with the power "
     "flowing from the top center to the bottom center."},
    {"EggplantSolution", is("ServerRoomTable", "EggplantAttached", "Yes"),
     "Take the eggplant from the mini-refrigerator in the office kitchenette and put it on the table in the server room, "
     "with the other objects."},
    {"ShapePuzzleSolution", is("BuildingOfficeShapePuzzle", "Solved", "Yes"),
     "The lock of the heavy metal door in the ground floor office takes, left to right, the objects on the server room "
     "table as its computer sees them, each as a shape and a color ({ShapeLockReading}). With the table as it is now: "
     "{ShapeLockCode}."},
    {"UnlockElevatorSolution", is("LobbyComputer", "elevator", "Yes"),
     "On the security computer in the lobby, select the elevator and set it to unlocked."},
    {"ElevatorPanelSolution", is("Elevator", "FusePanelUnlocked", "Yes"),
     "Take the Allen wrench from the middle drawer of the copy room desk, and open the elevator's lower fuse panel with it."},
    {"GreenFuseSolution", is("ElevatorFuse", "GreenAttached", "Yes"),
     "Take the green fuse from the cabinet behind the security desk in the lobby, and put it into the elevator's circuit "
     "box."},
    {"RedFuseSolution", is("ElevatorFuse", "RedAttached", "Yes"),
     "Take the red fuse lying beside the android parts in the robotics workshop, and put it into the elevator's circuit "
     "box."},
    {"BlueFuseSolution", is("ElevatorFuse", "BlueAttached", "Yes"),
     "Take the blue fuse from the toolbox on the center desk of the second floor office, and put it into the elevator's "
     "circuit box."},
    {"ElevatorFuseSolution", is("ElevatorFuse", "Solved", "Yes"), ElevatorFuseSolution},
    {"BathroomMirrorHint", is("Bathroom", "MirrorUnlocked", "Yes"),
     "Use the screwdriver with the blue handle on the mirror in the bathroom. Study the message hidden behind the mirror "
     "in the bathroom."},
    {"UnlockDiagnosticSolution", is("ServerRoomPal", "PassCodeSolved", "Yes"),
     "The post-it note on the server computer reads '{PassCodeClue} +{PassCodeShift}'. The cryptography book explains the "
     "shift, and the book on computer history names PAL: move each letter {PassCodeShift} places along the alphabet. "
     "Enter {PassCode} on the diagnostic screen."},
    {"ProgrammerDrawerSolution", is("OfficeProgrammer", "DrawerUnlocked", "Yes"),
     "Take the key from the table in the center of the rocketry room, and unlock the filing cabinet in the left corner "
     "of the second floor office."},
    {"BrokenVerezSolution",
     anyOf(is("ServerRoomComputer", "CubeDamage", "Attached"), is("ServerRoomComputer", "CubeDamage", "Gone")),
     "Take the damaged cube from the box in the filing cabinet, and place it in the machine inside the left tower of the "
     "server computer."},
    {"RunVerezDiagnosticSolution", is("ServerRoomPal", "VerezRepaired", "Yes"),
     "Run the VEREZ DIAGNOSTIC program on the server computer. Tap each of the four error messages, then confirm the "
     "repair."},
    {"OpenVanRearSolution", is("ExteriorRear", "TrunkUnlocked", "Yes"),
     "Take the bolt cutters from the robotics workshop and cut the padlock off the back of the van."},
    {"EnterGreenHouseSolution", is("ThirdFloorHall", "GasMaskAttached", "Yes"),
     "Take the gas mask from the back of the van. Open the door on the left of the third floor hall and, once the gas "
     "settles, go in wearing the mask."},
    {"VenusSolution", is("GreenHouseVenus", "MetalAttached", "Yes"),
     "Fetch the twisted piece of metal from the top of the fire escape behind the building, and jam the giant plant "
     "creature's jaws open with it."},
    {"KomaPuzzleSolution", is("RoboticsRoomKomaPuzzle", "Solved", "Yes"),
     "Turn the orange robot's five dials until their white stripes line up, in this order: lower right, upper left, "
     "upper right, lower left, upper center."},
    {"VerezPowerSupplySolution", is("RoboticsBody", "PowerSupply", "Attached"),
     "Take the power supply from the unlocked orange robot. Open the chest of the android on the workbench and insert it."},
    {"FanSolution", is("BathroomDuctFan", "Stick", "Attach"),
     "Take the broken mop handle from beside the cleaning cart on the landing, and jam the fan in the air duct with it."},
    {"HardDriveSolution", is("BathroomDuctFan", "HardDrive", "PickedUp"),
     "Take the mechanical claw from beside the workbench in the robotics workshop, and reach the hard drive behind the "
     "stopped fan with it."},
    {"MPPIDVerezSolution",
     anyOf(is("RocketRoomComputerDesk", "Cube", "Attached"), is("RocketRoomComputerDesk", "CubeWritten", "Yes")),
     "Take the repaired cube from the computer in the server room, and place it in the machine beside the computer on "
     "the left of the rocketry room."},
    {"MPPIDHDDSolution", is("RocketRoomComputerDesk", "HDD", "Attached"),
     "Put the hard drive from behind the duct fan into the computer tower on the left side of the rocketry room."},
    {"VerezWriteSolution", is("RocketRoomComputer", "WriteSuccess", "Yes"),
     "On the rocketry room's computer, select the MPP-IP entry and press install."},
    {"VerezPowerCableSolution", is("RoboticsBody", "Cord", "Attached"),
     "Take one of the black cables from the legs of the hanging android, and connect the android's head to its torso "
     "with it."},
    {"VerezCubeSolution", is("RoboticsBody", "Cube", "Attached"),
     "Place the repaired, programmed cube into the android's brain case in the robotics workshop."},
    {"TurnOnVerez", is("RoboticsBody", "VerezActive", "Yes"), "Close the lids of the android's head and chest."},
    {"VerezEthernetSolution", is("RoboticsBody", "Ethernet", "Attached"),
     "Take the purple network cable from the third floor hall, outside the elevator, and connect the android to the "
     "building's network with it."},
    {"ListenToVerezSolution", is("ThirdFloorHall", "LabDoorOpen", "Yes"),
     "Talk to the activated android and ask it to unlock the door on the third floor. Then go up and open that door."},
    {"BuidlingOfficePushButtonSolution", is("BuildingOfficePushBox", "PushBox", "Attached"),
     "Take the panel with six buttons from the drawer of the rocketry room's computer desk, and fit it into the slot "
     "beside the locked door of the copy room."},
    {"BuildingOfficeBackDoorSolution", is("BuildingOfficePushBox", "Solved", "Yes"),
     "The lobby phone, the elevator's emergency speaker and the van's radio each play a few Morse tones, and the booklet "
     "on the copy room desk is a Morse key: together the tones spell {PushBoxCode}. Enter it on the six-button panel."},
    {"SafeSolution", is("BuildingOfficeLock", "Solved", "Yes"), SafeSolution},
    {"GreenHouseRedTubeSolution", is("GreenHouseTable", "RedTube", "Attached"),
     "Take the glass tube from the wall safe in the reading room, and put it into the machine on the table in the botany "
     "lab."},
    {"EmptyTubeCoffeeMachineSolution", is("LabHexPuzzle", "Solved", "Yes"),
     "With the empty tube in the machine beside the laptop in the central lab, rotate the shapes of the laptop's program "
     "until every highlighted cell is connected."},
    {"PlaceBlueTubeSolution", is("GreenHouseTable", "BlueTube", "Attached"),
     "Take the tube, now holding a blue fluid, from the machine in the central lab, and put it into the machine in the "
     "middle of the botany lab."},
};
// Checked while compiling, so a table that wellFormed rejects stops the build and nothing is
// tested at run time. This works only because the stages, their conditions and their texts are all
// constant expressions; a text put together at run time, say one with its placeholder already
// filled in, could not go into kStages.
static_assert(wellFormed(kStages));

} // namespace

// Hands out a view of the one static array, valid for the whole run, with no copy made. The stages
// are const, so a caller cannot write into the table, and filling in a placeholder needs a string
// of its own. The array sits in an unnamed namespace, as in the duct fan hints, so both chains can
// call theirs kStages without a clash.
std::span<const Stage> firstSolutions() { return kStages; }

} // namespace vantrel::hints
