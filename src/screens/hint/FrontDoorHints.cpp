// The hint chain from the front door to the server-room table: the key card, the management door,
// the chain lock, the slimed kitchen door, the micro-controller and the spider robot, the van's cabin,
// the bathroom vent, the duct's grate, the two electric boxes and the eggplant.
//
// Keys that hold something else than their name says: "OfficeCircuit" "Screwdriver" is the car keys,
// "ExteriorCarFront" "Card" the screwdriver, "BuildingOfficeDesk" "Fuse" the micro-controller.
#include "screens/hint/HintChain.h"

namespace vantrel::hints {

namespace {

// 1. The key card from the drain opens the front door.
constexpr Line ExteriorHintsBUNDLER00[] = {
    {"Exterior", "Try using the key card to open the front door."},
    {anyOtherRoom, "Look around for a place to use the key card."},
};
// One string may name several rooms parted by spaces, as "ExteriorRear ExteriorRearDumpster" does;
// they then share the text. The anyOtherRoom row closes the table and catches the rest.
constexpr Line ExteriorHintsBundler01[] = {
    {"ExteriorGrate", "Why not pick up the object lying in the drain?"},
    {"ExteriorRear ExteriorRearDumpster", "There's something useful nearby."},
    {anyOtherRoom, "Explore the area, try to find a way into the building..."},
};
constexpr Branch ExteriorHints[] = {
    {is("ExteriorGrate", "Keys", "PickedUp"), ExteriorHintsBUNDLER00},
    {otherwise, ExteriorHintsBundler01},
};

// 2. The security computer unlocks the management door.
constexpr Line ManagementBUNDLE01[] = {
    {"Lobby", "Try the door on the left."},
    {anyOtherRoom, "Something has been unlocked. Look around for it."},
};
constexpr Line ManagementBUNDLE00[] = {
    {"LobbyComputer", "This computer program can unlock several doors here in the lobby."},
    {"LobbyDesk LobbyCounter", "The computer may have something useful."},
    {"Lobby", "Take a closer look at the front desk."},
    {anyOtherRoom, "Look around... See what you can find!"},
};
// "mgnt" records the unlocking, while kStages ends the stage on "OfficeDoor" being "open". Between
// the two, a player in the lobby is told to try the door on the left.
constexpr Branch ManagementDoorHint[] = {
    {is("LobbyComputer", "mgnt", "Yes"), ManagementBUNDLE01},
    {otherwise, ManagementBUNDLE00},
};

// 3. The brass knob on the chain lock, and the painting's colours.
constexpr std::string_view kLookNearbyForTheDoor = "Look nearby for clues to help with the door.";
constexpr Line ComboLockDailBUNDLE00[] = {
    {"DirLock", "Look nearby for clues."},
    {"SecondFloorHall SecondFloorCart", kLookNearbyForTheDoor},
    {anyOtherRoom, "Search the building for clues."},
};
// Of the three tables used once the knob is on, this alone names the painting, as the player is
// known to have seen it.
constexpr Line kComboPaintingSeen[] = {
    {"DirLock", "Try comparing this lock with the nearby painting..."},
    {"SecondFloorHall", "The lock chaining the door shut can be solved with clues nearby."},
    {"SecondFloorPainting", "This painting and the nearby lock are alike in some ways."},
    {"SecondFloorCart", "Look nearby for clues to the lock on the door."},
    {anyOtherRoom, "Search for clues to open the door on the second floor."},
};
constexpr Line kComboPaintingNotSeen[] = {
    {"SecondFloorHall SecondFloorCart", kLookNearbyForTheDoor},
    {anyOtherRoom, "Look nearby for clues."},
};
// The painting has three cases: no entry, "SeenIt" at "Yes", and an entry without that. missing()
// stands first so that otherwise is left with the third case alone.
constexpr Branch kComboKnobOn[] = {
    {missing("SecondFloorPainting"), ComboLockDailBUNDLE00},
    {is("SecondFloorPainting", "SeenIt", "Yes"), kComboPaintingSeen},
    {otherwise, kComboPaintingNotSeen},
};
constexpr Line CombLockDialBUNDLE02[] = {
    {"DirLock SecondFloorHall", "Try using an item from your inventory with the lock on the door."},
    {anyOtherRoom, "Look for a place to use the brass knob found in the copy room."},
};
constexpr Line ComboLockDailBUNDLE01[] = {
    {"BuildingOfficeDesk", "Search the desk for clues and items."},
    {"BuildingOffice", "There are items and clues to find in this room."},
    {"BuildingOfficeCopier BuildingOfficeShapePuzzle", "There's an item to find nearby."},
    {anyOtherRoom, "There's an item that can be picked up. Search the building."},
};
// The knob leaves two traces, its pick-up at the desk and its fitting at the lock, and both can
// hold at once. The later step is therefore listed first; with the rows swapped, a player who had
// fitted the knob would still be told to use it.
constexpr Branch ComboLockDialHint[] = {
    {is("DirLock", "KnobAttached", "Yes"), kComboKnobOn},
    {is("BuildingOfficeDesk", "Knob", "PickedUp"), CombLockDialBUNDLE02},
    {otherwise, ComboLockDailBUNDLE01},
};

// 4. Cleaning fluid and paper towels from the cart free the slimed kitchen door.
constexpr std::string_view kSearchForAssistance = "Search the building for items that may be of assistance.";
constexpr std::string_view kItemNearby = "There's an item nearby that can be picked up.";
constexpr Line kBathroomSlimeCleaned[] = {
    {"OfficeKitchen", "Try opening the door."},
    {anyOtherRoom, "There's a new area that can be explored."},
};
constexpr Line kBathroomTowelsTaken[] = {
    {"OfficeKitchen", "Try to remove the slime and soap from the door handle."},
    {anyOtherRoom, "Look for a place where the paper towels could be useful."},
};
// Differs from BathroomBUNDLE02 only in the row for the cart itself, where the item can be named.
constexpr Line BathroomDoorBUNDLEOO[] = {
    {"SecondFloorCart", "Why not pick up the paper towels?"},
    {"SecondFloorHall SecondFloorPainting", kItemNearby},
    {anyOtherRoom, kSearchForAssistance},
};
// Nested under "SlimeSoaped", so the towels matter only once the fluid is on the door; taking them
// earlier changes no hint until then.
constexpr Branch kBathroomSoaped[] = {
    {is("SecondFloorCart", "paperTowels", "PickedUp"), kBathroomTowelsTaken},
    {otherwise, BathroomDoorBUNDLEOO},
};
constexpr Line BathroomDoorBUNDLE01[] = {
    {"OfficeKitchen", "Try the spray bottle of cleaning fluid on the door."},
    {anyOtherRoom, "Look for a place to use the spray bottle."},
};
constexpr Line BathroomBUNDLE02[] = {
    {"SecondFloorCart", "Why not pick up the spray bottle?"},
    {"SecondFloorHall SecondFloorPainting", kItemNearby},
    {anyOtherRoom, kSearchForAssistance},
};
// Steps are listed from last to first: cleaned, soaped, bottle taken, nothing yet. Example:
// "SlimeSoaped" is "Yes", the towels are not taken and the player stands in the hall;
// kBathroomSoaped leads to BathroomDoorBUNDLEOO and its text about an item nearby.
constexpr Branch BathroomDoorHint[] = {
    {is("OfficeKitchen", "SlimeCleaned", "Yes"), kBathroomSlimeCleaned},
    {is("OfficeKitchen", "SlimeSoaped", "Yes"), kBathroomSoaped},
    {is("SecondFloorCart", "spraycan", "PickedUp"), BathroomDoorBUNDLE01},
    {otherwise, BathroomBUNDLE02},
};

// 5. The micro-controller from the copy-room desk, programmed with the SPLAT software.
constexpr std::string_view kThingsToDo = "There are things to do.";
constexpr Line ProgramSlatControllerBUNDLE03[] = {
    {"OfficeSplatComputer", "This computer program can install SPLAT software onto the micro-controller."},
    {"OfficeProgrammer", "The computer here can help. Try using it."},
    {anyOtherRoom, "There are things to accomplish."},
};
// Catches a controller fitted to the spider robot before it was programmed. The same stored value
// is the wanted one in BugWireHint, one stage later.
constexpr Branch kSplatControllerCarried[] = {
    {is("OfficeCircuit", "Controller", "Attached"),
     "The micro-controller may have been put in the wrong place. Try using it somewhere else."},
    {otherwise, kThingsToDo},
};
// A row may hold a further table instead of a text, as the last one does. With the controller on
// the robot, a player at "OfficeCircuit" is thus told it may be in the wrong place, while one in
// "Office" still hears of a place nearby.
constexpr Line ProgramSplatControllerBUNDLE02[] = {
    {"OfficeProgrammer", "Try using an item with the machine on the desk."},
    {"Office OfficeSplatComputer", "There's a place nearby to use an item."},
    {anyOtherRoom, kSplatControllerCarried},
};
constexpr Line ProgramSplatControllerBUNDLE00[] = {
    {"BuildingOffice BuildingOfficeCopier BuildingOfficeShapePuzzle BuildingOfficePushBox",
     "Look around this room for an item."},
    {anyOtherRoom, "Search the building. There are items to find."},
};
constexpr Line kSplatBoxOpen[] = {
    {"BuildingOfficeDesk", "There's an item in the box that can be picked up."},
    {anyOtherRoom, ProgramSplatControllerBUNDLE00},
};
constexpr Line kSplatBoxShut[] = {
    {"BuildingOfficeDesk", "Look in the box on the desk."},
    {anyOtherRoom, ProgramSplatControllerBUNDLE00},
};
// The value is "open" in lower case here, as for the lobby door in kStages, while the kitchen door
// there has "Open". Each spelling belongs to its own entry.
constexpr Branch ProgramSplatControllerBUNDLE01[] = {
    {is("BuildingOfficeDesk", "Box", "open"), kSplatBoxOpen},
    {otherwise, kSplatBoxShut},
};
// Asks where the controller is now before asking whether it was taken, as the desk's "PickedUp"
// can still hold once it sits in the machine.
constexpr Branch ProgramSplatControllerHint[] = {
    {is("OfficeProgrammer", "Controller", "Attached"), ProgramSlatControllerBUNDLE03},
    {is("BuildingOfficeDesk", "Fuse", "PickedUp"), ProgramSplatControllerBUNDLE02},
    {otherwise, ProgramSplatControllerBUNDLE01},
};

// 6. The spider robot's wiring.
constexpr Line BugWireBUNDLE01[] = {
    {"OfficeBugWire", "Try to find a way to make sense of this jumble of wires."},
    {"OfficeCircuit", "Study the spider robot's circuitry and compare it with the clues nearby."},
    {"Office", "Study the spider robot's circuitry."},
    {"OfficeProgrammer", "There's a clue here that helps with the circuitry puzzle."},
    {"OfficeDesk OfficeDraftsman OfficeKitchen", "There are clues nearby that help with the circuitry puzzle."},
    {anyOtherRoom, "There are things to solve and discover."},
};
// Speaks of an installed program without testing for it: the stage listed before this one ends
// when "SplatProgrammed" is "Yes".
constexpr Line kBugWireControllerProgrammed[] = {
    {"OfficeProgrammer", "The micro-controller in the machine has a program installed on it now."},
    {anyOtherRoom, "There's an item in the second floor office that can be picked up."},
};
constexpr Line kBugWireControllerElsewhere[] = {
    {"OfficeBugWire", "The robot's motor control seems to be missing a piece."},
    {"OfficeDesk", "Take a closer look at the spider robot on the desk."},
    {"OfficeCircuit", "Take a closer look at the spider robot. Maybe try an item with it."},
    {anyOtherRoom, "The microcontroller can be put good use - try to discover where."},
};
// Without the first row, a player with no entry for the programmer would fall through to otherwise
// and be advised about a controller.
constexpr Branch BugWireBUNDLE00[] = {
    {missing("OfficeProgrammer"), noHintAvailable},
    {is("OfficeProgrammer", "Controller", "Attached"), kBugWireControllerProgrammed},
    {otherwise, kBugWireControllerElsewhere},
};
// Splits the stage into fitting the controller and solving the wires. Example: the controller is
// still in the machine and the player is in the lobby; BugWireBUNDLE00 leads to
// kBugWireControllerProgrammed, whose last row points to the second floor office.
constexpr Branch BugWireHint[] = {
    {is("OfficeCircuit", "Controller", "Attached"), BugWireBUNDLE01},
    {otherwise, BugWireBUNDLE00},
};

// 7. The car keys open the van's cabin.
constexpr Line kCarKeysTaken[] = {
    {"ExteriorRear", "Maybe see if the car keys are any use on the van."},
    {"Exterior", "Take another look behind the building."},
    {"ExteriorGrate ExteriorRearDumpster", "Something nearby can be unlocked."},
    {"ExteriorFireEscape ExteriorFireEscapeUpper", "Something below can be unlocked."},
    {anyOtherRoom, "New places can be unlocked. Remember where you've been."},
};
constexpr Line CarDoorBUNDLE00[] = {
    {"Office", "There's an item in this room that can be picked up."},
    {"OfficeDesk OfficeDraftsman", "There's an item nearby that can be picked up."},
    {anyOtherRoom, "There's an item that can be picked up.  Search for it."},
};
constexpr Line kCarKeysOnTheDesk[] = {
    {"OfficeCircuit", "Why not pick up the car keys on the desk?"},
    {anyOtherRoom, CarDoorBUNDLE00},
};
// A missing entry gives noHintNoStop here, where the bug-wire and splat stages give
// noHintAvailable and the eggplant stage noHint. Check how each is handled before merging them or
// copying a row across stages.
constexpr Branch CarDoorBUNDLE01[] = {
    {missing("OfficeCircuit"), noHintNoStop},
    {is("OfficeCircuit", "Screwdriver", "PickedUp"), kCarKeysTaken},
    {otherwise, kCarKeysOnTheDesk},
};

// 8. The screwdriver from the van's glove box opens the bathroom vent.
constexpr Line kVentScrewdriverTaken[] = {
    {"Bathroom", "Try using the screwdriver on the vent here."},
    {"BathroomCabinet BathroomWall", "There's a place nearby to use the screwdriver."},
    {anyOtherRoom, "Something can be done on the second floor."},
};
constexpr Line kVentGloveBoxNeverOpened[] = {
    {"ExteriorCarFront", "Try twisting the keys, or opening the glove box."},
    {"ExteriorRear", "Have another look inside the van."},
    {anyOtherRoom, "There's more to discover in the van."},
};
constexpr Line kVentGloveBoxOpened[] = {
    {"ExteriorCarFront", "Why not pick up the screwdriver from the glove box?"},
    {anyOtherRoom, "There's an item that can be picked up."},
};
// has() is given no value to compare, so the glove box counts as opened once its key exists,
// whatever the key holds.
constexpr Branch kVentKeysInTheSlot[] = {
    {has("ExteriorCarFront", "GloveBox"), kVentGloveBoxOpened},
    {otherwise, kVentGloveBoxNeverOpened},
};
// Serves two cases: a cabin with no entry, and a known cabin with neither the screwdriver taken
// nor the keys in the slot.
constexpr Line VentHintBUNDLE00[] = {
    {"ExteriorCarFront", "Try turning on the van's engine, or its electric system."},
    {"ExteriorRear", "Take a closer look at the van."},
    {anyOtherRoom, "There's more to discover. Keep looking."},
};
// Once the screwdriver is taken, neither the slot nor the glove box matters, so its row precedes
// theirs. Example: "KeysAttached" is "Yes", "GloveBox" exists, "Card" is not "PickedUp" and the
// player is in "ExteriorCarFront"; the hint is to pick up the screwdriver.
constexpr Branch VentHintBUNDLE01[] = {
    {missing("ExteriorCarFront"), VentHintBUNDLE00},
    {is("ExteriorCarFront", "Card", "PickedUp"), kVentScrewdriverTaken},
    {is("ExteriorCarFront", "KeysAttached", "Yes"), kVentKeysInTheSlot},
    {otherwise, VentHintBUNDLE00},
};

// 9. The spider robot opens the duct's exit grate.
constexpr Line kSplatSpiderTaken[] = {
    {"BathroomDuctExit", "See if the spider robot can help here."},
    {"BathroomDuct BathroomDuctFan Bathroom", "There's a place nearby where the spider robot can help."},
    {"BathroomWall BathroomCabinet", "Look more closely at the vent to the right."},
    {anyOtherRoom, "There's something to investigate on the second floor."},
};
constexpr Line kSplatSpiderOnTheDesk[] = {
    {"Office", "Is there something on one of the desks to pick up?"},
    {"OfficeCircuit OfficeDesk", "Why not pick up the spider robot on the desk?"},
    {anyOtherRoom, "There's an item that can be picked up."},
};
// The pick-up is read from "OfficeCircuit", where the robot stood, not from the duct where it is
// used.
constexpr Branch SplatHintBUNDLE00[] = {
    {missing("OfficeCircuit"), noHintAvailable},
    {is("OfficeCircuit", "Spider", "PickedUp"), kSplatSpiderTaken},
    {otherwise, kSplatSpiderOnTheDesk},
};

// 10 and 11. The two electric boxes of the server room.
constexpr std::string_view kGrid = "The electrical current needs to flow through the entire grid.";
// Both electric stages use this text, so a player elsewhere sees no change when the small box is
// solved and the large one becomes due.
constexpr std::string_view kServerRoom = "There's something to do in the server room on the second floor.";
// The server room's table and computer have no row here and get the general text, unlike in the
// large box's table, which names them.
constexpr Line ElectricBoxBUNDLE01[] = {
    {"ElectricBoxSmall", kGrid},
    {"ServerRoom", "Try to get the electrical power in this room working."},
    {anyOtherRoom, kServerRoom},
};
constexpr Line BigElectricBoxHintBUNDLE00[] = {
    {"ElectricBox", kGrid},
    {"ServerRoom ServerRoomTable ServerRoomComputer", "Inspect the breaker box in the corner of the room."},
    {anyOtherRoom, kServerRoom},
};

// 12. The eggplant from the kitchen's mini-fridge goes on the server-room table.
constexpr Line kEggplantTaken[] = {
    {"ServerRoom ServerRoomComputer ServerRoomPal", "An item can be used in this room."},
    {"ServerRoomTable", "Try adding the eggplant to the group of objects on the table."},
    {anyOtherRoom, "Look for a place to use the eggplant."},
};
constexpr Line EggplantBUNDLE00[] = {
    {"OfficeKitchen", "Take a look in the mini-fridge."},
    {"OfficeKitchenSink Office OfficeCircuit OfficeProgrammer", "An item can be picked up in this room."},
    {"OfficeDesk", "An item can be found in this room."},
    {"OfficeDraftsman", "An item can be discovered in this room."},
    {anyOtherRoom, "An item can be found. Look around the second floor office."},
};
constexpr Branch kEggplantFridgeOpened[] = {
    {is("OfficeKitchen", "Eggplant", "PickedUp"), kEggplantTaken},
    {otherwise, EggplantBUNDLE00},
};
// "FridgeOpen" is tested by presence alone, like the glove box. kEggplantTaken needs both that key
// and "Eggplant" at "PickedUp"; if either is lacking, the search texts stay.
constexpr Branch EggplantBUNDLE01[] = {
    {missing("OfficeKitchen"), noHint},
    {has("OfficeKitchen", "FridgeOpen"), kEggplantFridgeOpened},
    {otherwise, EggplantBUNDLE00},
};

// Each row gives a name, the condition that ends the stage and the table used until then. The rows
// follow the order of play, and kBugWireControllerProgrammed relies on it, so moving a row can
// make a hint untrue. Example: with the front door unlocked and "OfficeDoor" not yet "open", the
// second row is the current one.
constexpr Stage kStages[] = {
    {"ExteriorHints", is("Exterior", "DoorUnlocked", "Yes"), ExteriorHints},
    {"ManagementDoorHint", is("Lobby", "OfficeDoor", "open"), ManagementDoorHint},
    {"ComboLockDialHint", is("DirLock", "Solved", "Yes"), ComboLockDialHint},
    {"BathroomDoorHint", is("OfficeKitchen", "Door", "Open"), BathroomDoorHint},
    {"ProgramSplatControllerHint", is("OfficeSplatComputer", "SplatProgrammed", "Yes"), ProgramSplatControllerHint},
    {"BugWireHint", strictly("OfficeBugWire", "Solved", "Yes"), BugWireHint},
    {"CarDoorHint", is("ExteriorRear", "CarFrontUnlocked", "Yes"), CarDoorBUNDLE01},
    {"VentHint", is("Bathroom", "VentUnlocked", "Yes"), VentHintBUNDLE01},
    {"SplatHint", is("BathroomDuctExit", "GrateUnlocked", "Yes"), SplatHintBUNDLE00},
    {"ElectricBoxHint", is("ElectricBoxSmall", "Solved", "Yes"), ElectricBoxBUNDLE01},
    {"BigElectricBoxHint", is("ElectricBox", "Solved", "Yes"), BigElectricBoxHintBUNDLE00},
    {"EggplantHint", is("ServerRoomTable", "EggplantAttached", "Yes"), EggplantBUNDLE01},
};
// Checked at compile time, so a chain that fails stops the build; kStages must therefore stay a
// constant expression.
static_assert(wellFormed(kStages));

} // namespace

// The span views kStages without copying it and stays valid for the whole run, as the table has
// static storage. The table is local to this file, so outside code reaches it through this
// function.
std::span<const Stage> frontDoorHints() { return kStages; }

} // namespace vantrel::hints
