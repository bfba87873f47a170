// The hint chain from the spin wheel to the end: the template and the ball wheel, the freezing cup
// and the rocket engine, the crate in the van and its stone, the satellite's stone sphere, the four
// stones of the asteroid and its discs (with the clue behind the bathroom mirror), the three orbs in
// the anomaly, the number grid, and the last word.
//
// Names as the rooms write them: "LabAsteriod", "LabAsteriodPuzzle"; "RocketRoom" "Creature" holds
// "Alive", "GreenHouseDeepBulb" "BulbState" "Open".
#include "screens/hint/HintChain.h"

namespace vantrel::hints {

namespace {

// One string carries three room names, which names() splits at the spaces and compares whole. The
// template and freezing-cup lists share it, so a room added here changes both; the ball wheel's
// list spells the same rooms out together with GeneticsRoom.
constexpr std::string_view kGeneticsCloseUps = "GeneticsRoomElectron GeneticsRoomBox GeneticsRoomLensPuzzle";
constexpr std::string_view kHiddenElevatorRoom =
    "There's a useful item in the hidden elevator room through the hidden door in the ground floor reading room.";
constexpr std::string_view kInTheVan = "Something can be done in the van behind the building.";

// Underground, from outside the chamber.
constexpr Line kChamberTail[] = {
    {"Containment ContainmentHatch ContainmentControl", insideTheChamber},
    {anyOtherRoom, "Something can be done underground."},
};
// An orb is in the player's hands: the anomaly, from the rest of the chamber.
constexpr Line kAnomaly[] = {
    {"ContainmentInterior", "Take a closer look at the anomaly."},
    {"ContainmentCalibrator ContainmentConsole", "Take a look at the anomaly in the machine at the center of the chamber."},
    {anyOtherRoom, kChamberTail},
};
// Chains three lists. With the blue orb taken and the player in Containment, the first line does
// not match, kAnomaly has no line for that room, and kChamberTail answers with insideTheChamber.
// In LabDesk the same path ends at the underground text.
constexpr Line kBlueOrbAnomaly[] = {
    {"ContainmentQuantum", "Try adding the blue orb from your inventory to the anomaly."},
    {anyOtherRoom, kAnomaly},
};
constexpr Line kRedOrbAnomaly[] = {
    {"ContainmentQuantum", "Try adding the red orb from your inventory to the anomaly."},
    {anyOtherRoom, kAnomaly},
};
constexpr Line kGreenOrbAnomaly[] = {
    {"ContainmentQuantum", "Try adding the green orb from your inventory to the anomaly."},
    {anyOtherRoom, kAnomaly},
};

// A stone for the asteroid: from the central laboratory's other rooms (the puzzle's own line and the
// text for any other room are the stage's).
constexpr Line kAsteroid[] = {
    {"LabDesk", "Something can be done elsewhere in this room."},
    {"Lab", "Take a closer look at the asteroid."},
    {"LabAsteriod", "Take a closer look at the circular depression in the asteroid."},
};
// Used for the crate's stone and the botany stone; the genetics stone has its own wording in
// kGeneticsStoneTaken.
constexpr std::string_view kPatternedStone = "See if the strange patterned stone fits into the any of the depressions in the asteriod.";

// 1. The rectangular plate goes into the template slot and is filled with the pipette.
constexpr Line kTemplateTail[] = {
    {"GeneticsRoom", "Take a closer look at the machine on the table in the center of the room."},
    {kGeneticsCloseUps, "An item can be used elsewhere in this room."},
    {anyOtherRoom, "An item can be used in the third floor genetics laboratory."},
};
// Answers between TemplateAttached and TemplateFull. SpinWheel and GeneticsRoomDesk need their own
// lines because kTemplateTail has none for them and would send a player already at the machine to
// the third floor.
constexpr Line kTemplateInTheSlot[] = {
    {"SpinWheel", "Try using the multi-sample pipette here."},
    {"GeneticsRoomDesk", "Try using the multi-sample pipette with the machine here."},
    {anyOtherRoom, kTemplateTail},
};
constexpr Line kPlateTaken[] = {
    {"SpinWheel", "An item can be attached to the slot on the right side."},
    {"GeneticsRoomDesk", "An item can be attached to the slot on the right side of the machine here."},
    {anyOtherRoom, kTemplateTail},
};
constexpr Line kPlateOnTheCounter[] = {
    {"DeepLabFridge", "There's an item in this room that can be picked up."},
    {"DeepLab", "An item beside the chemistry experiment can be picked up."},
    {"DeepLabDesk", "Why not pick up the rectangular plate from the counter top?"},
    {anyOtherRoom, "An item can be picked up from the storage room deep in the laboratory."},
};
// The missing test has to come first. A flag test on an absent record fails, so without that
// branch a store with no DeepLabDesk would fall through to kPlateOnTheCounter.
constexpr Branch PlaceTemplateHintBUNDLE01[] = {
    {missing("DeepLabDesk"), noHint},
    {is("DeepLabDesk", "Cell", "PickedUp"), kPlateTaken},
    {otherwise, kPlateOnTheCounter},
};
// Tests the later step first: once TemplateAttached is Yes, the plate's own pickup flag no longer
// matters. A store without a SpinWheel record fails this test and goes on to the plate branches.
constexpr Branch PlaceTemplateHintBUNDLE00[] = {
    {is("SpinWheel", "TemplateAttached", "Yes"), kTemplateInTheSlot},
    {otherwise, PlaceTemplateHintBUNDLE01},
};

// 2. The ball wheel, with the reading room's chalkboard.
constexpr Line SpinWheelSolveHintBUNDLE00[] = {
    {"SpinWheel", "See if you can arrange all the dots so they become pink. A clue can be found in the ground floor reading room."},
    {"GeneticsRoomDesk", "The machine on the table here can be solved. A clue is in the ground floor reading room."},
    {"GeneticsRoom GeneticsRoomElectron GeneticsRoomBox GeneticsRoomLensPuzzle",
     "The machine on the table in the center of the room can be solved."},
    {"BuildingOfficePainting BuildingOfficeTablePaper BuildingOfficeBookCase", "There's a helpful clue elsewhere in this room."},
    {"BuildingOfficeBack BuildingOfficeChalkboard BuildingOfficeTable", "The information on the chalkboard can be useful."},
    {anyOtherRoom, "It's possible to solve something in the genetic lab on the third floor."},
};

// 3. The metal tongs from the hidden elevator room lift the freezing cup.
constexpr Line PickUpCupHintsBUNDLE00[] = {
    {"GeneticsRoomDesk", "Try using the metal tongs to grasp the freezing cup inside the machine."},
    {"GeneticsRoom", "Try using an inventory item to pick up the cup in the machine on the desk."},
    {kGeneticsCloseUps, "Something can be picked up elsewhere in this room."},
    {anyOtherRoom, "Something can be done in the third floor genetics laboratory."},
};
constexpr Line PickUpCupHintsBUNDLE01[] = {
    {"Lift", "Why not pick up the pair of metal tongs?"},
    {"LiftWall", "Why not pick up the nearby pair of metal tongs?"},
    {anyOtherRoom, kHiddenElevatorRoom},
};
// Only GeneticsRoomDesk is guarded. With that record present and no Lift record, the Handler test
// fails and the player is sent to the elevator room, whereas CrateOpenHint answers noHint when
// Lift is absent. A guard on Lift here would replace that pointer with noHint.
constexpr Branch PickUpCupHints[] = {
    {missing("GeneticsRoomDesk"), noHint},
    {is("Lift", "Handler", "PickedUp"), PickUpCupHintsBUNDLE00},
    {otherwise, PickUpCupHintsBUNDLE01},
};

// 4. The rocket engine's blast heats the cup.
constexpr Line IgniteCupHintsBUNDLE00[] = {
    {"RocketRoom", "Try heating up the freezing cup."},
    {"RocketRoomComputerDesk RocketRoomComputer RocketRoomSat RocketRoomSatStation RocketRoomDesk RocketRoomBoard",
     "Take a look at the rocket engine in this room."},
    {anyOtherRoom, "See what can be done in the rocketry research room on the second floor."},
};

// 5 to 7. The crate in the back of the van: the crowbar, the chisel and the drill.
constexpr Line kCrowbarTaken[] = {
    {"ExteriorCarRear", "See if the crowbar can help open the crate..."},
    {"ExteriorRear", "Something can be done in the back of the van."},
    {anyOtherRoom, kInTheVan},
};
constexpr Line kCrowbarInTheLiftRoom[] = {
    {"Lift", "Why not pick up the crowbar?"},
    {"LiftWall", "Why not pick up the nearby crowbar?"},
    {anyOtherRoom, kHiddenElevatorRoom},
};
// ExteriorCarRear is where the crowbar is used and Lift is where it lies. If either record is
// absent the answer is noHint; with both there, Crowbar decides between using the tool and
// fetching it.
constexpr Branch CrateOpenHint[] = {
    {missing("ExteriorCarRear"), noHint},
    {missing("Lift"), noHint},
    {is("Lift", "Crowbar", "PickedUp"), kCrowbarTaken},
    {otherwise, kCrowbarInTheLiftRoom},
};

constexpr Line kChiselInTheVan[] = {
    {"ExteriorCarRear", "See if the chisel and hammer can help free the piece of stone."},
    {"ExteriorRear", "Something can be done in the back of the van."},
    {anyOtherRoom, kInTheVan},
};
// Has no fetch step: unlike the crowbar and drill stages it tests no pickup flag, so any store
// with an ExteriorCarRear record gets the chisel list.
constexpr Branch RockChiselHint[] = {
    {missing("ExteriorCarRear"), noHint},
    {otherwise, kChiselInTheVan},
};

constexpr Line kDrillTaken[] = {
    {"ExteriorCarRear", "See whether the electric drill can free the piece of stone."},
    {"ExteriorRear", "Something can be done in the back of the van."},
    {anyOtherRoom, kInTheVan},
};
// Room names are compared whole, so the RocketRoom line does not catch RocketRoomSat or
// RocketRoomDesk. A player in RocketRoomSat passes over the first two lines and is answered by the
// third.
constexpr Line RockDrillHintBUNDLE00[] = {
    {"RocketRoom", "Take a look over near the satellite."},
    {"RocketRoomSatStation", "Why not pick up the electric drill?"},
    {"RocketRoomComputerDesk RocketRoomComputer RocketRoomSat RocketRoomDesk RocketRoomBoard",
     "An item can be picked up elsewhere in this room."},
    {anyOtherRoom, "There's something useful in the second floor rocketry research room."},
};
// An absent RocketRoomSatStation record counts as the drill not being taken: the Yes test fails
// and the last branch points to the rocketry room.
constexpr Branch RockDrillHint[] = {
    {missing("ExteriorCarRear"), noHint},
    {is("RocketRoomSatStation", "DrillPickedUp", "Yes"), kDrillTaken},
    {otherwise, RockDrillHintBUNDLE00},
};

// 8. The stone from the crate goes into the asteroid.
constexpr Line PlaceStoneOneHintBUNDLE00[] = {
    {"LabAsteriodPuzzle", kPatternedStone},
    {anyOtherRoom, kAsteroid},
    {anyOtherRoom, "Something can be solved in the central laboratory."},
};

// 9 and 10. The satellite: its casing, then its stone sphere with the forceps.
constexpr Line OpenSatHintBUNDLE00[] = {
    {"RocketRoomComputerDesk RocketRoomComputer RocketRoomDesk", "Something can be opened elsewhere in this room."},
    {"RocketRoom RocketRoomSatStation", "Take a closer look at the satellite."},
    {"RocketRoomSat", "Try using the screwdriver to remove some of the satellite's outer casing"},
    {"RocketRoomBoard", "Take a look at the nearby body of the satellite."},
    {anyOtherRoom, "Something can be done in the second floor rocketry research room."},
};
constexpr Line kForcepsTaken[] = {
    {"RocketRoomComputerDesk RocketRoomComputer RocketRoomDesk", "Something can be picked up elsewhere in this room."},
    {"RocketRoom RocketRoomSatStation", "Take a closer look at the satellite."},
    {"RocketRoomSat", "Try using the forceps to get a better grip on the stone."},
    {"RocketRoomBoard", "Take a look at the nearby satellite."},
    {anyOtherRoom, "Something can be done in the second floor rocketry research room."},
};
// Two lines have no room names. After GreenHouseTable fails to match, the walk tries
// botanyTableItem, and if that has no text for the current room it goes on to the third line,
// which must therefore stay last.
constexpr Line kForcepsOnTheTable[] = {
    {"GreenHouseTable", "Why not pick up the forceps from the table?"},
    {anyOtherRoom, botanyTableItem},
    {anyOtherRoom, "There's an item that can be picked up in the botany laboratory."},
};
// The forceps are recorded under the key Tongs on GreenHouseTable; the metal tongs of the cup
// stage are Handler on Lift, so the two must not be swapped. The second guard answers with the
// form that lacks the closing full stop, so the guards' texts differ by one character.
constexpr Branch PickUpStoneBallHint[] = {
    {missing("RocketRoomSat"), noHint},
    {missing("GreenHouseTable"), noHintNoStop},
    {is("GreenHouseTable", "Tongs", "PickedUp"), kForcepsTaken},
    {otherwise, kForcepsOnTheTable},
};

// 11 to 13. The sphere and the other two stones go into the asteroid.
constexpr Line PlaceStoneOrbHintBUNDLE00[] = {
    {"LabAsteriodPuzzle", "See if the spherical stone fits into the depression in the center asteriod."},
    {anyOtherRoom, kAsteroid},
    {anyOtherRoom, "Something can be done in the central laboratory."},
};

// kAsteroid stands in the middle although its line matches every room. In Lab it answers; in
// Bathroom none of its own lines match, so the walk goes on and the central laboratory line
// answers. Moving that last line above kAsteroid would cut the closer texts off.
constexpr Line kGeneticsStoneTaken[] = {
    {"LabAsteriodPuzzle", "See whether the strange patterned stone fits into any of the depressions in the asteroid."},
    {anyOtherRoom, kAsteroid},
    {anyOtherRoom, "Something can be done in the central laboratory."},
};
// No line follows geneticsLabItem, so it has to give a text for whatever room is left; otherwise
// the static_assert on kStages fails.
constexpr Line kGeneticsStoneOnTheCounter[] = {
    {"GeneticsRoomDesk", "Why not pick up the stone slab from off the counter top?"},
    {anyOtherRoom, geneticsLabItem},
};
constexpr Branch PlaceStoneTwoHint[] = {
    {missing("LabAsteriodPuzzle"), noHint},
    {missing("GeneticsRoomDesk"), noHint},
    {is("GeneticsRoomDesk", "Stone", "PickedUp"), kGeneticsStoneTaken},
    {otherwise, kGeneticsStoneOnTheCounter},
};

constexpr Line kBotanyStoneTaken[] = {
    {"LabAsteriodPuzzle", kPatternedStone},
    {anyOtherRoom, kAsteroid},
    {anyOtherRoom, "Something can be done in the central laboratory."},
};
constexpr Line kBotanyStoneOnTheCounter[] = {
    {"GreenHouseDeepShelf GreenHouseDeep", "Why not pick up the stone slab from the counter top?"},
    {"GreenHouseDeepBulb", "There's an item in this room."},
    {anyOtherRoom, "There are more items to find - continue the search."},
};
// PlaceStoneTwoHint uses the key Stone too, on another record. The record name is what tells the
// two stones apart, so a copied branch needs both its guard and its test changed.
constexpr Branch PlaceStoneThreeHint[] = {
    {missing("LabAsteriodPuzzle"), noHint},
    {missing("GreenHouseDeepShelf"), noHint},
    {is("GreenHouseDeepShelf", "Stone", "PickedUp"), kBotanyStoneTaken},
    {otherwise, kBotanyStoneOnTheCounter},
};

// 14. The asteroid's discs, with the markings behind the bathroom mirror.
constexpr Line kMirrorOff[] = {
    {"LabDesk", "The discs of the nearby asteroid can be aligned."},
    {"Lab", "The asteroid's discs can be aligned."},
    {"LabAsteriod", "The asteroid's discs can be aligned. Take a closer look."},
    {"LabAsteriodPuzzle", "Try aligning all of the discs so a spiral pattern emerges."},
    {"Bathroom", "The markings behind the mirror can help with the asteroid in the lab."},
    {"BathroomWall", "These markings can help with the asteroid in the lab."},
    {anyOtherRoom, "Something can be solved in the central laboratory."},
};
// Used while MirrorUnlocked is not Yes, so even a player standing at the asteroid is sent to look
// for the mirror before being told about the discs.
constexpr Line kMirrorOnTheWall[] = {
    {"Bathroom", "Find a way to remove the mirror from the wall."},
    {"BathroomCabinet", "Take a look at the mirror in this room."},
    {anyOtherRoom, "Look around for another place to use the screwdriver..."},
};
// MirrorUnlocked selects the text and nothing more. The stage passes on the Solved flag of
// LabAsteriodPuzzle, so a player who aligns the discs with the mirror still in place moves on to
// the blue orb.
constexpr Branch BathroomMirrorHint[] = {
    {missing("Bathroom"), noHint},
    {is("Bathroom", "MirrorUnlocked", "Yes"), kMirrorOff},
    {otherwise, kMirrorOnTheWall},
};
// A branch may lead to another branch list: the puzzle record is checked here, then the tests of
// BathroomMirrorHint are tried in their own order.
constexpr Branch SolveAsteroidHint[] = {
    {missing("LabAsteriodPuzzle"), noHint},
    {otherwise, BathroomMirrorHint},
};

// 15 to 17. The three orbs go into the anomaly.
constexpr Line kMachineTurning[] = {
    {"ContainmentInterior", "Get a closer look at what is happening at the epicenter of the machine."},
    {"ContainmentCalibrator", "Try using the console on the other side of the chamber."},
    {"ContainmentConsole", "Try to stop the rotation of the machine."},
    {anyOtherRoom, kChamberTail},
};
// The hints have the player stop a turning machine before adding the orb, so SpinnerOn is read
// first. The red and green stages do not repeat this test.
constexpr Branch kBlueOrbTaken[] = {
    {missing("ContainmentConsole"), noHint},
    {is("ContainmentConsole", "SpinnerOn", "Yes"), kMachineTurning},
    {otherwise, kBlueOrbAnomaly},
};
constexpr Line kBlueOrbInTheLab[] = {
    {"Lab", "Take a closer look at the remnants of the asteroid."},
    {"LabDesk", "There's an item elsewhere in this room that can be picked up."},
    {"LabAsteriod", "Why not pick up the floating luminescent blue orb?"},
    {anyOtherRoom, "There's an item nearby to pick up."},
};
constexpr Branch PlaceBlueBallHintBUNDLE00[] = {
    {missing("LabAsteriodPuzzle"), noHint},
    {is("LabAsteriod", "Pearl", "PickedUp"), kBlueOrbTaken},
    {otherwise, kBlueOrbInTheLab},
};

constexpr Line PlaceRedBallHintBUNDLE00[] = {
    {"RocketRoom RocketRoomCreature", "The creature has something to give you."},
    {"RocketRoomDesk", "Take a closer look at the nearby creature."},
    {"RocketRoomComputerDesk RocketRoomComputer RocketRoomSat RocketRoomSatStation RocketRoomBoard",
     "Something can be picked up elsewhere in this room."},
    {anyOtherRoom, "Something can be picked up in the second floor rocketry research room."},
};
// The guard is on the place the orb goes to. RocketRoomCreature has none, so without that record
// the Pearl test fails and the player is pointed to the creature.
constexpr Branch PlaceRedBallHint[] = {
    {missing("ContainmentQuantum"), noHint},
    {is("RocketRoomCreature", "Pearl", "PickedUp"), kRedOrbAnomaly},
    {otherwise, PlaceRedBallHintBUNDLE00},
};

constexpr Line kBulbOpen[] = {
    {"GreenHouseDeepShelf GreenHouseDeep", "Why not pick up the green orb floating over the giant botanical bulb creature?"},
    {"GreenHouseDeepBulb", "Why not try to pick up the floating green orb?"},
    {anyOtherRoom, "There's an item deep inside the botany laboratory."},
};
constexpr Line placeGreenBallHintBUNDLE01[] = {
    {"GreenHouseDeepShelf GreenHouseDeep", "Take a closer look at the giant botanical creature."},
    {"GreenHouseDeepBulb", "Take a closer look at the bulb."},
    {anyOtherRoom, "There'something to do deep inside the botany laboratory."},
};
// Open has to match in case too: a BulbState of "open", another state or an absent record leads to
// the second list, which has the player look at the bulb first.
constexpr Branch PlaceGreenBallHintBUNDLE00[] = {
    {is("GreenHouseDeepBulb", "BulbState", "Open"), kBulbOpen},
    {otherwise, placeGreenBallHintBUNDLE01},
};
// Pearl is tested before BulbState. If the bulb still reads Open after the orb is taken, the
// reverse order would tell the player to pick the orb up again.
constexpr Branch PlaceGreenBall[] = {
    {missing("ContainmentQuantum"), noHint},
    {is("GreenHouseDeepBulb", "Pearl", "PickedUp"), kGreenOrbAnomaly},
    {otherwise, PlaceGreenBallHintBUNDLE00},
};

// 18. The number grid on the chamber's console, with the rocket room's computer.
constexpr Line kGridMachineTurning[] = {
    {"ContainmentUlam", "There's a clue in the second floor rocketry room which can help."},
    {"ContainmentInterior", "Take a look at the console on the right hand side."},
    {"ContainmentCalibrator", "Something can be done elsewhere in this chamber."},
    {"ContainmentConsole", "Something has happened with the screen on the right."},
    {"Containment ContainmentHatch ContainmentControl", insideTheChamber},
    {"RocketRoomComputerDesk", "This computer holds a clue that helps in the basement."},
    {"RocketRoomComputer", "The information under the Regulus Data heading can help in the basement."},
    {"RocketRoom", "There's a clue in the computer in this room."},
    {"RocketRoomSat RocketRoomSatStation", "There's a helpful clue elsewhere in this room."},
    {"RocketRoomDesk", "Something can be picked up elsewhere in this room."},
    {"RocketRoomBoard", "Take a look at the nearby satellite."},
    {anyOtherRoom, "Something can be done underground."},
};
constexpr Line kGridMachineStill[] = {
    {"ContainmentQuantum", "Something can be accomplished elsewhere in this chamber."},
    {"ContainmentInterior", "Take a closer look at the console on the right hand side."},
    {"ContainmentCalibrator", "Something can be done elsewhere in the chamber."},
    {"ContainmentConsole", "Try activating the machine again."},
    {anyOtherRoom, kChamberTail},
};
// Reads the same flag as kBlueOrbTaken with the opposite aim: there a turning machine is to be
// stopped, here a still one is to be started. In ContainmentConsole, Yes gives the pointer to the
// screen, anything else the advice to activate the machine.
constexpr Branch UlamHintBUNDLE00[] = {
    {missing("ContainmentConsole"), noHint},
    {is("ContainmentConsole", "SpinnerOn", "Yes"), kGridMachineTurning},
    {otherwise, kGridMachineStill},
};

// Order is the logic: the first stage whose test fails answers, whatever later flags say. With
// TemplateFull and Solved at Yes on SpinWheel and Cup not PickedUp, PickUpCupHints answers even if
// CoverRemoved is already Yes. The stone stages do not follow the piece numbers: they test
// Piece02, then the ball, Piece00 and Piece04, so testing the wrong piece would skip a stone or
// hold the player at one already placed.
constexpr Stage kStages[] = {
    {"PlaceTemplateHint", is("SpinWheel", "TemplateFull", "Yes"), PlaceTemplateHintBUNDLE00},
    {"SpinWheelSolveHint", is("SpinWheel", "Solved", "Yes"), SpinWheelSolveHintBUNDLE00},
    {"PickUpCupHints", is("GeneticsRoomDesk", "Cup", "PickedUp"), PickUpCupHints},
    {"IgniteCupHints", is("RocketRoom", "Creature", "Alive"), IgniteCupHintsBUNDLE00},
    {"CrateOpenHint", is("ExteriorCarRear", "CaseUnlocked", "Yes"), CrateOpenHint},
    {"RockChiselHint", is("ExteriorCarRear", "ChiselUsed", "Yes"), RockChiselHint},
    {"RockDrillHint", is("ExteriorCarRear", "DrillUsed", "Yes"), RockDrillHint},
    {"PlaceStoneOneHint", is("LabAsteriodPuzzle", "Piece02Attached", "Yes"), PlaceStoneOneHintBUNDLE00},
    {"OpenSatHint", is("RocketRoomSat", "CoverRemoved", "Yes"), OpenSatHintBUNDLE00},
    {"PickUpStoneBallHint", is("RocketRoomSat", "OrbPickedUp", "Yes"), PickUpStoneBallHint},
    {"PlaceStoneOrbHint", is("LabAsteriodPuzzle", "PieceBallAttached", "Yes"), PlaceStoneOrbHintBUNDLE00},
    {"PlaceStoneTwoHint", is("LabAsteriodPuzzle", "Piece00Attached", "Yes"), PlaceStoneTwoHint},
    {"PlaceStoneThreeHint", is("LabAsteriodPuzzle", "Piece04Attached", "Yes"), PlaceStoneThreeHint},
    {"SolveAsteroidHint", is("LabAsteriodPuzzle", "Solved", "Yes"), SolveAsteroidHint},
    {"PlaceBlueBallHint", is("ContainmentQuantum", "BlueAttached", "Yes"), PlaceBlueBallHintBUNDLE00},
    {"PlaceRedBallHint", is("ContainmentQuantum", "RedAttached", "Yes"), PlaceRedBallHint},
    {"PlaceGreenBall", is("ContainmentQuantum", "GreenAttached", "Yes"), PlaceGreenBall},
    {"UlamHint", is("ContainmentUlam", "Solved", "Yes"), UlamHintBUNDLE00},
    {"FinalHint", never, "Hints will not help now.\nYour fate is inside the vortex."},
};
// The true says that the last stage is the one with never. Putting a stage after FinalHint, using
// never earlier, or leaving a list without an entry for the remaining cases stops the build, so a
// missing text is found before the game runs.
static_assert(wellFormed(kStages, true));

} // namespace

// The span points at a constexpr array of static storage, so callers may keep it for the life of
// the program; kStages itself is visible in this source file alone.
std::span<const Stage> spinWheelHints() { return kStages; }

} // namespace vantrel::hints
