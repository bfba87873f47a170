// The hint chain from the duct fan to the blue tube: the mop pole and the hard drive behind the fan,
// the cube written in the rocket room, the android assembled and woken, its ethernet cable and the
// laboratory door it opens, the push box and its Morse code, the wall safe and its three clues, and
// the tubes for the botany machine.
//
// "BathroomDuctFan" "Stick" holds "Attach" (not "Attached"); the cart spells its keys in lower case
// ("stick"); "OfficeKitchenSink" "Tongs" is the empty glass tube.
#include "screens/hint/HintChain.h"

namespace vantrel::hints {

namespace {

// Five rooms in one string, separated by spaces. RocketRoomComputerDesk and RocketRoomComputer are
// left out because each table using this list gives those two lines of their own above it.
constexpr std::string_view kRocketRooms = "RocketRoom RocketRoomSat RocketRoomSatStation RocketRoomDesk RocketRoomBoard";

// Inside the ventilation duct, from elsewhere.
constexpr Line kInTheDuct[] = {
    {"Bathroom ServerRoom", "Something can be done inside the ventilation duct."},
    {anyOtherRoom, "There's something to do on the second floor. Continue the investigation."},
};

// A tube for the machine on the botany laboratory's table is in the player's hands.
constexpr Line kBotanyMachine[] = {
    {"GreenHouseTable", "An item from your inventory can be attached to this machine."},
    {"GreenHouseMicroscope", "An item from your inventory can be attached to the machine this microscope is part of."},
    {"GreenHouse", "Something can be done with the machine on the table."},
    {"GreenHouseVenus GreenHouseSpore", "Something can be done with the machine on the table in the center of the room."},
    {anyOtherRoom, "Something can be done in the botany laboratory on the third floor."},
};

// 1. The broken mop pole from the cart jams the fan.
constexpr Line kFanPoleTaken[] = {
    {"BathroomDuctFan", "Try using an inventory item to jam the fan..."},
    {"BathroomDuct", "Try stopping the fan with an inventory item."},
    {anyOtherRoom, kInTheDuct},
};
constexpr Line kFanPoleOnTheCart[] = {
    {"SecondFloorCart", "Why not pick up the broken mop pole?"},
    {"SecondFloorHall", "There's an item on the floor that can be picked up."},
    {anyOtherRoom, "There are items to pick up. Look around."},
};
// The entries are read from the top, and otherwise closes the table as the catch-all. With the
// stick PickedUp, a player in BathroomDuct is told to stop the fan, while one in ServerRoom falls
// to anyOtherRoom, which leads into kInTheDuct and its line for Bathroom and ServerRoom. Without a
// cart record the answer is noHint, whatever the room.
constexpr Branch FanHintBUNDLE00[] = {
    {missing("SecondFloorCart"), noHint},
    {is("SecondFloorCart", "stick", "PickedUp"), kFanPoleTaken},
    {otherwise, kFanPoleOnTheCart},
};

// 2. The mechanical claw reaches the hard drive behind the fan.
constexpr Line kHardDriveClawTaken[] = {
    {"BathroomDuctFan BathroomDuct", "Try using an inventory item to reach the hard-drive behind the fan."},
    {anyOtherRoom, kInTheDuct},
};
constexpr Line HardDriveHintsBUNDLE00[] = {
    {"RoboticsRoomKoma", "There's an item nearby that can be picked up."},
    {"RoboticsRoom", "There's an item in this room that can be picked up."},
    {"RoboticsDesk", "Why not pick up the brightly colored mechanical claw beside the workbench?"},
    {"RoboticsBody", "There's something useful nearby."},
    {anyOtherRoom, "There's something useful on the ground floor."},
};
// The fan's record is asked for before the claw's state: a player who took the claw early gets
// noHint until BathroomDuctFan has a record, since the drive it is meant for lies behind that fan.
constexpr Branch HardDriveHints[] = {
    {missing("BathroomDuctFan"), noHint},
    {is("RoboticsDesk", "Claw", "PickedUp"), kHardDriveClawTaken},
    {otherwise, HardDriveHintsBUNDLE00},
};

// 3. The repaired cube goes into the machine on the rocket room's computer desk.
constexpr Line kCubeInTheAndroid[] = {
    {"RoboticsBody", "More needs to be done with the multifaceted cube before using it with the android.."},
    {anyOtherRoom, androidElsewhere},
};
constexpr Line MPPIDVerezBUNDLE01[] = {
    {"RocketRoomComputerDesk", "See whether the intricate cube fits inside this machine."},
    {"RocketRoomComputer", "Try adding something to the machine hooked up to this computer."},
    {"RocketRoom", "Take a look at the machine connected to the computer in this room."},
    {"RocketRoomSat RocketRoomSatStation RocketRoomDesk RocketRoomBoard", "Something can be done elsewhere in this room."},
    {anyOtherRoom, "Something can be done in the rocket room on the second floor."},
};
// Reached once the cube has left the server's computer. A cube Attached in the android here is
// still unwritten, since CubeWritten at Yes would have finished the stage, so the hint says that
// more work is needed.
constexpr Branch kCubeOutOfTheServer[] = {
    {is("RoboticsBody", "Cube", "Attached"), kCubeInTheAndroid},
    {otherwise, MPPIDVerezBUNDLE01},
};
constexpr Line kCubeInTheServer[] = {
    {"ServerRoom ServerRoomComputer ServerRoomTable", "Try removing the repaired cube from the computer tower."},
    {"ServerRoomPal", "Try removing the repaired cube from this computer tower."},
    {anyOtherRoom, "There's an object that can be picked up in the server room"},
};
constexpr Branch MPPIDVerezHintBUNDLE00[] = {
    {is("ServerRoomComputer", "Cube", "PickedUp"), kCubeOutOfTheServer},
    {otherwise, kCubeInTheServer},
};

// 4. The hard drive goes into the rocket room's computer tower.
constexpr Line kDriveTakenOut[] = {
    {"RocketRoomComputerDesk", "Try inserting the hard drive."},
    {"RocketRoomComputer", "Try inserting the hard drive into the nearby computer tower."},
    {kRocketRooms, "Something needs to be done with the computer tower in this room."},
    {anyOtherRoom, "Something needs to be done in the rocket room."},
};
constexpr Line kDriveNeverIn[] = {
    {"RocketRoomComputerDesk", "Try inserting the hard drive into this computer tower."},
    {"RocketRoomComputer", "Try thinking of a way to get more data accessible to the programs on this computer."},
    {kRocketRooms, "Something can be done with the computer tower in this room."},
    {anyOtherRoom, "There's something to do in the rocketry room."},
};
// The desk's HDD key has three outcomes: Attached ends the stage, Out asks for the drive to be put
// in, and anything else gives the wording for a drive that was never fitted.
constexpr Branch MPPIDHDDHint[] = {
    {missing("RocketRoomComputerDesk"), noHint},
    {is("RocketRoomComputerDesk", "HDD", "Out"), kDriveTakenOut},
    {otherwise, kDriveNeverIn},
};

// 5. The rocket room's computer writes the cube.
constexpr Line MPPIDWriteBUNDLE[] = {
    {"RocketRoomComputerDesk", "Something can be accomplished by using this computer."},
    {"RocketRoomComputer", "Something can be accomplished by using a program on this computer."},
    {kRocketRooms, "Something can be accomplished on the computer in this room."},
    {anyOtherRoom, "Something can be accomplished in the rocketry room..."},
};

// 6. The leg cable joins the android's head to its body.
constexpr Line kCordTaken[] = {
    {"RoboticsRoomKoma RoboticsRoom", "There's something to do on the workshop desk."},
    {"RoboticsDesk", "See what can be done with the android lying in pieces on the workbench."},
    {"RoboticsBody", "Try using an inventory item to connect the android's head to it's body..."},
    {anyOtherRoom, "Something can be done in the robotics workshop on the ground floor."},
};
constexpr Line kCordOnTheDesk[] = {
    {"RoboticsRoomKoma RoboticsRoom", "There's an item nearby that can be picked up."},
    {"RoboticsDesk", "There's an item here that can be picked up."},
    {"RoboticsBody", "Find a way to connect the android's head to its body."},
    {anyOtherRoom, "There are items to find. Look around different areas of the ground floor."},
};
// The cable has a Cord key in two records. RoboticsDesk tells whether it was PickedUp and is read
// here; RoboticsBody tells whether it is Attached and ends the stage.
constexpr Branch VerezPowerCableHitBUNDLE00[] = {
    {is("RoboticsDesk", "Cord", "PickedUp"), kCordTaken},
    {otherwise, kCordOnTheDesk},
};
// Wraps the table above in a check of the android's record, so a player who took the cable before
// RoboticsBody had a record gets noHint, not kCordTaken.
constexpr Branch VerezPowerCableHint[] = {
    {missing("RoboticsBody"), noHint},
    {otherwise, VerezPowerCableHitBUNDLE00},
};

// 7. The written cube goes into the android's head.
constexpr Line kWrittenCubeTaken[] = {
    {"RoboticsBody", "Try placing the faceted cube inside the android's head case now..."},
    {"RoboticsRoomKoma RoboticsRoom", "Something can be done on the nearby workbench."},
    {"RoboticsDesk", "Look more closely at the android's head."},
    {anyOtherRoom, "Something can be accomplished in the robotics workshop."},
};
constexpr Line kWrittenCubeInTheMachine[] = {
    {"RocketRoomComputerDesk RocketRoom", "Why not pick up the programmed cube from the machine on the desk?"},
    {"RocketRoomComputer RocketRoomDesk RocketRoomSat RocketRoomSatStation", "There's something useful in this room."},
    {anyOtherRoom, "There's something in the second floor rocketry room that could be useful."},
};
// Both ends must have a record: the android that takes the cube and the machine that gives it. The
// Cube key read here is the desk's; the android's own Cube key, when Attached, ends the stage.
constexpr Branch VerezCubeHint[] = {
    {missing("RoboticsBody"), noHint},
    {missing("RocketRoomComputerDesk"), noHint},
    {is("RocketRoomComputerDesk", "Cube", "PickedUp"), kWrittenCubeTaken},
    {otherwise, kWrittenCubeInTheMachine},
};

// 8. Closing the android's lids wakes it.
constexpr Line kAndroidLidsElsewhere[] = {
    {"RoboticsRoomKoma", "Work some more with the android in the corner of this room."},
    {"RoboticsRoom", "Work some more with the android in the corner."},
    {"RoboticsDesk", "Work some more with the android on the bench."},
    {anyOtherRoom, "Something needs to be done in the robotics workshop..."},
};
// Differs from kBrainCaseOpen just at RoboticsBody. For other rooms both lead into
// kAndroidLidsElsewhere, so which lid is open shows only at the android.
constexpr Line kChestLidOpen[] = {
    {"RoboticsBody", "Try closing the lid over the power-supply in the android's chest."},
    {anyOtherRoom, kAndroidLidsElsewhere},
};
constexpr Line kBrainCaseOpen[] = {
    {"RoboticsBody", "Try closing the lid of the android's brain case."},
    {anyOtherRoom, kAndroidLidsElsewhere},
};
// With both lids open, the chest is named first, and the brain case once the chest is closed. With
// neither open there is nothing left to close, so the last entry is noHint. A missing android
// record answers noHintNoStop here, where the cable and cube stages answer noHint, so the entries
// are not interchangeable.
constexpr Branch TurnOnVerezHint[] = {
    {missing("RoboticsBody"), noHintNoStop},
    {is("RoboticsBody", "ChestHole", "Open"), kChestLidOpen},
    {is("RoboticsBody", "Lid", "Open"), kBrainCaseOpen},
    {otherwise, noHint},
};

// 9. The purple ethernet cable from the third-floor hall.
constexpr Line kEthernetTaken[] = {
    {"RoboticsBody", "Try using the purple ethernet cable to connect the android to the building's network."},
    {"RoboticsRoomKoma RoboticsRoom RoboticsDesk", "Something can be done with the android on the nearby workbench."},
    {anyOtherRoom, "Something can be accomplished in the robotics workshop."},
};
constexpr Line kEthernetOnTheFloor[] = {
    {"ThirdFloorHall", "Why not pick up the purple cable lying on the floor?"},
    {anyOtherRoom, "There's an item to pick up - search the building..."},
};
// The android's record comes first: without it the answer is noHint even if the hall's is missing
// too. With the android's present and the hall's missing, the answer is noHintNoStop. PickedUp in
// the hall then selects the android's lines, for example the network cable text at RoboticsBody.
constexpr Branch VerezEthernetHint[] = {
    {missing("RoboticsBody"), noHint},
    {missing("ThirdFloorHall"), noHintNoStop},
    {is("ThirdFloorHall", "Ethernet", "PickedUp"), kEthernetTaken},
    {otherwise, kEthernetOnTheFloor},
};

// 10. The android's AI opens the laboratory door and burns out.
constexpr Line kVerezFried[] = {
    {"ThirdFloorHall", "See whether the door is unlocked now."},
    {anyOtherRoom, "The AI tried to open a door on the third floor. Go and see whether it can be entered."},
};
constexpr Line kVerezTalking[] = {
    {"RoboticsBody", "Continue the conversation with VEREZ."},
    {"RoboticsRoomKoma RoboticsRoom RoboticsDesk", "Something can be accomplished in this room."},
    {anyOtherRoom, "There's something that can be accomplished in the robotics room"},
};
// Asks for the same two records as VerezEthernetHint, but the hall first and both with noHint.
// VerezFried and the stage's LabDoorOpen are separate keys, so the AI can be done while the door
// is still unopened, and kVerezFried serves that gap.
constexpr Branch ListenToVerezHint[] = {
    {missing("ThirdFloorHall"), noHint},
    {missing("RoboticsBody"), noHint},
    {is("RoboticsBody", "VerezFried", "Yes"), kVerezFried},
    {otherwise, kVerezTalking},
};

// 11. The push box from the rocket room's computer desk fits the copy room's wall.
constexpr Line kPushBoxTaken[] = {
    {"BuildingOfficePushBox", "Try using an inventory item here."},
    {"BuildingOffice", "Take a look at the keypad on the wall next to the left hand door."},
    {"BuildingOfficeCopier BuildingOfficeDesk BuildingOfficeComputer", "There's a place in this room to use an inventory item."},
    {anyOtherRoom, "Something can be done in the copy room on the first floor."},
};
constexpr Line kPushBoxInTheDesk[] = {
    {"RocketRoomComputerDesk RocketRoomDesk RocketRoomSat RocketRoomSatStation", "There's an item in this desk that can be picked up."},
    {"RocketRoomComputer", "There's an item nearby that can be picked up."},
    {"RocketRoom", "There's an item in this room that can be picked up."},
    {anyOtherRoom, "There's an item in the rocketry room that can be picked up."},
};
constexpr Branch BuildingOfficePushBoxBUNDLE00[] = {
    {is("RocketRoomComputerDesk", "PushBox", "PickedUp"), kPushBoxTaken},
    {otherwise, kPushBoxInTheDesk},
};
// The order carries meaning. With no record of the wall slot, the first entry answers from the
// push box table straight away, and the desk's record is not asked about. That leaves noHint for
// the case where the slot has a record and RocketRoomComputerDesk has none.
constexpr Branch BuildingOfficePushButtonHint[] = {
    {missing("BuildingOfficePushBox"), BuildingOfficePushBoxBUNDLE00},
    {missing("RocketRoomComputerDesk"), noHint},
    {otherwise, BuildingOfficePushBoxBUNDLE00},
};

// 12. The push box's code: four clues, asked for in this order.
constexpr Line kRadioNeverOn[] = {
    {"ExteriorCarFront", "Try turning on the radio."},
    {"ExteriorCarRear", "Look in the front cabin of the van for a clue."},
    {"ExteriorRear ExteriorGrate ExteriorRearDumpster", "Look in the van for a clue."},
    {anyOtherRoom, "There's a clue outside, behind the building."},
};
constexpr Line kSpeakerNeverOpened[] = {
    {"Elevator", "There's a clue here."},
    {"ElevatorPanel", "There's a clue here in the elevator."},
    {anyOtherRoom, "Look in the elevator for a clue that can help."},
};
constexpr Line kPhoneNeverLifted[] = {
    {"LobbyDesk", "Try picking up the phone."},
    {"LobbyCounter", "Look more closely at the desk here."},
    {"LobbyComputer", "There's a clue nearby."},
    {"Lobby", "Look more closely at the security desk."},
    {anyOtherRoom, "There's a clue in the lobby that can help."},
};
constexpr Line kBookletNeverOpened[] = {
    {"BuildingOfficePushBox", "A clue nearby can help with this puzzle."},
    {"BuildingOffice", "There's a clue on the desk in this room."},
    {"BuildingOfficeCopier BuildingOfficeComputer", "There's a clue in this room that can help."},
    {"BuildingOfficeDesk", "Take a look at the booklet on the desk here."},
    {anyOtherRoom, "There's a clue to be found on the first floor."},
};
// Used when all four keys are present. The van's radio, the lobby phone and the elevator send the
// player to the booklet, and the booklet's line sends them to the tones, so each half of the
// puzzle points to the other.
constexpr Line kAllFourClues[] = {
    {"BuildingOfficePushBox", "This puzzle can be solved. There's a clue on the nearby desk."},
    {"BuildingOffice BuildingOfficeCopier BuildingOfficeComputer",
     "The door in this room can be opened. There's a clue on the desk."},
    {"BuildingOfficeDesk", "Compare the information in the booklet here with the tones coming from several sources around the building."},
    {"ExteriorCarFront", "Compare the tones coming through the radio here with the booklet in the copy room."},
    {"LobbyDesk", "Compare the tones coming through the phone here with the booklet in the copy room."},
    {"Elevator", "Compare the tones coming through the speaker here with the booklet in the copy room."},
    {anyOtherRoom, "A door in the ground floor copy room can be unlocked... study the clues."},
};
// Each source has a missing check and then a lacks check, so its text is given just when its
// record exists without the key. Suppose the radio's Phone key is present and Elevator has a
// record without Emergency: the first three entries pass and the fourth gives kSpeakerNeverOpened.
// The keys count by presence, not by value. Elevator's missing entry answers noHintNoStop, the
// other three noHint.
constexpr Branch BuildingOfficeBackDoorHintBUNDLE00[] = {
    {missing("ExteriorCarFront"), noHint},
    {lacks("ExteriorCarFront", "Phone"), kRadioNeverOn},
    {missing("Elevator"), noHintNoStop},
    {lacks("Elevator", "Emergency"), kSpeakerNeverOpened},
    {missing("LobbyDesk"), noHint},
    {lacks("LobbyDesk", "Phone"), kPhoneNeverLifted},
    {missing("BuildingOfficeDesk"), noHint},
    {lacks("BuildingOfficeDesk", "Book"), kBookletNeverOpened},
    {otherwise, kAllFourClues},
};

// 13. The wall safe: the painting, the rocket room's whiteboard and the copier's booklet.
constexpr Line SafeHintBUNDLE02[] = {
    {"BuildingOfficePainting BuildingOfficeBack", "Look closely at the painting on the wall."},
    {"BuildingOfficeTable BuildingOfficeTablePaper BuildingOfficeBookCase", "Something can be discovered elsewhere in this room."},
    {anyOtherRoom, "There's something to do in the reading room on the ground floor."},
};
constexpr Line SafeHintsBUNDLE01[] = {
    {"RocketRoomComputerDesk RocketRoomComputer RocketRoom RocketRoomDesk RocketRoomSat", "There's a clue to look at in this room."},
    {"RocketRoomSatStation", "Look more closely at the whiteboard."},
    {anyOtherRoom, "There's a clue to find in the rocket research room on the second floor."},
};
constexpr Line SafeHintsBUNDLE00[] = {
    {"BuildingOffice", "There's a clue on the bed of the copy machine."},
    {"BuildingOfficeCopier BuildingOfficeDesk BuildingOfficeComputer", "There's a clue in this room that can help."},
    {anyOtherRoom, "There's a clue to be found in the first floor copy room."},
};
// At BuildingOfficeLock the text goes back to the clues although all three are found, because the
// code has yet to be worked out from them. Adjacent string pieces join into one text, so the first
// piece of a split line needs its trailing space.
constexpr Line kSafeAllThreeClues[] = {
    {"BuildingOfficePainting", "The safe can be opened here."},
    {"BuildingOfficeLock", "There are clues in the copy machine in the next room and the in second floor rocketry room that "
                           "can help with this lock"},
    {"BuildingOfficeBack BuildingOfficeTable BuildingOfficeTablePaper BuildingOfficeBookCase",
     "The safe hidden behind the painting in this room can be opened."},
    {anyOtherRoom, "There's something that can be unlocked on the ground floor."},
};
// The three safe tables are nested and defined innermost first, since a constexpr table can only
// refer to tables already declared. The player's path runs the other way, from SafeHintBUNDLE03
// through kSafePaintingMoved to here.
constexpr Branch kSafeWhiteboardSeen[] = {
    {has("BuildingOfficeCopier", "Book"), kSafeAllThreeClues},
    {otherwise, SafeHintsBUNDLE00},
};
constexpr Branch kSafePaintingMoved[] = {
    {is("RocketRoomBoard", "SeenIt", "Yes"), kSafeWhiteboardSeen},
    {otherwise, SafeHintsBUNDLE01},
};
// With the Painting key present, SeenIt at Yes and no Book key, the answer is SafeHintsBUNDLE00,
// so a player in BuildingOffice hears about the copy machine's bed. Clues found out of order
// change nothing yet: without the Painting key, the painting is asked for whatever the other two
// records say.
constexpr Branch SafeHintBUNDLE03[] = {
    {has("BuildingOfficePainting", "Painting"), kSafePaintingMoved},
    {otherwise, SafeHintBUNDLE02},
};

// 14. The red tube from the wall safe goes into the botany machine.
constexpr Line kRedTubeInTheSafe[] = {
    {"BuildingOfficePainting", "Why not pick up the tube containing the pink-red fluid from the wall safe?"},
    {"BuildingOfficeBack BuildingOfficeTable BuildingOfficeTablePaper BuildingOfficeBookCase",
     "There's an item in the wall safe that can be picked up."},
    {anyOtherRoom, "There's an item in the ground floor reading room that can be picked up."},
};
// A Tube at PickedUp leads to kBotanyMachine, which stage 16 uses too, so the wording there has to
// fit both tubes.
constexpr Branch GreenHouseRedTubeHintBUNDLE00[] = {
    {missing("BuildingOfficePainting"), noHint},
    {is("BuildingOfficePainting", "Tube", "PickedUp"), kBotanyMachine},
    {otherwise, kRedTubeInTheSafe},
};

// 15. The empty tube from the kitchen sink, the central laboratory's machine and its hexagon board.
constexpr Line kEmptyTubeInTheMachine[] = {
    {"LabDesk Lab", "Look more closely at the laptop on the table."},
    {"LabHexPuzzle", "Try arranging the nodes so lines connect through all touching edges."},
    {"LabAsteriod LabAsteriodPuzzle", "Something can be solved elsewhere in this room."},
    {anyOtherRoom, "Something can be solved in the central laboratory."},
};
// Lab and LabDesk have separate lines here because the tube goes into the machine at LabDesk. Once
// it is in, kEmptyTubeInTheMachine gives both the same line about the laptop.
constexpr Line kEmptyTubeTaken[] = {
    {"LabDesk", "Try attaching an inventory item to the machine here."},
    {"LabHexPuzzle", "Something must be inserted into the nearby machine before this puzzle can be solved."},
    {"Lab", "Look more closely at the machine on the table."},
    {"LabAsteriod LabAsteriodPuzzle", "Something can be done elsewhere in this room."},
    {anyOtherRoom, "Something can be done in the central laboratory."},
};
constexpr Line EmptyTubeCoffeeMachineBUNDLE00[] = {
    {"OfficeKitchenSink", "Why not pick up the glass tube in the sink?"},
    {"OfficeKitchen", "Take a look in the sink."},
    {"Office", "There's an item in this room that can be picked up."},
    {anyOtherRoom, "There are items to find. Keep looking."},
};
constexpr Branch EmptyTubeCoffeeMachineBUNDLE01[] = {
    {is("OfficeKitchenSink", "Tongs", "PickedUp"), kEmptyTubeTaken},
    {otherwise, EmptyTubeCoffeeMachineBUNDLE00},
};
// The later state is asked for first. Were the sink tested before it, a Tongs key still at
// PickedUp would match, and the player would be told to attach a tube that is already in the
// machine.
constexpr Branch EmptyTubeCoffeeMachineBUNDLE02[] = {
    {is("LabDesk", "TubeAttached", "Yes"), kEmptyTubeInTheMachine},
    {otherwise, EmptyTubeCoffeeMachineBUNDLE01},
};

// 16. The tube, filled blue, goes into the botany machine.
constexpr Line kBlueTubeInTheMachine[] = {
    {"LabDesk", "Why not pick up the glass tube now filled with a blue fluid?"},
    {"Lab", "There's an item in this room that can be picked up."},
    {anyOtherRoom, "There are more items to find."},
};
// TubePickedUp is a key apart from TubeAttached, which stage 15 reads from the same LabDesk
// record. Both the table that takes the tube and the desk that gives it need a record first, or
// the answer is noHint.
constexpr Branch PlaceBlueTubeHint[] = {
    {missing("GreenHouseTable"), noHint},
    {missing("LabDesk"), noHint},
    {is("LabDesk", "TubePickedUp", "Yes"), kBotanyMachine},
    {otherwise, kBlueTubeInTheMachine},
};

// Each entry gives a name, the condition that ends the stage, and the table that answers until
// then. MPPIDVerezHint accepts two conditions because stage 7 expects the same desk's Cube key to
// change to PickedUp: with Attached alone, taking out the written cube would reopen stage 3, while
// CubeWritten at Yes keeps it finished. The solution chain ends with the same sixteen conditions
// in the same order, so a changed key has to change there as well.
constexpr Stage kStages[] = {
    {"FanHints", is("BathroomDuctFan", "Stick", "Attach"), FanHintBUNDLE00},
    {"HardDriveHints", is("BathroomDuctFan", "HardDrive", "PickedUp"), HardDriveHints},
    {"MPPIDVerezHint",
     anyOf(is("RocketRoomComputerDesk", "Cube", "Attached"), is("RocketRoomComputerDesk", "CubeWritten", "Yes")),
     MPPIDVerezHintBUNDLE00},
    {"MPPIDHDDHint", is("RocketRoomComputerDesk", "HDD", "Attached"), MPPIDHDDHint},
    {"MPPIDWrite", is("RocketRoomComputer", "WriteSuccess", "Yes"), MPPIDWriteBUNDLE},
    {"VerezPowerCableHint", is("RoboticsBody", "Cord", "Attached"), VerezPowerCableHint},
    {"VerezCubeHint", is("RoboticsBody", "Cube", "Attached"), VerezCubeHint},
    {"TurnOnVerezHint", is("RoboticsBody", "VerezActive", "Yes"), TurnOnVerezHint},
    {"VerezEthernetHint", is("RoboticsBody", "Ethernet", "Attached"), VerezEthernetHint},
    {"ListenToVerezHint", is("ThirdFloorHall", "LabDoorOpen", "Yes"), ListenToVerezHint},
    {"BuildingOfficePushButtonHint", is("BuildingOfficePushBox", "PushBox", "Attached"), BuildingOfficePushButtonHint},
    {"BuildingOfficeBackDoorHint", is("BuildingOfficePushBox", "Solved", "Yes"), BuildingOfficeBackDoorHintBUNDLE00},
    {"SafeHints", is("BuildingOfficeLock", "Solved", "Yes"), SafeHintBUNDLE03},
    {"GreenHouseRedTubeHint", is("GreenHouseTable", "RedTube", "Attached"), GreenHouseRedTubeHintBUNDLE00},
    {"EmptyTubeCoffeeMachineHint", is("LabHexPuzzle", "Solved", "Yes"), EmptyTubeCoffeeMachineBUNDLE02},
    {"PlaceBlueTubeHint", is("GreenHouseTable", "BlueTube", "Attached"), PlaceBlueTubeHint},
};
// Evaluated while compiling, so a table that wellFormed rejects stops the build.
static_assert(wellFormed(kStages));

} // namespace

// The span views the static array and copies nothing, so it stays valid for the life of the
// program.
std::span<const Stage> ductFanHints() { return kStages; }

} // namespace vantrel::hints
