// The solution chain from the syringe to the end. Stage 67 (the hatch) passes on the hatch having
// been operated at all, where the hint chain also asks for the hand; stage 68 passes on a solved
// calibrator or, failing that, a started machine (its companion ContaimentSwitchSolutionBUNDLE00).
#include "screens/hint/HintChain.h"

namespace vantrel::hints {

namespace {

// Answers the ElectronMicroscopeHouseLeverSolution stage, whose allOf asks for six keys of
// GeneticsRoomElectron at "Yes": HoseAttached, WheelTurned and the four lever keys. The one text
// walks through them in that order, so a player who has the hose on, the wheel turned and three
// levers down still reads it from the hose onward, since five keys of six do not pass. A change to
// what the stage asks for needs a matching change here. The compiler joins the adjacent literals
// with nothing between them, so the space ending a piece is what keeps "the" and "pressurized"
// apart.
constexpr std::string_view EMLSolutionText =
    "Connect the black hose dangling from the top of the powerful microscope in the genetics laboratory to the "
    "pressurized canister containing the purple fluid. After the hose is connected, twist the wheel at the top of the "
    "microscope. Once the purple fluid has been sucked into the microscope, tap each of the four levers beneath the glass "
    "bottles to release their contents into the microscope's system.";

// Covers both halves of JarWaterSolution with one text: the beaker, tested as GreenHouseTable's
// Jar, and the water, tested in three rooms. The sinks named here match those rooms: the
// kitchenette is OfficeKitchenSink, the bathroom is Bathroom and the botany lab's back room is
// GreenHouseDeepShelf. A fourth place to draw water would need both a condition in the stage and a
// mention here, or the text would leave out a way that counts. A player who already holds the
// empty beaker still gets the opening words about taking it, as the text is fixed.
constexpr std::string_view JarWaterText =
    "Take the glass beaker from the table in the botany lab, and fill it with water at the kitchenette sink, the bathroom "
    "sink or the sink in the botany lab's back room.";

// Both branches give the same instruction and differ only in "botany lab microscope" against
// "botany lab's microscope", so a change to the instruction has to be made twice. The first is for
// a missing GreenHouseTable; the otherwise row has to stay last, because it fits every state and
// would hide a row placed below it. Together they leave no state without an answer. The stage they
// serve passes on Slide at "Attached"; a slide that has only been picked up is not enough, so its
// holder keeps getting this text.
constexpr Branch SlideSolution[] = {
    {missing("GreenHouseTable"), "Take the glass slide from the metal briefcase on the reading room desk, and put it under "
                                 "the lens of the botany lab microscope."},
    {otherwise, "Take the glass slide from the metal briefcase on the reading room desk, and put it under the lens of the "
                "botany lab's microscope."},
};

// Row order carries the numbering: the hatch, stage 67, is row 22, so the first row is stage 46,
// and a row put in above the hatch moves every later number. SyringPlaceSolution accepts
// "PickedUp" as well as "Attached", because the syringe leaves the machine again, filled, for
// SporeMeshSyringeSolution, and would otherwise undo the stage. Stage 68 takes SpinnerOn or a
// solved calibrator, while 69 takes only the calibrator; once that is solved both hold, even with
// the machine stopped for the orbs. FinalSolution's never closes the list with a row that cannot
// pass.
constexpr Stage kStages[] = {
    {"SyringPlaceSolution", anyOf(is("GreenHouseTable", "Syringe", "Attached"), is("GreenHouseTable", "Syringe", "PickedUp")),
     "Take the syringe from the table in the central lab, and set it on the tilted platform of the machine in the botany "
     "lab."},
    {"SlideSolution", is("GreenHouseTable", "Slide", "Attached"), SlideSolution},
    {"SolveMicroscopeSolution", is("GreenHouseMicroscope", "Solved", "Yes"),
     "The pump carries the cell forms across the green cell wall, two at most, and a form left with the wrong company "
     "breaks up. Carry the small {CabbageColour} one and the {WolfColour} one across together first, then the {GoatColour} "
     "one."},
    {"SporeMeshSyringeSolution", is("GreenHouseSpore", "Syringe", "Attached"),
     "Take the syringe, now filled with a glowing fluid, and inject it into the growth covering the right hand door of "
     "the botany lab."},
    {"SporeMeshSolutionSolution", is("GreenHouseSpore", "Solved", "Yes"),
     "The print-outs on the botany table show a zig-zag and a color wheel, which together give the order of the colors "
     "to enter into the growth. Give the ten spores, in order: {SporeColours}."},
    {"AcidCoffeeSolution", is("LabDoor", "Melted", "Yes"),
     "Fill the empty coffee pot from the genetics lab with the corrosive waste beside the dumpster behind the building, "
     "and pour it on the seal of the central lab's door."},
    {"MaldrethBookSolution", is("BuildingOfficeBookCase", "MaldrethAttached", "Yes"),
     "Take the book from the shelf in the deep lab's chemistry room, and place it on the bookcase in the reading room."},
    {"BookQuorinSolution", is("BuildingOfficeBookCase", "QuorinAttached", "Yes"),
     "Take the book from the chair behind the reading room desk, and place it on the nearby bookcase."},
    {"BookVarnothHint", is("BuildingOfficeBookCase", "VarnothAttached", "Yes"),
     "Take the book from the cabinet deep inside the botany lab, and place it on the bookcase in the reading room."},
    {"BookTessilyHint", is("BuildingOfficeBookCase", "TessilyAttached", "Yes"),
     "Take the book from the front compartment of the van, and place it on the bookcase in the reading room."},
    {"SolveBookcaseSolution", is("BuildingOfficeBookCase", "Solved", "Yes"),
     "One word is underlined in the mythology book in the back of the van: '{BookcaseWord}'. Order the books on the "
     "reading room shelf so that the initials of their authors spell it."},
    {"DNACanisterSolution", is("GeneticsRoomElectron", "DNAAttached", "Yes"),
     "Take the pressurized container of purple fluid from the large refrigerator in the deep lab, and put it into the "
     "slot on the microscope in the genetics lab."},
    {"ElectronCytosineHint", is("GeneticsRoomElectron", "Bottle_c_Attached", "Yes"),
     "Take the bottle of red fluid from the small refrigerator deep in the botany lab, and place it on the device beside "
     "the microscope in the genetics lab."},
    {"ElectronAdenineHint", is("GeneticsRoomElectron", "Bottle_a_Attached", "Yes"),
     "Take the bottle of green fluid from the large refrigerator in the deep lab, and place it on the device beside the "
     "microscope in the genetics lab."},
    {"ElectronMicroscopeHouseLeverSolution",
     allOf(is("GeneticsRoomElectron", "HoseAttached", "Yes"), is("GeneticsRoomElectron", "WheelTurned", "Yes"),
           is("GeneticsRoomElectron", "lever_g", "Yes"), is("GeneticsRoomElectron", "lever_a", "Yes"),
           is("GeneticsRoomElectron", "lever_c", "Yes"), is("GeneticsRoomElectron", "lever_t", "Yes")),
     EMLSolutionText},
    {"ElectronMicroscopeHints", is("GeneticsRoomMicroscope", "Solved", "yes"),
     "The long print-out on the floor of the central lab and the book in the deep lab show the three base sequences to "
     "match under the microscope: {MicroscopeSets}."},
    {"ContaimentCircuitSolution", is("ContainmentControl", "Solved", "Yes"),
     "The circuit diagram on the copy room computer gives the positions of the six control levers underground. Set them, "
     "top row left to right and then the bottom row: {SliderPattern}."},
    {"NailSampleSolution", is("GeneticsRoomBox", "Nails", "Attached"),
     "Take the tweezers and sample vial from the bathroom cabinet, collect the nail clippings from the paper on the "
     "reading room desk with them, and drop the clippings into the jelly of the machine in the genetics lab."},
    {"GooBoxSolution", is("GeneticsRoomBox", "GooAttached", "Yes"),
     "Pour some of the purple fluid from the test tube that the DNA sequence filled into the jelly of the same machine."},
    {"EyeGlassLensSolution", is("GeneticsRoomLensPuzzle", "GlassLensAttached", "Yes"),
     "Use the tiny screwdriver from the reading room desk on the broken glasses to free a lens, and insert the lens into "
     "the empty slot of the machine in the genetics lab."},
    {"SolveLensPuzzelSolution", is("GeneticsRoomLensPuzzle", "Solved", "Yes"),
     "The magazine in the bathroom advertises the Vessimar tissue machine, and the business card in the kitchenette "
     "gives its settings. Set the three lenses, top to bottom, to {LensReadouts}."},
    {"OpenContainmentHatchSolution", has("ContainmentHatch", "Hatch"),
     "Use the hand grown in the Vessimar tissue machine on the control pad of the hatch deep underground."},
    {"ContainmentSwitchSolution",
     anyOf(is("ContainmentCalibrator", "Solved", "Yes"), is("ContainmentConsole", "SpinnerOn", "Yes")),
     "Press the screen of the right hand console in the sealed chamber to start the machine in its center."},
    {"ContainmentCalibratorSolution", is("ContainmentCalibrator", "Solved", "Yes"),
     "The left console's screens stand two, four and two, like the molecule of the mineral described on the plaque by "
     "the statue outside. The papers in the deep lab and the periodic table poster in the lift give each element's "
     "symbol and color. Enter, row by row: {CalibratorScreens}."},
    {"JarWaterSolution",
     firstThenSearch(is("GreenHouseTable", "Jar", "PickedUp"), is("GreenHouseDeepShelf", "Water", "PickedUp"),
                     is("OfficeKitchenSink", "Water", "PickedUp"), is("Bathroom", "Water", "PickedUp")),
     JarWaterText},
    {"JarWaterBurnerSolution", is("DeepLabDesk", "JarAttached", "Yes"),
     "Place the filled beaker on the stand over the burner of the chemistry set deep in the third floor lab."},
    {"RedRockSolution", is("ExteriorCube", "RedRock", "PickedUp"),
     "Knock a piece off the cube statue outside the front entrance with the small hammer and chisel from the reading room "
     "desk."},
    {"AddRedRockToChemistrySolution", is("DeepLabDesk", "RockAttached", "Yes"),
     "Put the piece of red mineral from the statue into the beaker of the chemistry set."},
    {"AddIodineToChemistrySolution", is("DeepLabDesk", "IodineAttached", "Yes"),
     "Pour the iodine from the bathroom's medicine cabinet into the beaker of the chemistry set."},
    {"AddGooToChemistrySolution", is("DeepLabDesk", "DNAAttached", "Yes"),
     "Pour some of the purple fluid from the test tube into the glass bowl of the chemistry set."},
    {"SolveChemistrySetSolution", is("DeepLabDesk", "DNARockFried", "Yes"),
     "Light the burner. Once the product has condensed into the electrolysis bowl, tap the power supply to run a current "
     "through it."},
    {"LoadInjectorSolution", is("DeepLabDesk", "SamplePickedUp", "Yes"),
     "Take a sample of the purple gelatin with the multi-sample pipette from the shelf beside the deep lab's large "
     "refrigerator."},
    {"PlaceTemplateSolution", is("SpinWheel", "TemplateFull", "Yes"),
     "Combine the porcelain plate with the filled pipette and put it into the slot of the machine on the genetics lab's "
     "desk, or tap the pipette on a plate already in place."},
    {"SpinWheelSolveSolution", is("SpinWheel", "Solved", "Yes"),
     "The chalkboard in the reading room explains the wheel: every straight line of three compartments must add up to "
     "18, and no two arms may hold the same number. One arrangement, going round from the arm that faces the hood: "
     "{SpinWheelArms}, with {SpinWheelCentre} in the center."},
    {"PickUpClampsSolution", is("GeneticsRoomDesk", "Cup", "PickedUp"),
     "Take the metal tongs from the hidden room behind the bookcase, and lift the ice-cold cup out of the machine in the "
     "genetics lab with them."},
    {"IgniteCupSolution", is("RocketRoom", "Creature", "Alive"),
     "Hold the frozen cup of metal goo under the blast of the rocket engine with the long tongs."},
    {"CrateOpenSolution", is("ExteriorCarRear", "CaseUnlocked", "Yes"),
     "Pry open the wooden crate in the back of the van with the crowbar from the hidden room behind the bookcase."},
    {"RockChiselSolution", is("ExteriorCarRear", "ChiselUsed", "Yes"),
     "Chip rock away from the object encased in the crate's boulder with the chisel and hammer."},
    {"RockDrillSolution", is("ExteriorCarRear", "DrillUsed", "Yes"),
     "Remove more of the rock around the encased object with the electric drill."},
    {"PlaceStoneOneSolution", is("LabAsteriodPuzzle", "Piece02Attached", "Yes"),
     "Place the stone slab from the boulder into its matching depression on the asteroid in the central lab."},
    {"OpenSatSolution", is("RocketRoomSat", "CoverRemoved", "Yes"),
     "Remove the damaged housing of the satellite in the rocketry room with the blue screwdriver."},
    {"PickUpStoneBallSolution", is("RocketRoomSat", "OrbPickedUp", "Yes"),
     "Pry the stone sphere out of the satellite with the forceps from the table in the botany lab."},
    {"PlaceStoneOrbSolution", is("LabAsteriodPuzzle", "PieceBallAttached", "Yes"),
     "Set the stone sphere into the circular hole of the asteroid's depression."},
    {"PlaceStoneTwoSolution", is("LabAsteriodPuzzle", "Piece00Attached", "Yes"),
     "Place the stone slab from the table in the genetics room into its depression on the asteroid."},
    {"PlaceStoneThreeSolution", is("LabAsteriodPuzzle", "Piece04Attached", "Yes"),
     "Place the stone slab from the counter deep in the botany lab into its depression on the asteroid."},
    {"SolveAsteroidSolution", is("LabAsteriodPuzzle", "Solved", "Yes"),
     "Rotate the asteroid's discs and its center ball until all of the radial lines meet each other and the notches of "
     "the rim, as the picture behind the bathroom mirror shows."},
    {"PlaceBlueBallSolution", is("ContainmentQuantum", "BlueAttached", "Yes"),
     "Combine the blue orb from the remains of the asteroid with the anomaly in the sealed chamber. If the machine is "
     "turning, stop it from the right hand console first."},
    {"PlaceRedBallSolution", is("ContainmentQuantum", "RedAttached", "Yes"),
     "The red orb from the creature grown in the rocketry room goes into the anomaly in the same way."},
    {"PlaceGreenBallSolution", is("ContainmentQuantum", "GreenAttached", "Yes"),
     "The green orb from the bulb of the giant plant deep in the botany lab goes into the anomaly in the same way."},
    {"UlamSolution", is("ContainmentUlam", "Solved", "Yes"),
     "The computer in the rocketry room lists the prime numbers under 50. On the spiral grid of the chamber's console, "
     "light exactly the primes: {NumberGridPrimes}."},
    {"FinalSolution", never, "There are not any solutions."},
};
// Checks the table while compiling: wellFormed has to be constexpr, and a false result stops the
// build. It works from constants alone, as no saved room state exists at that time. The rows it
// looks over hold two kinds of answer: SlideSolution hands over a Branch array, every other row a
// text. The line has to follow the closing brace of kStages and stay in this file, as kStages has
// internal linkage. The second argument, true, is given here and not for the chain in
// ShapeLockHints.cpp, so one call should not be copied over the other.
static_assert(wellFormed(kStages, true));

} // namespace

// Gives other files their way to the table, since everything above has internal linkage;
// ShapeLockHints.cpp can therefore have a kStages of its own without a clash. The span is built
// from the array, so its length follows the rows: 51 now, with no count to update when one is
// added. It owns nothing and copies nothing; kStages has static storage, so the span stays valid
// for as long as the program runs. The elements are const, so a caller can read the stages but not
// change them, and names in braces, such as {NumberGridPrimes}, come out as written.
std::span<const Stage> secondSolutions() { return kStages; }

} // namespace vantrel::hints
