// The hint chain from the syringe to the DNA machine's levers: the syringe and the slide in the botany
// machine, its microscope, the spore growth over the door, the waste that melts the laboratory door,
// the four books and the bookcase, and the DNA machine's canister, bottles, hose, wheel and levers.
//
// Keys that hold something else than their name says: "BuildingOfficeTable" "Stone" is the slide,
// "DeepLabFridge" "Stone" the green bottle, "GeneticsRoomDesk" "Tube" the coffee pot,
// "GreenHouseDeepShelf" "Vial" the red bottle, "ExteriorRearDumpster" "Acid" the pot filled with waste.
#include "screens/hint/HintChain.h"

namespace vantrel::hints {

namespace {

// Room names separated by spaces, for the reading room views that share one text.
// BuildingOfficeBack and BuildingOfficeBookCase are not among them, so a table using this list
// answers for those two with lines of its own or leaves them to the table that nests it. Names
// have to be matched whole: BuildingOfficeTable is also the beginning of BuildingOfficeTablePaper.
constexpr std::string_view kReadingRoomDesk = "BuildingOfficePainting BuildingOfficeTable BuildingOfficeTablePaper";
// Genetics laboratory views that share an "elsewhere in this room" text. GeneticsRoom,
// GeneticsRoomElectron and GeneticsRoomMicroscope are not in the list; a table that wants a
// particular text for one of them must name it in a separate line.
constexpr std::string_view kGeneticsElsewhere = "GeneticsRoomLensPuzzle GeneticsRoomBox GeneticsRoomDesk SpinWheel";

// A book is in the player's hands: the reading room's bookcase, from the rest of that room (the
// bookcase's own line and the text for any other room are the stage's).
constexpr Line kBookcaseRoom[] = {
    {"BuildingOfficeBack", "Take a closer look at the bookcase."},
    {kReadingRoomDesk, "There's something to do in this room."},
};
// Used by three of the four book stages; kTessilyTaken words the same view differently.
constexpr std::string_view kBookLikeOneCarried = "The book on the shelf is similar to one in your inventory.";

// 1. The syringe from the central laboratory goes onto the botany machine.
constexpr Line kSyringeTaken[] = {
    {"GreenHouseTable GreenHouseMicroscope", "Try attaching the syringe to the machine."},
    {"GreenHouse", "Take another look at the machine on the table."},
    {"GreenHouseVenus GreenHouseSpore", "Take another look at the machine on the table in the center of the room."},
    {anyOtherRoom, "Something can be done in the third floor botany laboratory."},
};
// The syringe still lies on the desk. Only the desk view names it, the rest of the laboratory
// hears of an item, and other rooms are given the floor and the laboratory.
constexpr Line kSyringeOnTheLabDesk[] = {
    {"LabDesk", "Why not pick up the syringe on the table?"},
    {"Lab", "There's an item on the table that can be picked up."},
    {"LabAsteriod LabAsteriodPuzzle", "There's an item in this room that can be picked up."},
    {anyOtherRoom, "There's something useful in the third floor central laboratory."},
};
// The record of LabDesk is tested before its Syringe key. Without that guard a player with no
// LabDesk record could reach the last branch and be told of an item in a place the game has not
// recorded yet.
constexpr Branch SyringePlaceBUNDLE00[] = {
    {missing("LabDesk"), noHint},
    {is("LabDesk", "Syringe", "PickedUp"), kSyringeTaken},
    {otherwise, kSyringeOnTheLabDesk},
};
// Outer of two nested guards: nothing is said about the syringe until GreenHouseTable, where it
// has to go, has a record. Only then does the inner table look at LabDesk, where it comes from.
constexpr Branch SyringePlace[] = {
    {missing("GreenHouseTable"), noHint},
    {otherwise, SyringePlaceBUNDLE00},
};

// 2. The slide from the reading room's briefcase goes under the microscope.
constexpr Line kSlideTaken[] = {
    {"GreenHouseTable", "Try placing the slide from your inventory under the lens of the microscope."},
    {"GreenHouse", "Something can be done with the microscope on the table."},
    {"GreenHouseVenus GreenHouseSpore", "Something can be done with the microscope in this room."},
    {anyOtherRoom, "There's a discovery to make in the botany laboratory on the third floor."},
};
// Points at the case itself, whereas SlideHintBUNDLE01 points at what lies inside. Both tables
// answer for the same five reading room views, so a view added to one needs a line in the other,
// or it drops to the text for other rooms.
constexpr Line kBriefcaseNeverOpened[] = {
    {"BuildingOfficeBack", "Take a look at the case on the desk."},
    {"BuildingOfficeTable", "Try looking inside the metal briefcase."},
    {"BuildingOfficePainting BuildingOfficeTablePaper BuildingOfficeBookCase", "There's something to discover nearby."},
    {anyOtherRoom, "There's an item to find in the ground floor reading room."},
};
// The case has been opened but the slide is still in it. The line for other rooms names no place
// here, unlike the one in kBriefcaseNeverOpened.
constexpr Line SlideHintBUNDLE01[] = {
    {"BuildingOfficeTable", "Why not pick up the object inside the metal briefcase?"},
    {"BuildingOfficePainting", "There's an item in this room."},
    {"BuildingOfficeBack", "There's an item in this room that can be picked up."},
    {"BuildingOfficeTablePaper BuildingOfficeBookCase", "An item can be picked up in this room."},
    {anyOtherRoom, "There are more items to find. Keep looking."},
};
// Reached only while the slide is not in the player's hands, because SlideHint tests for PickedUp
// first. The presence of the Case key decides; no value is compared.
constexpr Branch SlideHintBUNDLE00[] = {
    {lacks("BuildingOfficeTable", "Case"), kBriefcaseNeverOpened},
    {otherwise, SlideHintBUNDLE01},
};
// The two records belong to different rooms: GreenHouseTable is where the slide goes,
// BuildingOfficeTable where it is found. With the first two branches swapped, a carried slide
// would bring up the microscope before its table has a record.
constexpr Branch SlideHint[] = {
    {missing("GreenHouseTable"), noHintNoStop},
    {is("BuildingOfficeTable", "Stone", "PickedUp"), kSlideTaken},
    {otherwise, SlideHintBUNDLE00},
};

// 3. The microscope's crossing puzzle.
constexpr Line SolveMicroscopeHintBUNDLE00[] = {
    {"GreenHouseMicroscope", "Try to find a way to move all microscopic entities to the other side of the cell wall."},
    {"GreenHouseTable", "The microscope here can be solved. Take a closer look."},
    {"GreenHouse", "The microscope on the table can be solved. Take a closer look."},
    {"GreenHouseVenus GreenHouseSpore", "Something can be done with the microscope on the table in the center of the room."},
    {anyOtherRoom, "Something can be done in the botany laboratory."},
};

// 4. The glowing syringe goes into the growth over the door.
constexpr Line kGlowingSyringeTaken[] = {
    {"GreenHouseSpore", "Try injecting the growth with the fluid inside the glowing syringe."},
    {"GreenHouse", "Take a look at the growth covering the door to the right."},
    {"GreenHouseTable GreenHouseVenus", "Something can be done elsewhere in this room."},
    {anyOtherRoom, "Something can be done in the third floor botany laboratory."},
};
// The syringe is in the machine and has not been taken back yet, so the lines lead to the table
// and not to the growth.
constexpr Line kGlowingSyringeInTheMachine[] = {
    {"GreenHouseTable", "Why not pick up the glowing syringe from the machine?"},
    {"GreenHouse", "There's an item on the table that can be picked up."},
    {"GreenHouseVenus GreenHouseSpore", "There's an item in this room that can be picked up."},
    {anyOtherRoom, "There's an item in the third floor botany laboratory."},
};
// Reads the Syringe key of GreenHouseTable, not the one of LabDesk. PickedUp in LabDesk means the
// first pickup, PickedUp here means it was taken out of the machine again; reading the wrong
// record would speak of a glowing syringe too early. While the value is still Attached, the last
// branch answers.
constexpr Branch SporeMeshSyringeHintBUNDLE00[] = {
    {missing("GreenHouseTable"), noHint},
    {is("GreenHouseTable", "Syringe", "PickedUp"), kGlowingSyringeTaken},
    {otherwise, kGlowingSyringeInTheMachine},
};

// 5. The spores' colours, from the print-outs on the botany table.
constexpr Line kPrintOutsNeverOpened[] = {
    {"GreenHouseTable", "There's information here that could help."},
    {"GreenHouse GreenHouseVenus", "There's a clue in this room."},
    {"GreenHouseSpore", "There's a clue elsewhere in this room that could help."},
    {anyOtherRoom, "There's a clue in the botany laboratory."},
};
// The print-outs have been seen, so the goal moves from the table to the growth. The growth's own
// view sends the player back to compare the two, since the pattern and its key are in different
// views.
constexpr Line kPrintOutsOpened[] = {
    {"GreenHouseSpore", "Try comparing the pattern of this growth with the information in the print-outs on the nearby table."},
    {"GreenHouseTable", "The print-outs on the table can help with the growth covering the door."},
    {"GreenHouse", "Something can be done with the growth covering the door."},
    {"GreenHouseVenus", "Something can be done with the growth covering the door in this room."},
    {anyOtherRoom, "There's something to solve in the botany laboratory."},
};
// The guards give different results, noHintNoStop for the growth and noHint for the table, so
// their order matters: with both records absent, the growth's result applies. The Book key tested
// after them belongs to the print-outs.
constexpr Branch SporeMeshSolutionHint[] = {
    {missing("GreenHouseSpore"), noHintNoStop},
    {missing("GreenHouseTable"), noHint},
    {lacks("GreenHouseTable", "Book"), kPrintOutsNeverOpened},
    {otherwise, kPrintOutsOpened},
};

// 6. Waste from the dumpster, carried in the coffee pot, melts the laboratory door.
constexpr Line kWasteInThePot[] = {
    {"LabDoor", "The corrosive waste may help here."},
    {"Lab", "Take a closer look at the sealed door on the far side of the room."},
    {"LabDesk LabAsteriod LabAsteriodPuzzle", "Something can be done elsewhere in this room."},
    {anyOtherRoom, "Something can be unlocked in the central laboratory on the third floor."},
};
// The pot is in hand but holds no waste yet. The outdoor lines are worded from where the player
// stands: "nearby, outside the van" from its two compartments, "below" from the two fire escape
// views.
constexpr Line kCoffeePotTaken[] = {
    {"ExteriorRearDumpster", "Try picking up some of the biological/chemical waste using the coffee pot."},
    {"ExteriorRear", "Take another look at the waste receptacle."},
    {"ExteriorGrate", "Take another look at the nearby waste receptacles."},
    {"ExteriorCarFront ExteriorCarRear", "Something can be done nearby, outside the van."},
    {"ExteriorFireEscape ExteriorFireEscapeUpper", "Something can be done below."},
    {anyOtherRoom, "Something can be done behind the building."},
};
// The pot is still on its desk. Only the desk view names it; all other rooms get the shared
// geneticsLabItem.
constexpr Line AcidCoffeePotHintBUNDLE00[] = {
    {"GeneticsRoomDesk", "Why not pick up the coffee pot?"},
    {anyOtherRoom, geneticsLabItem},
};
// Reached only when no waste has been picked up. It separates a player who has the pot and needs
// the dumpster from one who still has to find the pot.
constexpr Branch AcidCoffeePotHintBUNDLE01[] = {
    {is("GeneticsRoomDesk", "Tube", "PickedUp"), kCoffeePotTaken},
    {otherwise, AcidCoffeePotHintBUNDLE00},
};
// Tests run from the latest step back to the earliest. With both Acid and Tube at PickedUp the
// player has to hear about the laboratory door; if Tube were tested first, the hint would send
// them back to the dumpster with a full pot.
constexpr Branch AcidCoffeePotHintBUNDLE02[] = {
    {is("ExteriorRearDumpster", "Acid", "PickedUp"), kWasteInThePot},
    {otherwise, AcidCoffeePotHintBUNDLE01},
};

// 7 to 10. The four books of the bookcase.
constexpr Line kMaldrethTaken[] = {
    {"BuildingOfficeBookCase", kBookLikeOneCarried},
    {anyOtherRoom, kBookcaseRoom},
    {anyOtherRoom, "Look for a place to put 'Hollow Lanterns'."},
};
constexpr Line MaldrethBookHintBUNDLE00[] = {
    {"DeepLabFridge", "There's a book on the nearby shelf."},
    {"DeepLab", "Take a look at the shelf on the left side of the room."},
    {"DeepLabDesk", "An item can be picked up in this room."},
    {anyOtherRoom, "There's something to pick up deep inside the third floor laboratory."},
};
// The book's state is kept in the DeepLabFridge record although the texts speak of a shelf. The
// same record holds the canister under DNA and the green bottle under Stone, which stages 12 and
// 14 read, so the keys must stay distinct.
constexpr Branch MaldrethBookHintBUNDLE01[] = {
    {is("DeepLabFridge", "Book", "PickedUp"), kMaldrethTaken},
    {otherwise, MaldrethBookHintBUNDLE00},
};

// Two anyOtherRoom lines in a row work because kBookcaseRoom has no such line itself. In
// BuildingOfficeBack it answers; in Lab it finds nothing and the search goes on to the line with
// the title. An anyOtherRoom line added to kBookcaseRoom would hide the title in every book stage.
constexpr Line kQuorinTaken[] = {
    {"BuildingOfficeBookCase", kBookLikeOneCarried},
    {anyOtherRoom, kBookcaseRoom},
    {anyOtherRoom, "Look for a place to put 'Salt and Static' by Sabine Quorin."},
};
// The book lies in the BuildingOfficeTable view, which also holds the briefcase with the slide.
// The bookcase view says "another book" to set it apart from those on the shelf.
constexpr Line kQuorinOnTheChair[] = {
    {"BuildingOfficeTable", "Why not pick up the book sitting on the chair?"},
    {"BuildingOfficeBack", "Take a closer look at the desk."},
    {"BuildingOfficePainting BuildingOfficeTablePaper", "There's an item in this room that can be picked up."},
    {"BuildingOfficeBookCase", "There's another book nearby that can be picked up."},
    {anyOtherRoom, "Continue the investigation - there are more items to find."},
};
// Both ends of the errand need a record first: the bookcase, where the book goes, and the table,
// where it lies. If both are absent, the bookcase's noHint applies, because it is tested first.
constexpr Branch BookQuorinHint[] = {
    {missing("BuildingOfficeBookCase"), noHint},
    {missing("BuildingOfficeTable"), noHintNoStop},
    {is("BuildingOfficeTable", "Book", "PickedUp"), kQuorinTaken},
    {otherwise, kQuorinOnTheChair},
};

// Ends both cabinet tables, so a player in another room gets the same answer whether or not the
// cabinet has been opened.
constexpr std::string_view kMoreToFindContinue = "There are more items to find - continue the search.";
constexpr std::string_view kCabinetOnTheRight = "Take a look at the cabinet on the right.";
constexpr Line kVarnothTaken[] = {
    {"BuildingOfficeBookCase", kBookLikeOneCarried},
    {anyOtherRoom, kBookcaseRoom},
    {anyOtherRoom, "Look for a place to put 'Ash Over Meridian' by Aurelie Varnoth."},
};
constexpr Line kVarnothCabinetOpened[] = {
    {"GreenHouseDeepShelf", "Why not pick up the book from the cabinet?"},
    {"GreenHouseDeep", kCabinetOnTheRight},
    {"GreenHouseDeepBulb", "There's an item in this room."},
    {anyOtherRoom, kMoreToFindContinue},
};
// The cabinet is still closed, so the shelf view is told to open it and the book is not mentioned.
constexpr Line BookVarnothHintBUNDLE01[] = {
    {"GreenHouseDeepShelf", "Why not take a look inside the overhead cabinet?"},
    {"GreenHouseDeep", kCabinetOnTheRight},
    {"GreenHouseDeepBulb", "There's an item to find in this room."},
    {anyOtherRoom, kMoreToFindContinue},
};
// Right only has to exist. It stands for the overhead cabinet and is separate from Fridge in the
// same record, which stage 13 uses, so opening one does not change the hint for the other.
constexpr Branch BookVarnothHintBUNDLE00[] = {
    {has("GreenHouseDeepShelf", "Right"), kVarnothCabinetOpened},
    {otherwise, BookVarnothHintBUNDLE01},
};
// PickedUp is tested before the cabinet is looked at. With Book at PickedUp and Right present,
// both would match, and only this order keeps the hint from offering a book that is already
// carried.
constexpr Branch BookVarnothHint[] = {
    {missing("BuildingOfficeBookCase"), noHint},
    {is("GreenHouseDeepShelf", "Book", "PickedUp"), kVarnothTaken},
    {otherwise, BookVarnothHintBUNDLE00},
};

constexpr Line kTessilyTaken[] = {
    {"BuildingOfficeBookCase", "Try placing a book from your inventory on the shelf."},
    {anyOtherRoom, kBookcaseRoom},
    {anyOtherRoom, "Look for a place to put 'Crimson Tidewater' by Calder Tessily."},
};
constexpr Line kTessilyInTheVan[] = {
    {"ExteriorCarFront", "Why not pick up the book between the seats?"},
    {"ExteriorCarRear", "There's an item in the front of the van."},
    {"ExteriorRear", "Take a look inside the front compartment of the van."},
    {anyOtherRoom, "Take another look inside the van behind the building."},
};
// The Book key of ExteriorCarFront is the one that belongs on the shelf. The Book key of
// ExteriorCarRear, read in stage 11, is a different book that holds the clue; mixing them up would
// break both stages.
constexpr Branch BookTessilyHint[] = {
    {missing("BuildingOfficeBookCase"), noHint},
    {missing("ExteriorCarFront"), noHint},
    {is("ExteriorCarFront", "Book", "PickedUp"), kTessilyTaken},
    {otherwise, kTessilyInTheVan},
};

// 11. The word in the van's book orders the shelf.
constexpr Line kVanBookNeverOpened[] = {
    {"ExteriorCarRear", "Take a look at the book on the counter."},
    {"ExteriorCarFront", "There's an item in the rear of the van."},
    {"ExteriorRear", "Take a look inside the rear compartment of the van."},
    {anyOtherRoom, "There's a clue in the van that could be of assistance."},
};
// The clue has been read, so the lines leave the van and lead to the bookcase. Its close view and
// BuildingOfficeBack have their own texts, as kReadingRoomDesk contains neither.
constexpr Line kVanBookOpened[] = {
    {"BuildingOfficeBookCase", "Try organizing the books so they spell a word."},
    {"BuildingOfficeBack", "The bookcase can be solved. Take a closer look."},
    {kReadingRoomDesk, "There's something to do in this room."},
    {anyOtherRoom, "Something can be opened in the ground floor reading room."},
};
// Nothing here checks that the four books are in place. That is left to the book stages listed
// earlier in kStages; moving this row above them would ask the player to order an incomplete
// shelf.
constexpr Branch SolveBookShelf[] = {
    {missing("BuildingOfficeBookCase"), noHintNoStop},
    {missing("ExteriorCarRear"), noHint},
    {lacks("ExteriorCarRear", "Book"), kVanBookNeverOpened},
    {otherwise, kVanBookOpened},
};

// 12. The canister of purple fluid from the deep laboratory's refrigerator.
constexpr Line kCanisterTaken[] = {
    {"GeneticsRoomElectron",
     "Try placing the pressurized container with the purple fluid into the slot on the left side of the microscope."},
    {"GeneticsRoom", "Take a closer look at the powerful microscope on the left hand side of the room."},
    {kGeneticsElsewhere, "Something can be done elsewhere in this room."},
    {anyOtherRoom, "Something can be done in the genetics laboratory on the third floor."},
};
constexpr Line kCanisterFridgeOpened[] = {
    {"DeepLabFridge", "Why not pick up the pressurized container of purple liquid from inside the refrigerator?"},
    {"DeepLab DeepLabDesk", "Something in the refrigerator can be picked up."},
    {anyOtherRoom, "Something can be picked up deep in the laboratory, through the melted door."},
};
// The refrigerator has not been opened. Its three nearby views share one line, and the text for
// other rooms gives away neither the place nor the item.
constexpr Line DNACanisterHintBUNDLE00[] = {
    {"DeepLabFridge DeepLab DeepLabDesk", "Try looking in the refrigerator."},
    {anyOtherRoom, "There are new places to explore. Continue investigating."},
};
// Latest step first: a carried canister and an opened refrigerator can both be on record, and the
// canister has to win. Door_1 only has to be present, while DNA must have the value PickedUp.
constexpr Branch DNACanisterHintBUNDLE01[] = {
    {is("DeepLabFridge", "DNA", "PickedUp"), kCanisterTaken},
    {has("DeepLabFridge", "Door_1"), kCanisterFridgeOpened},
    {otherwise, DNACanisterHintBUNDLE00},
};

// 13 and 14. The two missing base bottles of the DNA machine.
constexpr Line kBottleForTheMachine[] = {
    {"GeneticsRoom", "Take a look at the machine on the left hand side of the room."},
    {"GeneticsRoomMicroscope", "Something can be done with the outside of this microscope."},
    {kGeneticsElsewhere, "Something can be done elsewhere in this room."},
    {anyOtherRoom, "Something can be done in the third floor genetics laboratory."},
};
// Only the close view of the machine needs words about this bottle. Every other room goes to
// kBottleForTheMachine, which ends in its own anyOtherRoom and so always answers; a line added
// below it here would never be reached, unlike after kBookcaseRoom.
constexpr Line kRedBottleTaken[] = {
    {"GeneticsRoomElectron", "See if the glass bottle filled with transparent red liquid can fit onto the machine."},
    {anyOtherRoom, kBottleForTheMachine},
};
constexpr Line kSmallFridgeOpened[] = {
    {"GreenHouseDeepShelf", "Why not pick up the glass container from the small refrigerator?"},
    {"GreenHouseDeep", "An item can be picked up from the small refrigerator in this room."},
    {"GreenHouseDeepBulb", "An item can be picked up in this room."},
    {anyOtherRoom, "Something can be found in the room behind the botany laboratory on the third floor."},
};
constexpr Line ElectronCytosineHintBundle02[] = {
    {"GreenHouseDeepShelf GreenHouseDeep", "See what's inside the refrigerator."},
    {"GreenHouseDeepBulb", "There are other things to discover in this room."},
    {anyOtherRoom, "Something can be done in the room behind the botany laboratory on the third floor."},
};
// Same pattern as the canister, but with the small refrigerator behind the botany laboratory:
// bottle carried, refrigerator opened, neither. Example: Fridge present and Vial not PickedUp
// gives kSmallFridgeOpened.
constexpr Branch ElectronCytosineHintBUNDLE01[] = {
    {is("GreenHouseDeepShelf", "Vial", "PickedUp"), kRedBottleTaken},
    {has("GreenHouseDeepShelf", "Fridge"), kSmallFridgeOpened},
    {otherwise, ElectronCytosineHintBundle02},
};

constexpr Line kGreenBottleTaken[] = {
    {"GeneticsRoomElectron", "See whether the glass bottle of transparent fluid fits onto the machine."},
    {anyOtherRoom, kBottleForTheMachine},
};
// "Another item" fits because the canister of stage 12 comes out of the same refrigerator.
constexpr Line ElectronAdenineHintBUNDLE[] = {
    {"DeepLabFridge", "Why not pick up the bottle filled with the green fluid?"},
    {"DeepLab", "Look inside the refrigerator for another item."},
    {"DeepLabDesk", "An item can be picked up in this room."},
    {anyOtherRoom, "There's something to pick up deep inside the third floor laboratory."},
};
// Asks for a record of both the machine and the refrigerator before it says anything. Unlike the
// canister's stage it does not test Door_1, so one table serves as long as the bottle has not been
// taken.
constexpr Branch ElectronAdenineHint[] = {
    {missing("GeneticsRoomElectron"), noHint},
    {missing("DeepLabFridge"), noHint},
    {is("DeepLabFridge", "Stone", "PickedUp"), kGreenBottleTaken},
    {otherwise, ElectronAdenineHintBUNDLE},
};

// 15. The hose, the wheel and the four levers.
constexpr Line kGeneticsLabElsewhere[] = {
    {kGeneticsElsewhere, "Something can be accomplished elsewhere in this room."},
    {anyOtherRoom, "There's something to do in the genetics laboratory."},
};
constexpr Line kHoseLoose[] = {
    {"GeneticsRoomElectron", "Try connecting the black hose to the pressurized container."},
    {"GeneticsRoom", "Something can be connected to the microscope to the left."},
    {anyOtherRoom, kGeneticsLabElsewhere},
};
// The hose is connected but the wheel is not turned yet. As in kHoseLoose, rooms without a line
// here are passed on to kGeneticsLabElsewhere, which always answers.
constexpr Line kWheelNotTurned[] = {
    {"GeneticsRoomElectron", "Try turning the red wheel on top of the powerful microscope."},
    {"GeneticsRoom", "Something can be done with the microscope to the left."},
    {anyOtherRoom, kGeneticsLabElsewhere},
};
// Stays in use until the last lever is done. With lever_g and lever_a at Yes but lever_c and
// lever_t not, the stage is still unfinished and the same text returns; it does not tell which
// levers are left.
constexpr Line ElectronMicroscopeHouseLeverHintsBUNDLE00[] = {
    {"GeneticsRoomElectron", "Try turning a lever on the device to the right of the microscope."},
    {"GeneticsRoom", "Something can be done with the microscope on the left."},
    {"GeneticsRoomMicroscope", "Try pulling the levers on the device next to the microscope."},
    {anyOtherRoom, kGeneticsLabElsewhere},
};
constexpr Branch kHoseConnected[] = {
    {is("GeneticsRoomElectron", "WheelTurned", "Yes"), ElectronMicroscopeHouseLeverHintsBUNDLE00},
    {otherwise, kWheelNotTurned},
};
// Hose, then wheel, then levers. If WheelTurned is Yes but HoseAttached is not, the answer is
// still kHoseLoose, because the wheel is looked at only inside kHoseConnected.
constexpr Branch ElectronMicroscopeHouseLeverHints[] = {
    {missing("GeneticsRoomElectron"), noHint},
    {is("GeneticsRoomElectron", "HoseAttached", "Yes"), kHoseConnected},
    {otherwise, kHoseLoose},
};

// Each row joins a name, the condition that marks the step finished and the table that answers
// while it is not. Rows follow the numbered sections 1 to 15, and tables rely on that order. The
// first condition accepts PickedUp as well as Attached because step 4 takes the syringe out of the
// machine again; with Attached alone, step 1 would then count as unfinished. The last one needs
// all six values at Yes, while its table tells apart only hose, wheel and the levers together.
constexpr Stage kStages[] = {
    {"SyringePlace", anyOf(is("GreenHouseTable", "Syringe", "Attached"), is("GreenHouseTable", "Syringe", "PickedUp")),
     SyringePlace},
    {"SlideHint", is("GreenHouseTable", "Slide", "Attached"), SlideHint},
    {"SolveMicroscopeHint", is("GreenHouseMicroscope", "Solved", "Yes"), SolveMicroscopeHintBUNDLE00},
    {"SporeMeshSyringeHint", is("GreenHouseSpore", "Syringe", "Attached"), SporeMeshSyringeHintBUNDLE00},
    {"SporeMeshSolutionHint", is("GreenHouseSpore", "Solved", "Yes"), SporeMeshSolutionHint},
    {"AcidCoffeePotHint", is("LabDoor", "Melted", "Yes"), AcidCoffeePotHintBUNDLE02},
    {"MaldrethBookHint", is("BuildingOfficeBookCase", "MaldrethAttached", "Yes"), MaldrethBookHintBUNDLE01},
    {"BookQuorinHint", is("BuildingOfficeBookCase", "QuorinAttached", "Yes"), BookQuorinHint},
    {"BookVarnothHint", is("BuildingOfficeBookCase", "VarnothAttached", "Yes"), BookVarnothHint},
    {"BookTessilyHint", is("BuildingOfficeBookCase", "TessilyAttached", "Yes"), BookTessilyHint},
    {"SolveBookShelf", is("BuildingOfficeBookCase", "Solved", "Yes"), SolveBookShelf},
    {"DNACanisterHint", is("GeneticsRoomElectron", "DNAAttached", "Yes"), DNACanisterHintBUNDLE01},
    {"ElectronCytosineHint", is("GeneticsRoomElectron", "Bottle_c_Attached", "Yes"), ElectronCytosineHintBUNDLE01},
    {"ElectronAdenineHint", is("GeneticsRoomElectron", "Bottle_a_Attached", "Yes"), ElectronAdenineHint},
    {"ElectronMicroscopeHouseLeverHints",
     allOf(is("GeneticsRoomElectron", "HoseAttached", "Yes"), is("GeneticsRoomElectron", "WheelTurned", "Yes"),
           is("GeneticsRoomElectron", "lever_g", "Yes"), is("GeneticsRoomElectron", "lever_a", "Yes"),
           is("GeneticsRoomElectron", "lever_c", "Yes"), is("GeneticsRoomElectron", "lever_t", "Yes")),
     ElectronMicroscopeHouseLeverHints},
};
// The tables are constexpr, so this check runs while compiling: a chain that wellFormed rejects
// does not build.
static_assert(wellFormed(kStages));

} // namespace

// The span points into an array with static storage, so it stays valid for the whole run and the
// caller owns nothing.
std::span<const Stage> syringeHints() { return kStages; }

} // namespace vantrel::hints
