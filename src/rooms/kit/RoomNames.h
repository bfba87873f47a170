/*
 * Keeps the list of screens as one macro table and turns it into compile-time string constants.
 * The table takes the name of another macro and applies it to each row in turn, so a user defines
 * a three-argument row macro, expands the table with it and undefines it again. The header does
 * this once itself, for the constants in the `room` namespace; the table macro stays defined
 * afterwards, so including code can expand it with a row macro of its own. KIND reaches the row
 * macro as a bare token with no meaning here, so a macro that uses it must supply one.
 */
#pragma once
#include <string_view>

// Every screen the room switcher can show, in the switcher's order: its class name (also the name it
// is saved and resumed under), whether it is a room (resumable) or a cinematic (never resumed), and
// whether leaving it behind a black-out lifts the black again in its exit.
//
//     #define ROW(NAME, KIND, LIFTS_BLACK) ...
//     VANTREL_ROOM_NAMES(ROW)
#define VANTREL_ROOM_NAMES(X) \
    X(IntroSequence, CINEMATIC, false) \
    X(IntroSequencePartTwo, CINEMATIC, false) \
    X(Bathroom, ROOM, true) \
    X(BathroomDuct, ROOM, true) \
    X(BathroomDuctExit, ROOM, false) \
    X(BathroomDuctFan, ROOM, false) \
    X(BathroomWall, ROOM, false) \
    X(BathroomCabinet, ROOM, false) \
    X(BuildingOffice, ROOM, true) \
    X(BuildingOfficeCopier, ROOM, false) \
    X(BuildingOfficeBack, ROOM, true) \
    X(BuildingOfficeComputer, ROOM, false) \
    X(BuildingOfficeDesk, ROOM, false) \
    X(BuildingOfficePushBox, ROOM, false) \
    X(BuildingOfficeShapePuzzle, ROOM, false) \
    X(BuildingOfficeBookCase, ROOM, false) \
    X(BuildingOfficeTable, ROOM, false) \
    X(BuildingOfficeChalkboard, ROOM, false) \
    X(BuildingOfficePainting, ROOM, false) \
    X(BuildingOfficeLock, ROOM, false) \
    X(BuildingOfficeTablePaper, ROOM, false) \
    X(Containment, ROOM, false) \
    X(ContainmentHatch, ROOM, true) \
    X(ContainmentControl, ROOM, false) \
    X(ContainmentInterior, ROOM, true) \
    X(ContainmentCalibrator, ROOM, false) \
    X(ContainmentConsole, ROOM, false) \
    X(ContainmentQuantum, ROOM, false) \
    X(ContainmentUlam, ROOM, false) \
    X(DeepLab, ROOM, true) \
    X(DeepLabDesk, ROOM, false) \
    X(DeepLabFridge, ROOM, false) \
    X(DirLock, ROOM, false) \
    X(ElectricBox, ROOM, false) \
    X(ElectricBoxSmall, ROOM, false) \
    X(Elevator, ROOM, false) \
    X(ElevatorPanel, ROOM, false) \
    X(ElevatorFuse, ROOM, false) \
    X(Exterior, ROOM, false) \
    X(ExteriorRear, ROOM, false) \
    X(ExteriorRearDumpster, ROOM, false) \
    X(ExteriorGrate, ROOM, false) \
    X(ExteriorCarFront, ROOM, false) \
    X(ExteriorCarRear, ROOM, false) \
    X(ExteriorCube, ROOM, false) \
    X(ExteriorCubeInfo, ROOM, false) \
    X(ExteriorFireEscape, ROOM, false) \
    X(ExteriorFireEscapeUpper, ROOM, false) \
    X(GreenHouse, ROOM, true) \
    X(GreenHouseTable, ROOM, true) \
    X(GreenHouseMicroscope, ROOM, true) \
    X(GreenHouseSpore, ROOM, false) \
    X(GreenHouseVenus, ROOM, false) \
    X(GreenHouseDeep, ROOM, true) \
    X(GreenHouseDeepBulb, ROOM, false) \
    X(GreenHouseDeepShelf, ROOM, false) \
    X(GeneticsRoom, ROOM, true) \
    X(GeneticsRoomElectron, ROOM, true) \
    X(GeneticsRoomMicroscope, ROOM, true) \
    X(GeneticsRoomDesk, ROOM, false) \
    X(GeneticsRoomBox, ROOM, false) \
    X(GeneticsRoomLensPuzzle, ROOM, false) \
    X(Lab, ROOM, true) \
    X(LabAsteriod, ROOM, false) \
    X(LabAsteriodPuzzle, ROOM, false) \
    X(LabDesk, ROOM, false) \
    X(LabHexPuzzle, ROOM, false) \
    X(LabDoor, ROOM, true) \
    X(Lift, ROOM, true) \
    X(LiftElevator, ROOM, false) \
    X(LiftWall, ROOM, false) \
    X(Lobby, ROOM, true) \
    X(LobbyCounter, ROOM, false) \
    X(LobbyDesk, ROOM, false) \
    X(LobbyComputer, ROOM, false) \
    X(Office, ROOM, true) \
    X(OfficeDesk, ROOM, false) \
    X(OfficeKitchen, ROOM, true) \
    X(OfficeKitchenSink, ROOM, false) \
    X(OfficeCircuit, ROOM, false) \
    X(OfficeProgrammer, ROOM, false) \
    X(OfficeDraftsman, ROOM, false) \
    X(OfficeVerez, ROOM, false) \
    X(OfficeSplatComputer, ROOM, false) \
    X(OfficeBugWire, ROOM, false) \
    X(OfficeComputer, ROOM, false) \
    X(OuttroWormhole, CINEMATIC, false) \
    X(OuttroJupiter, CINEMATIC, false) \
    X(OuttroCredits, CINEMATIC, false) \
    X(SecondFloorHall, ROOM, false) \
    X(SecondFloorCart, ROOM, false) \
    X(SecondFloorPainting, ROOM, false) \
    X(ServerRoom, ROOM, true) \
    X(ServerRoomPal, ROOM, false) \
    X(ServerRoomComputer, ROOM, false) \
    X(ServerRoomTable, ROOM, false) \
    X(SpinWheel, ROOM, false) \
    X(RoboticsRoom, ROOM, true) \
    X(RoboticsDesk, ROOM, false) \
    X(RoboticsBody, ROOM, false) \
    X(RoboticsRoomKoma, ROOM, false) \
    X(RoboticsRoomKomaPuzzle, ROOM, false) \
    X(RocketRoom, ROOM, true) \
    X(RocketRoomComputerDesk, ROOM, false) \
    X(RocketRoomDesk, ROOM, false) \
    X(RocketRoomComputer, ROOM, false) \
    X(RocketRoomSatStation, ROOM, false) \
    X(RocketRoomSat, ROOM, false) \
    X(RocketRoomBoard, ROOM, false) \
    X(RocketRoomCreature, ROOM, false) \
    X(ThirdFloorHall, ROOM, true)

namespace vantrel::room {

// The names as constants, so that a walk or a record read names a screen that exists:
// `walk(room::Lobby, Walk::Cross)`, `recordOf(room::ExteriorGrate)`.
#define VANTREL_ROOM_NAME_CONSTANT(NAME, KIND, LIFTS_BLACK) inline constexpr std::string_view NAME = #NAME;
// Each row becomes one definition: `X(Lobby, ROOM, true)` gives `inline constexpr std::string_view
// Lobby = "Lobby";`, with the other two columns dropped. `#NAME` takes the row's spelling, so
// renaming a row changes the constant and its text together, and records saved under the old text
// no longer match. A duplicate row stops the build as a redefinition. `inline` lets many source
// files include the header and share one constant, and the views point at literals that last for
// the whole program. The row macro brings its own semicolon, so none follows here. In the table,
// each row but the last needs its trailing backslash, and a `//` comment on a row would swallow
// the rows after it.
VANTREL_ROOM_NAMES(VANTREL_ROOM_NAME_CONSTANT)
#undef VANTREL_ROOM_NAME_CONSTANT

} // namespace vantrel::room
