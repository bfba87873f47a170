// The hint chain from the DNA microscope to the loaded pipette: the base sequences, the control
// station underground, the nail sample and the goo for the growth box, the lens from the broken
// glasses and the three-lens machine, the grown hand at the hatch, the chamber's two consoles, the
// beaker of water, the red mineral, and the chemistry set of the deep laboratory.
//
// Two values are lower case, as their writers write them: "GeneticsRoomMicroscope" "Solved" and
// "InvenPuzzle" "lens" are "yes". "BathroomCabinet" "Sample" is the tweezers and vial,
// "BuildingOfficeTablePaper" "Driver" the small screwdriver, "GreenHouseTable" "Jar" the beaker,
// "DeepLabFridge" "Injector" the pipette.
#include "screens/hint/HintChain.h"

namespace vantrel::hints {

namespace {

// One room field may name several rooms, parted by spaces. Both console stages put this list after
// their lines for the rooms inside the chamber, so a player at ContainmentHatch is pointed inside
// while ContainmentInterior has a line of its own.
constexpr std::string_view kChamberRooms = "Containment ContainmentControl ContainmentHatch";

// An item in the ground floor reading room, from its rooms other than the desk and its paper (whose
// lines are the stage's).
constexpr Line kReadingRoomItem[] = {
    {"BuildingOfficePainting BuildingOfficeBookCase", "There's an item elsewhere in this room that can be picked up."},
    {"BuildingOfficeBack", "Take a closer look at the desk."},
    {anyOtherRoom, "Look around, there are more items to pick up."},
};

// Shared by the stages that bring the water, the mineral and the iodine to the desk, for a player
// outside the deep laboratory's rooms.
constexpr std::string_view kChemistry = "Something can be done with the chemistry experiment set up deep in the laboratory.";
// These three texts have names of their own because the pipette stage picks them one at a time,
// while the purple fluid and burner stages take them together as kFurtherChemistry.
constexpr std::string_view kFurtherFromTheFridge = "More can be done with the chemistry experiment on the other side of the room.";
constexpr std::string_view kFurtherInTheDeepLab = "More can be done with the chemistry experiment.";
constexpr std::string_view kFurtherElsewhere = "More can be done with the chemistry experiment set up deep in the laboratory.";
// The list has no line for DeepLabDesk, so a stage that uses it must put its own desk line in
// front. Otherwise the desk would fall to the last line, which speaks of a set deep in the
// laboratory to a player standing at it.
constexpr Line kFurtherChemistry[] = {
    {"DeepLabFridge", kFurtherFromTheFridge},
    {"DeepLab", kFurtherInTheDeepLab},
    {anyOtherRoom, kFurtherElsewhere},
};

// 1. The three base sequences under the powerful microscope.
constexpr std::string_view kPowerfulMicroscope = "Something can be accomplished with the powerful microscope in the genetics lab.";
// Given while DeepLabDesk has no Book entry: the fridge room and the desk lead to the book, while
// DeepLab itself is already told of the microscope.
constexpr Line ElectronMicroscopeHintsBUNDLE02[] = {
    {"DeepLab", kPowerfulMicroscope},
    {"DeepLabFridge", "There's a clue in this room."},
    {"DeepLabDesk", "Take a look at the book here."},
    {anyOtherRoom, "There are more clues to discover."},
};
// Given once the book is recorded but Lab has no Letter entry, so the lines close in on the
// print-out: from elsewhere to the third floor, then to the room, then to the floor in front of
// the player.
constexpr Line ElectronMicroscopeHintsBUNDLE00[] = {
    {"Lab", "Take a look at the long print-out on the floor."},
    {"LabDesk", "There's a clue in this room."},
    {"LabAsteriod LabAsteriodPuzzle", "There's a helpful clue in this room."},
    {anyOtherRoom, "There are more clues to discover. Search the third floor."},
};
// With both clues recorded, the lines work in two directions: rooms that hold a clue say where it
// is of use, and the rooms around the microscope say what to do there or where its sequence can be
// read.
constexpr Line kSequenceCluesFound[] = {
    {"GeneticsRoomMicroscope", "The sequence of nucleic acids in these chains can be seen on the long print-out on the floor "
                               "of the central laboratory."},
    {"GeneticsRoomElectron", "The sequence seen through the microscope can be completed. Take a closer look."},
    {"GeneticsRoom", "Something can be accomplished with the powerful microscope."},
    {"GeneticsRoomLensPuzzle GeneticsRoomBox GeneticsRoomDesk SpinWheel", "Something can be accomplished elsewhere in this room."},
    {"Lab", "The long print-out on the floor can help with the microscope in the genetics laboratory next door."},
    {"DeepLabDesk", "This book holds clues that can help with the powerful microscope in the genetics laboratory."},
    {anyOtherRoom, kPowerfulMicroscope},
};
// Reached only through the branch for a recorded book, so the print-out counts as the second clue.
constexpr Branch kSequenceBookRead[] = {
    {has("Lab", "Letter"), kSequenceCluesFound},
    {otherwise, ElectronMicroscopeHintsBUNDLE00},
};
// The book is tested before the print-out. A player who has the Letter entry but not the Book
// entry still gets the book's lines; with Book alone the print-out's lines follow, and with both
// the microscope's.
constexpr Branch ElectronMicroscopeHintsBUNDLE01[] = {
    {has("DeepLabDesk", "Book"), kSequenceBookRead},
    {otherwise, ElectronMicroscopeHintsBUNDLE02},
};

// 2. The control station's sliders, from the copy room's computer.
constexpr Line kSliderClueUnread[] = {
    {"BuildingOfficeComputer", "Search this computer for information that can help with the control station underground."},
    {"BuildingOffice", "Take a closer look at the computer on the desk."},
    {"BuildingOfficeDesk", "Take a closer look at the computer."},
    {"BuildingOfficeCopier", "There's helpful information elsewhere in this room."},
    {anyOtherRoom, "There's a clue in the ground floor copy room."},
};
// Serves two states of the stage, the control station not yet recorded and both places recorded,
// so its texts have to make sense with and without the computer's clue.
constexpr Line kSlidersUnderground[] = {
    {"ContainmentControl", "Information about this control station can be found on the computer in the copy room."},
    {"Containment", "Take a closer look at the control station on the left."},
    {"ContainmentHatch", "See whether the nearby control station can help."},
    {anyOtherRoom, "Something can be done deep underground."},
};
// The order sends the player to the problem before the clue. With no ContainmentControl record the
// answer is underground, even if the computer is unread as well; with that record but no
// BuildingOfficeComputer record it is the copy room; with both it is underground again.
constexpr Branch ContainmentCircuitHandler[] = {
    {missing("ContainmentControl"), kSlidersUnderground},
    {missing("BuildingOfficeComputer"), kSliderClueUnread},
    {otherwise, kSlidersUnderground},
};

// 3. Nail clippings, taken with the tweezers, go into the growth box's jelly.
constexpr Line NailSampleHintBUNDLE02[] = {
    {"BathroomCabinet", "Why not pick up what's beside the bottle of iodine inside the medicine cabinet?"},
    {"Bathroom", "Take a closer look at the medicine cabinet."},
    {"BathroomWall", "There's an item nearby that can be picked up."},
    {anyOtherRoom, "There's an item to pick up inside the bathroom."},
};
// The two desk rooms come first because kReadingRoomItem closes with a line for any other room and
// would answer for them too. From BuildingOfficeBack neither line matches, and the shared list
// answers "Take a closer look at the desk."
constexpr Line NailSampleHintBUNDLE01[] = {
    {"BuildingOfficeTablePaper", "Try using the tweezers and sample vial from your inventory to pick up the finger nails."},
    {"BuildingOfficeTable", "Take a closer look at the paper on the desk."},
    {anyOtherRoom, kReadingRoomItem},
};
// The last leg of the nail stage: the clippings are in the inventory and only the growth box is
// left to visit.
constexpr Line kNailsTaken[] = {
    {"GeneticsRoomBox GeneticsRoomLensPuzzle", "Try adding some genetic material from your inventory to the vat of jelly."},
    {"GeneticsRoom", "Take a look at the machine on the far side of the room."},
    {"GeneticsRoomDesk GeneticsRoomElectron SpinWheel", "Something can be done elsewhere in this room."},
    {anyOtherRoom, "Something can be done in the third floor genetics room."},
};
// Asked only after the tweezers are taken, since the reading room's lines tell the player to use
// them on the nails.
constexpr Branch kTweezersTaken[] = {
    {is("BuildingOfficeTablePaper", "Nails", "PickedUp"), kNailsTaken},
    {otherwise, NailSampleHintBUNDLE01},
};
// The errand is tested in the order it is carried out: tweezers and vial, then nails, then the
// box. With Sample "PickedUp" and Nails not, a player at BuildingOfficeTable is told to look
// closer at the paper.
constexpr Branch NailSampleHintBUNDLE00[] = {
    {is("BathroomCabinet", "Sample", "PickedUp"), kTweezersTaken},
    {otherwise, NailSampleHintBUNDLE02},
};

// 4. Fluid from the test tube goes on the jelly.
constexpr Line kTestTubeTaken[] = {
    {"GeneticsRoomBox GeneticsRoomLensPuzzle", "Try pouring some of the fluid in the test tube on the vat of jelly."},
    {"GeneticsRoom", "Something can be done with the machine on the far side of the room."},
    {"GeneticsRoomDesk GeneticsRoomElectron SpinWheel", "Something can be accomplished elsewhere in this room."},
    {anyOtherRoom, "Something can be done in the third floor genetics laboratory."},
};
// Used while TestTubePickedUp is not "Yes": the tube is still in the microscope and has to be
// taken out before it can be poured.
constexpr Line kTestTubeInTheMachine[] = {
    {"GeneticsRoomElectron", "Try removing the test tube from the microscope."},
    {"GeneticsRoomBox GeneticsRoomLensPuzzle GeneticsRoom GeneticsRoomDesk SpinWheel", "An item in this room can be picked up."},
    {anyOtherRoom, "An item can be picked up in the third floor genetics laboratory."},
};
// Both records are checked before the tube, so its two answers are given only when the growth box
// and the microscope are both in the store; if either is missing, the stage has no hint to give.
constexpr Branch GooBoxHint[] = {
    {missing("GeneticsRoomBox"), noHint},
    {missing("GeneticsRoomElectron"), noHint},
    {is("GeneticsRoomElectron", "TestTubePickedUp", "Yes"), kTestTubeTaken},
    {otherwise, kTestTubeInTheMachine},
};

// 5. The lens from the broken glasses goes into the three-lens machine.
constexpr Line EyeGlassesLensHintBUNDLE03[] = {
    {"GeneticsRoomBox", "Take a closer look at the machine's large central emitter arm."},
    {"GeneticsRoomLensPuzzle", "Try placing the lens from your inventory into the empty holder."},
    {"GeneticsRoom GeneticsRoomDesk GeneticsRoomElectron SpinWheel", "Take a closer look at the machine in the far corner of this room."},
    {anyOtherRoom, "An item can be used in the third floor genetics laboratory."},
};
// The screwdriver lies on the same paper as the nails, so this list has the same shape as
// NailSampleHintBUNDLE01 and ends in the same shared room list.
constexpr Line EyeGlassesLensHintBUNDLE01[] = {
    {"BuildingOfficeTablePaper", "Why not pick up the small screwdriver?"},
    {"BuildingOfficeTable", "Take a closer look at the paper on the desk."},
    {anyOtherRoom, kReadingRoomItem},
};
// The first answer is a bare text and not a room list: glasses and screwdriver are both in the
// inventory, so the advice is the same wherever the player stands.
constexpr Branch kGlassesTaken[] = {
    {is("BuildingOfficeTablePaper", "Driver", "PickedUp"),
     "Try using the small screwdriver in your inventory on the broken pair of glasses also in your inventory."},
    {otherwise, EyeGlassesLensHintBUNDLE01},
};
constexpr Line kGlassesOnTheCart[] = {
    {"SecondFloorCart", "Why not pick up the broken eye-glasses?"},
    {"SecondFloorHall", "There's an item on the floor that can be picked up."},
    {anyOtherRoom, "There are items to pick up. Look around."},
};
// Tests the glasses first and the screwdriver through kGlassesTaken. With eyeglasses "PickedUp"
// and Driver not, the player is sent to the reading room's desk.
constexpr Branch EyeGlassesLensHintBUNDLE00[] = {
    {missing("SecondFloorCart"), noHint},
    {is("SecondFloorCart", "eyeglasses", "PickedUp"), kGlassesTaken},
    {otherwise, kGlassesOnTheCart},
};
// The freed lens is tested first because it settles the earlier steps: once it is in the
// inventory, neither the glasses nor the screwdriver matters, and only the machine is left.
constexpr Branch EyeGlassesLensHintBUNDLE02[] = {
    {is("InvenPuzzle", "lens", "yes"), EyeGlassesLensHintBUNDLE03},
    {otherwise, EyeGlassesLensHintBUNDLE00},
};

// 6. The beams of the three-lens machine, from the business card.
constexpr Line kLensBeams[] = {
    {"GeneticsRoomLensPuzzle", "A clue in the second floor office can help with calibrating the beams."},
    {"GeneticsRoomBox GeneticsRoom GeneticsRoomDesk GeneticsRoomElectron SpinWheel",
     "The beams on the central emitter arm need to be calibrated."},
    {"OfficeKitchenSink", "The information on this business card can help with the machine in the genetics laboratory."},
    {"OfficeKitchen", "There's an important clue on the counter top."},
    {"Office", "There's an important clue in this room."},
    {anyOtherRoom, "There's something important to do in the third floor genetics lab."},
};
// The lens stage before this one tests another field of the same GeneticsRoomLensPuzzle record:
// GlassLensAttached there, Solved here.
constexpr Branch SolveLensPuzzle[] = {
    {missing("GeneticsRoomLensPuzzle"), noHint},
    {otherwise, kLensBeams},
};

// 7. The grown hand on the hatch's control pad.
constexpr Line kHandOnThePad[] = {
    {"ContainmentControl Containment", "The hatch can be opened."},
    {"ContainmentHatch", "Try opening the hatch."},
    {anyOtherRoom, "There's a new area to explore. Look below."},
};
// The hand is in the inventory but not on the pad, so at ContainmentHatch the advice is to try the
// pad; the hatch itself comes up there only in kHandOnThePad.
constexpr Line kHandTaken[] = {
    {"ContainmentControl", "See what can be done in front of the hatch."},
    {"Containment", "The hatch can be opened."},
    {"ContainmentHatch", "See if the control pad recognizes the hand..."},
    {anyOtherRoom, "A new area can be opened below."},
};
constexpr Line kHandInTheBox[] = {
    {"GeneticsRoomBox", "Why not pick up the hand?"},
    {"GeneticsRoom", "Why not pick up the hand from the machine in the corner?"},
    {"GeneticsRoomDesk GeneticsRoomElectron SpinWheel", "An item can be picked up elsewhere in this room."},
    {anyOtherRoom, "There's an item to pick up in the third floor genetics laboratory."},
};
// Looks at the growth box's record, not the hatch's, because that is where taking the hand is
// stored. It is reached only while the hand is not attached to the pad.
constexpr Branch OpenContainmentHatchHintBUNDLE00[] = {
    {missing("GeneticsRoomBox"), noHint},
    {is("GeneticsRoomBox", "Hand", "PickedUp"), kHandTaken},
    {otherwise, kHandInTheBox},
};
// The stage passes only when the hand is attached and ContainmentHatch also has a Hatch entry. The
// first branch covers the gap between the two: hand on the pad, hatch not yet opened.
constexpr Branch OpenContainmentHatchHint[] = {
    {is("ContainmentHatch", "Hand", "Attached"), kHandOnThePad},
    {otherwise, OpenContainmentHatchHintBUNDLE00},
};

// 8. The right-hand console starts the device in the chamber (the stage also passes on a solved
// calibrator: the console's test is the companion ContaimentSwitchHintBUNDLE00).
constexpr Line ContainmentSwitchHintBUNDLE00[] = {
    {"ContainmentCalibrator", "Try using the console on the other side of the chamber."},
    {"ContainmentInterior", "See whether anything can be done with the console on the right."},
    {"ContainmentConsole", "Try using the console to activate the device at the center of the room."},
    {"ContainmentQuantum", "Try using one of the control consoles in this room."},
    {kChamberRooms, insideTheChamber},
    {anyOtherRoom, "Investigate the chamber deep undergound."},
};

// 9. The calibrator: the mineral of the statue, the poster and the deep laboratory's papers.
constexpr Line ContaimeSwitchHintBUNDLE02[] = {
    {"ContainmentCalibrator", "The same pattern can be seen in the description of the mineral used in the sculpture outside "
                              "the building."},
    {"ContainmentInterior", "The console on the left can be solved."},
    {"ContainmentConsole", "Take a look at the console on the other side of the chamber."},
    {kChamberRooms, insideTheChamber},
    {"ExteriorCubeInfo", "The molecular pattern of the mineral described on this plaque can help with the machinery in the "
                         "chamber deep underground."},
    {"ExteriorCube Exterior", "Study the plaque beside the statue."},
    {"Lift LiftWall", "Study the poster hung on the wall."},
    {"DeepLab", "The papers on the floor can help with the machines in the basement."},
    {"DeepLabFridge DeepLabDesk", "There's a useful clue in this room."},
    {anyOtherRoom, "It's possible to solve one of the consoles in the sealed chamber deep underground."},
};

// 10. The beaker from the botany table, filled with water at a sink.
constexpr Line kJarOnTheBurner[] = {
    {"DeepLabFridge", "Try picking up the jar from the chemistry set."},
    {"DeepLab DeepLabDesk", "Try picking up the pyrex beaker. Something else needs to be done with it."},
    {anyOtherRoom, "Something needed is at the chemistry set on the third floor."},
};
// The first line names the same three rooms whose Water field the stage tests, so a sink added to
// that test needs a place here too. The second line holds the rooms close to each of them.
constexpr Line JarWaterHintBUNDLE02[] = {
    {"OfficeKitchenSink GreenHouseDeepShelf Bathroom", "Try filling the pyrex beaker with water from the sink."},
    {"OfficeKitchen GreenHouseDeep GreenHouseDeepBulb BathroomCabinet BathroomWall", "Try using the nearby sink."},
    {anyOtherRoom, "Look for a place where water can be found."},
};
// The beaker can stand over the burner before it holds water. JarAttached "Yes" therefore sends
// the player back to take it off, since the advice to fill it would not fit an item that is not
// carried.
constexpr Branch JarWaterHintBUNDLE01[] = {
    {is("DeepLabDesk", "JarAttached", "Yes"), kJarOnTheBurner},
    {otherwise, JarWaterHintBUNDLE02},
};
// The search for water stops at the first sink whose record is missing; only a missing bathroom
// record, the last of the three, is answered with the no-hint answer.
constexpr Branch kJarTaken[] = {
    {missing("GreenHouseDeepShelf"), JarWaterHintBUNDLE01},
    {missing("OfficeKitchenSink"), JarWaterHintBUNDLE01},
    {missing("Bathroom"), noHint},
    {otherwise, JarWaterHintBUNDLE01},
};
// botanyTableItem has no closing line, so a room it does not name falls through to the next line
// here. GreenHouse gets its text from the nested list, Lab finds nothing there and gets the last
// line. Swapping the last two would hide the nested list.
constexpr Line kJarOnTheTable[] = {
    {"GreenHouseTable", "Why not pick up the glass beaker from the table?"},
    {anyOtherRoom, botanyTableItem},
    {anyOtherRoom, "There's an item that can be picked up in botany laboratory."},
};
// Water matters only once the beaker is taken: until Jar is "PickedUp" the answer stays with the
// botany table, whatever the sinks' records hold.
constexpr Branch JarWaterHint[] = {
    {missing("GreenHouseTable"), noHint},
    {is("GreenHouseTable", "Jar", "PickedUp"), kJarTaken},
    {otherwise, kJarOnTheTable},
};

// 11. The filled beaker goes over the burner.
constexpr Line AddJarWaterToBurnerHintBUNDLE00[] = {
    {"DeepLabFridge", "There's a place to use the pyrex beaker elsewhere in this room."},
    {"DeepLab DeepLabDesk", "Place the pyrex beaker onto the platform above the bunsen burner on the counter."},
    {anyOtherRoom, kChemistry},
};

// 12. A piece of the statue's red mineral, with the hammer and chisel from the reading room.
constexpr Line kStatue[] = {
    {"ExteriorCube", "Try using an inventory item to obtain a sample of the mineral the statue is made of."},
    {"Exterior", "Take a closer look at the statue."},
    {anyOtherRoom, "Take a close look at the statue outside of the front of building."},
};
// Puts the plaque's line in front of kStatue, which ends with a line for any other room and has
// none for ExteriorCubeInfo.
constexpr Line kChiselTaken[] = {
    {"ExteriorCubeInfo", "Try using an inventory item to obtain a sample of the mineral in the nearby statue."},
    {anyOtherRoom, kStatue},
};
// Differs from kChiselOnTheDeskStatueUnseen only in the wording for BuildingOfficeTablePaper; a
// change to what the lines advise belongs in both.
constexpr Line kChiselOnTheDesk[] = {
    {"BuildingOfficeTable", "Why not pick up the hammer and chisel on the desk?"},
    {"BuildingOfficeTablePaper", "Elsewhere on this desk is an item that can be picked up."},
    {anyOtherRoom, kReadingRoomItem},
};
// Same advice as kChiselTaken, with "from" for "in" in the plaque's line.
constexpr Line kChiselTakenStatueUnseen[] = {
    {"ExteriorCubeInfo", "Try using an inventory item to obtain a sample of the mineral from the nearby statue."},
    {anyOtherRoom, kStatue},
};
constexpr Line kChiselOnTheDeskStatueUnseen[] = {
    {"BuildingOfficeTable", "Why not pick up the hammer and chisel on the desk?"},
    {"BuildingOfficeTablePaper", "There's an item elsewhere on this desk that can be picked up."},
    {anyOtherRoom, kReadingRoomItem},
};
// Repeats the desk and chisel tests of RedRockHint for a player with no ExteriorCube record. With
// Chisel "PickedUp", a player at Exterior passes through to kStatue and is told to look closer at
// the statue.
constexpr Branch RedRockHintBUNDLE00[] = {
    {missing("BuildingOfficeTable"), noHint},
    {is("BuildingOfficeTable", "Chisel", "PickedUp"), kChiselTakenStatueUnseen},
    {otherwise, kChiselOnTheDeskStatueUnseen},
};
// The statue's record only selects between two sets of wording; in both, the chisel decides
// whether the player is sent to the desk or to the statue. The test for a missing
// BuildingOfficeTable stands ahead of the chisel in each.
constexpr Branch RedRockHint[] = {
    {missing("ExteriorCube"), RedRockHintBUNDLE00},
    {missing("BuildingOfficeTable"), noHint},
    {is("BuildingOfficeTable", "Chisel", "PickedUp"), kChiselTaken},
    {otherwise, kChiselOnTheDesk},
};

// 13 to 16. The chemistry set: mineral, iodine, purple fluid, burner and power.
constexpr Line kRedMineralCarried[] = {
    {"DeepLabFridge", "Take a look at the chemistry set on the other side of this room."},
    {"DeepLab", "See whether the piece of red mineral can be used in the chemistry experiment."},
    {"DeepLabDesk", "Try adding the piece of red mineral to the beaker."},
    {anyOtherRoom, kChemistry},
};
// Nothing here asks whether the mineral is carried: the stage before this one passes only with
// RedRock "PickedUp", so the lines can take it for granted.
constexpr Branch AddRedRockToChemistry[] = {
    {missing("DeepLabDesk"), noHint},
    {otherwise, kRedMineralCarried},
};

// The lines grow more exact as the player comes closer, and only the desk names the beaker.
constexpr Line kIodineTaken[] = {
    {"DeepLabFridge", "Try using the iodine in the chemistry experiment on the other side of this room."},
    {"DeepLab", "Try using the iodine in the chemistry experiment on the desk."},
    {"DeepLabDesk", "Try adding some iodine to the beaker."},
    {anyOtherRoom, kChemistry},
};
// This is the cabinet that held the tweezers and vial. The iodine has a field of its own there, so
// having taken the one says nothing about the other.
constexpr Line kIodineInTheCabinet[] = {
    {"BathroomCabinet", "Why not pick up the bottle of iodine from the cabinet?"},
    {"Bathroom", "There's something in the medicine cabinet."},
    {"BathroomWall", "There's something in the nearby medicine cabinet."},
    {anyOtherRoom, "There's an item to pick up in the second floor bathroom."},
};
// Both ends of the errand must be recorded, the desk where the iodine is used and the cabinet
// where it is found. After that, Iodine "PickedUp" chooses between them.
constexpr Branch AddIodineToChemistry[] = {
    {missing("DeepLabDesk"), noHint},
    {missing("BathroomCabinet"), noHint},
    {is("BathroomCabinet", "Iodine", "PickedUp"), kIodineTaken},
    {otherwise, kIodineInTheCabinet},
};

constexpr Line kPurpleFluid[] = {
    {"DeepLabDesk", "Maybe the purple fluid in the test tube could be helpful here."},
    {anyOtherRoom, kFurtherChemistry},
};
// With the desk recorded, the room alone decides: the desk names the purple fluid, and other rooms
// get the general chemistry texts.
constexpr Branch AddGooToChemistySet[] = {
    {missing("DeepLabDesk"), noHint},
    {otherwise, kPurpleFluid},
};

// The stage stays open until DNARockFried is "Yes", and RockMelted splits it in two: the burner
// comes first, and once the rock has melted the power source is what remains.
constexpr Branch kBurnerAndPower[] = {
    {is("DeepLabDesk", "RockMelted", "Yes"), "Try turning on the electrical power source..."},
    {otherwise, "Try igniting the bunsen burner."},
};
// The split by progress is nested under the desk's line, so a player elsewhere hears the same text
// before and after the rock melts.
constexpr Line kChemistryRunning[] = {
    {"DeepLabDesk", kBurnerAndPower},
    {anyOtherRoom, kFurtherChemistry},
};
constexpr Branch SolveChemistrySet[] = {
    {missing("DeepLabDesk"), noHint},
    {otherwise, kChemistryRunning},
};

// 17. The pipette takes a sample of the purple gelatin.
constexpr Branch kPipetteFromTheFridge[] = {
    {is("DeepLabFridge", "Injector", "PickedUp"), kFurtherFromTheFridge},
    {otherwise, "Why not pick up the large pipette from the shelf?"},
};
// At the desk the pipette decides between using it and fetching it; the fetching text stays vague
// because the shelf is in DeepLabFridge.
constexpr Branch kPipetteAtTheDesk[] = {
    {is("DeepLabFridge", "Injector", "PickedUp"), "Try using the multi-sample pipette to capture a bit of the purple gelatin."},
    {otherwise, "An item can be picked up elsewhere in this room."},
};
// Before the pipette is taken, a distant player is sent to the storage room that holds it, and
// afterwards back to the chemistry set.
constexpr Branch kPipetteElsewhere[] = {
    {is("DeepLabFridge", "Injector", "PickedUp"), kFurtherElsewhere},
    {otherwise, "An item can be picked up in the storage room deep in the laboratory."},
};
// The room is asked first and the pipette second, the reverse of the errands above, because
// DeepLab has one text for both states and needs no test.
constexpr Line kPipette[] = {
    {"DeepLabFridge", kPipetteFromTheFridge},
    {"DeepLab", kFurtherInTheDeepLab},
    {"DeepLabDesk", kPipetteAtTheDesk},
    {anyOtherRoom, kPipetteElsewhere},
};
// The fridge's record is required as well as the desk's, since the branches under kPipette read
// the pipette's field from it.
constexpr Branch LoadInjectorHint[] = {
    {missing("DeepLabDesk"), noHint},
    {missing("DeepLabFridge"), noHint},
    {otherwise, kPipette},
};

// A row holds the stage's name, the test that passes it and the answer given while that test
// fails. Order matters, because an earlier stage left open hides the later ones. A solved
// calibrator passes both console stages at once; SpinnerOn alone passes the first and leaves the
// calibrator to be hinted. The beaker's stage needs the jar as well as water. The last six stages
// but for the red mineral's pickup read separate fields of DeepLabDesk, so the chemistry advances
// field by field.
constexpr Stage kStages[] = {
    {"ElectronMicroscopeHints", is("GeneticsRoomMicroscope", "Solved", "yes"), ElectronMicroscopeHintsBUNDLE01},
    {"ContainmentCircuitHandler", is("ContainmentControl", "Solved", "Yes"), ContainmentCircuitHandler},
    {"NailSampleHint", is("GeneticsRoomBox", "Nails", "Attached"), NailSampleHintBUNDLE00},
    {"GooBoxHint", is("GeneticsRoomBox", "GooAttached", "Yes"), GooBoxHint},
    {"EyeGlassLensHint", is("GeneticsRoomLensPuzzle", "GlassLensAttached", "Yes"), EyeGlassesLensHintBUNDLE02},
    {"SolveLensPuzzle", is("GeneticsRoomLensPuzzle", "Solved", "Yes"), SolveLensPuzzle},
    {"OpenContainmentHatchHint", allOf(is("ContainmentHatch", "Hand", "Attached"), has("ContainmentHatch", "Hatch")),
     OpenContainmentHatchHint},
    {"ContainmentSwitchHint",
     anyOf(is("ContainmentCalibrator", "Solved", "Yes"), is("ContainmentConsole", "SpinnerOn", "Yes")),
     ContainmentSwitchHintBUNDLE00},
    {"ContainmentCalibratorHint", is("ContainmentCalibrator", "Solved", "Yes"), ContaimeSwitchHintBUNDLE02},
    {"JarWaterHint",
     firstThenSearch(is("GreenHouseTable", "Jar", "PickedUp"), is("GreenHouseDeepShelf", "Water", "PickedUp"),
                     is("OfficeKitchenSink", "Water", "PickedUp"), is("Bathroom", "Water", "PickedUp")),
     JarWaterHint},
    {"AddJarWaterToBurnerHint", is("DeepLabDesk", "JarAttached", "Yes"), AddJarWaterToBurnerHintBUNDLE00},
    {"RedRockHint", is("ExteriorCube", "RedRock", "PickedUp"), RedRockHint},
    {"AddRedRockToChemistry", is("DeepLabDesk", "RockAttached", "Yes"), AddRedRockToChemistry},
    {"AddIodineToChemistry", is("DeepLabDesk", "IodineAttached", "Yes"), AddIodineToChemistry},
    {"AddGooToChemistySet", is("DeepLabDesk", "DNAAttached", "Yes"), AddGooToChemistySet},
    {"SolveChemistrySet", is("DeepLabDesk", "DNARockFried", "Yes"), SolveChemistrySet},
    {"LoadInjectorHint", is("DeepLabDesk", "SamplePickedUp", "Yes"), LoadInjectorHint},
};
// Checked while compiling, which is why the tables above must be constexpr; a table that fails the
// check stops the build instead of giving a wrong hint in play.
static_assert(wellFormed(kStages));

} // namespace

// The table has static storage, so the span stays valid; hintChain copies the stages into its own
// vector in this order.
std::span<const Stage> microscopeHints() { return kStages; }

} // namespace vantrel::hints
