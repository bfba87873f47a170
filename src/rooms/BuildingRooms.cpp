/*
 * Builds, on the first call, the table that pairs each room's name with a factory for that room,
 * and gives every later call the same read-only table. Control runs once through a lambda that
 * fills a local registry, entry by entry, and hands it over as the finished static. Nearly all
 * entries use a factory made from a room class; a few close-ups use one made from a picture
 * description that their parent class holds. No assets or services are passed here, so filling the
 * table loads no room.
 */
#include "rooms/kit/RoomRegistry.h"

#include "rooms/cinematics/IntroSequence.h"
#include "rooms/cinematics/IntroSequencePartTwo.h"
#include "rooms/cinematics/OuttroCredits.h"
#include "rooms/cinematics/OuttroJupiter.h"
#include "rooms/cinematics/OuttroWormhole.h"
#include "rooms/containment/Containment.h"
#include "rooms/containment/ContainmentControl.h"
#include "rooms/containment/ContainmentCalibrator.h"
#include "rooms/containment/ContainmentConsole.h"
#include "rooms/containment/ContainmentHatch.h"
#include "rooms/containment/ContainmentInterior.h"
#include "rooms/containment/ContainmentQuantum.h"
#include "rooms/containment/ContainmentUlam.h"
#include "rooms/deeplab/DeepLab.h"
#include "rooms/deeplab/DeepLabDesk.h"
#include "rooms/deeplab/DeepLabFridge.h"
#include "rooms/elevator/Elevator.h"
#include "rooms/elevator/ElevatorFuse.h"
#include "rooms/elevator/ElevatorPanel.h"
#include "rooms/elevator/ThirdFloorHall.h"
#include "rooms/exterior/Exterior.h"
#include "rooms/exterior/ExteriorCarFront.h"
#include "rooms/exterior/ExteriorCarRear.h"
#include "rooms/exterior/ExteriorCube.h"
#include "rooms/exterior/ExteriorCubeInfo.h"
#include "rooms/exterior/ExteriorFireEscape.h"
#include "rooms/exterior/ExteriorFireEscapeUpper.h"
#include "rooms/exterior/ExteriorGrate.h"
#include "rooms/exterior/ExteriorRear.h"
#include "rooms/exterior/ExteriorRearDumpster.h"
#include "rooms/genetics/GeneticsRoom.h"
#include "rooms/genetics/GeneticsRoomBox.h"
#include "rooms/genetics/GeneticsRoomDesk.h"
#include "rooms/genetics/GeneticsRoomElectron.h"
#include "rooms/genetics/GeneticsRoomMicroscope.h"
#include "rooms/genetics/GeneticsRoomLensPuzzle.h"
#include "rooms/genetics/SpinWheel.h"
#include "rooms/greenhouse/GreenHouse.h"
#include "rooms/greenhouse/GreenHouseDeep.h"
#include "rooms/greenhouse/GreenHouseDeepBulb.h"
#include "rooms/greenhouse/GreenHouseDeepShelf.h"
#include "rooms/greenhouse/GreenHouseMicroscope.h"
#include "rooms/greenhouse/GreenHouseSpore.h"
#include "rooms/greenhouse/GreenHouseTable.h"
#include "rooms/greenhouse/GreenHouseVenus.h"
#include "rooms/kit/RoomNames.h"
#include "rooms/lab/Lab.h"
#include "rooms/lab/LabAsteriod.h"
#include "rooms/lab/LabAsteriodPuzzle.h"
#include "rooms/lab/LabDesk.h"
#include "rooms/lab/LabDoor.h"
#include "rooms/lab/LabHexPuzzle.h"
#include "rooms/kitchenbath/Bathroom.h"
#include "rooms/kitchenbath/BathroomCabinet.h"
#include "rooms/kitchenbath/BathroomDuct.h"
#include "rooms/kitchenbath/BathroomDuctExit.h"
#include "rooms/kitchenbath/BathroomDuctFan.h"
#include "rooms/kitchenbath/OfficeKitchen.h"
#include "rooms/kitchenbath/OfficeKitchenSink.h"
#include "rooms/kit/SinglePictureCloseUp.h"
#include "rooms/lobby/Lobby.h"
#include "rooms/lobby/LobbyComputer.h"
#include "rooms/lobby/LobbyCounter.h"
#include "rooms/lobby/LobbyDesk.h"
#include "rooms/office/BuildingOffice.h"
#include "rooms/office/BuildingOfficeComputer.h"
#include "rooms/office/BuildingOfficeCopier.h"
#include "rooms/office/BuildingOfficeDesk.h"
#include "rooms/office/BuildingOfficePushBox.h"
#include "rooms/office/BuildingOfficeShapePuzzle.h"
#include "rooms/officeback/BuildingOfficeBack.h"
#include "rooms/officeback/BuildingOfficeBookCase.h"
#include "rooms/officeback/BuildingOfficeLock.h"
#include "rooms/officeback/BuildingOfficePainting.h"
#include "rooms/officeback/BuildingOfficeTable.h"
#include "rooms/officeback/BuildingOfficeTablePaper.h"
#include "rooms/officeback/Lift.h"
#include "rooms/officeback/LiftElevator.h"
#include "rooms/offices/Office.h"
#include "rooms/offices/OfficeComputer.h"
#include "rooms/offices/OfficeDesk.h"
#include "rooms/offices/OfficeDraftsman.h"
#include "rooms/offices/OfficeVerez.h"
#include "rooms/powerboxes/ElectricBox.h"
#include "rooms/powerboxes/ElectricBoxSmall.h"
#include "rooms/robotics/RoboticsBody.h"
#include "rooms/robotics/RoboticsDesk.h"
#include "rooms/robotics/RoboticsRoom.h"
#include "rooms/robotics/RoboticsRoomKoma.h"
#include "rooms/robotics/RoboticsRoomKomaPuzzle.h"
#include "rooms/rocketroom/RocketRoom.h"
#include "rooms/rocketroom/RocketRoomBoard.h"
#include "rooms/rocketroom/RocketRoomComputer.h"
#include "rooms/rocketroom/RocketRoomComputerDesk.h"
#include "rooms/rocketroom/RocketRoomCreature.h"
#include "rooms/rocketroom/RocketRoomDesk.h"
#include "rooms/rocketroom/RocketRoomSat.h"
#include "rooms/rocketroom/RocketRoomSatStation.h"
#include "rooms/secondfloor/DirLock.h"
#include "rooms/secondfloor/SecondFloorCart.h"
#include "rooms/secondfloor/SecondFloorHall.h"
#include "rooms/secondfloor/SecondFloorPainting.h"
#include "rooms/serverroom/ServerRoom.h"
#include "rooms/serverroom/ServerRoomComputer.h"
#include "rooms/serverroom/ServerRoomPal.h"
#include "rooms/serverroom/ServerRoomTable.h"
#include "rooms/spiderrobot/OfficeBugWire.h"
#include "rooms/spiderrobot/OfficeCircuit.h"
#include "rooms/spiderrobot/OfficeProgrammer.h"
#include "rooms/spiderrobot/OfficeSplatComputer.h"

namespace vantrel {

// The rooms of the building, area by area, as they are built.
const RoomRegistry& RoomRegistry::building() {
    // The static is initialised on the first call only, and the language makes other threads that
    // arrive meanwhile wait until it is done. Filling it inside a lambda lets the object itself be
    // const: add() is called on the local registry, and once the static exists nobody can add a
    // room through it. Because the work waits for a call, it is not tied to the order in which the
    // source files' globals are initialised, as long as nobody calls this while those are still
    // being set up.
    static const RoomRegistry registry = [] {
        // Nothing called from here down to the return may itself call building(): entering a
        // static's initialisation again from inside it is undefined behaviour. This local table is
        // also not yet the one callers see, so no reference to it should be kept.
        RoomRegistry rooms;
        // The cinematics: the openings and the ending.
        rooms.add(room::IntroSequence, RoomRegistry::factory<IntroSequence>());
        // The two arguments are written out separately in each entry, and nothing in the line ties
        // them together: a key paired with another room's class still compiles and opens the wrong
        // room. The key also has to agree with the room's own RoomSpec; IntroSequence, for
        // example, names room::IntroSequence again in its kSpec. This second opening is an entry
        // of its own because neither opening leads to the other: both finish through the
        // switcher's endOpening().
        rooms.add(room::IntroSequencePartTwo, RoomRegistry::factory<IntroSequencePartTwo>());
        // factory<T>() names the class as a template argument, so its header must be included
        // above. A new room with a class therefore needs three things in this file's scope: the
        // header, a key in room:: and a line here.
        rooms.add(room::OuttroWormhole, RoomRegistry::factory<OuttroWormhole>());
        rooms.add(room::OuttroJupiter, RoomRegistry::factory<OuttroJupiter>());
        rooms.add(room::OuttroCredits, RoomRegistry::factory<OuttroCredits>());
        // The exterior.
        rooms.add(room::Exterior, RoomRegistry::factory<Exterior>());
        // The table is flat. An entry says nothing about which room a close-up belongs to or how
        // the player gets there, so ExteriorRear and its dumpster stand beside each other as
        // equals, and the links between them have to come from elsewhere.
        rooms.add(room::ExteriorRear, RoomRegistry::factory<ExteriorRear>());
        rooms.add(room::ExteriorRearDumpster, RoomRegistry::factory<ExteriorRearDumpster>());
        rooms.add(room::ExteriorGrate, RoomRegistry::factory<ExteriorGrate>());
        rooms.add(room::ExteriorCarFront, RoomRegistry::factory<ExteriorCarFront>());
        rooms.add(room::ExteriorCarRear, RoomRegistry::factory<ExteriorCarRear>());
        rooms.add(room::ExteriorCube, RoomRegistry::factory<ExteriorCube>());
        rooms.add(room::ExteriorCubeInfo, RoomRegistry::factory<ExteriorCubeInfo>());
        rooms.add(room::ExteriorFireEscape, RoomRegistry::factory<ExteriorFireEscape>());
        rooms.add(room::ExteriorFireEscapeUpper, RoomRegistry::factory<ExteriorFireEscapeUpper>());
        // The lobby.
        rooms.add(room::Lobby, RoomRegistry::factory<Lobby>());
        // Close-ups are registered exactly like full rooms: add() gets a key and a factory and no
        // mark that tells the two kinds apart.
        rooms.add(room::LobbyCounter, RoomRegistry::factory<LobbyCounter>());
        rooms.add(room::LobbyDesk, RoomRegistry::factory<LobbyDesk>());
        rooms.add(room::LobbyComputer, RoomRegistry::factory<LobbyComputer>());
        // The building office, front.
        rooms.add(room::BuildingOffice, RoomRegistry::factory<BuildingOffice>());
        // This desk and the computer below have near namesakes further down, OfficeDesk and
        // OfficeComputer, which are other classes under other keys. Check for the "Building"
        // prefix when copying a line, since either class would compile in either place.
        rooms.add(room::BuildingOfficeDesk, RoomRegistry::factory<BuildingOfficeDesk>());
        rooms.add(room::BuildingOfficeComputer, RoomRegistry::factory<BuildingOfficeComputer>());
        rooms.add(room::BuildingOfficeCopier, RoomRegistry::factory<BuildingOfficeCopier>());
        rooms.add(room::BuildingOfficePushBox, RoomRegistry::factory<BuildingOfficePushBox>());
        rooms.add(room::BuildingOfficeShapePuzzle, RoomRegistry::factory<BuildingOfficeShapePuzzle>());
        // The back of the building office, and the lift.
        rooms.add(room::BuildingOfficeBack, RoomRegistry::factory<BuildingOfficeBack>());
        rooms.add(room::BuildingOfficeBookCase, RoomRegistry::factory<BuildingOfficeBookCase>());
        rooms.add(room::BuildingOfficeTable, RoomRegistry::factory<BuildingOfficeTable>());
        rooms.add(room::BuildingOfficeTablePaper, RoomRegistry::factory<BuildingOfficeTablePaper>());
        rooms.add(room::BuildingOfficePainting, RoomRegistry::factory<BuildingOfficePainting>());
        rooms.add(room::BuildingOfficeLock, RoomRegistry::factory<BuildingOfficeLock>());
        // This close-up has no class of its own. Its factory is made from a value that
        // BuildingOfficeBack holds and that is named through the class, so no BuildingOfficeBack
        // object has to exist yet. To add another room of this kind, supply such a value and a
        // key; no new header is needed if the parent's is already included.
        rooms.add(room::BuildingOfficeChalkboard, SinglePictureCloseUp::factory(BuildingOfficeBack::Chalkboard));
        rooms.add(room::Lift, RoomRegistry::factory<Lift>());
        // The key joins the parent's name and the picture's name: Lift::Wall is registered as
        // room::LiftWall. Bathroom::Wall further down becomes room::BathroomWall in the same way,
        // so the two values called Wall stay apart by their class and by their key.
        rooms.add(room::LiftWall, SinglePictureCloseUp::factory(Lift::Wall));
        rooms.add(room::LiftElevator, RoomRegistry::factory<LiftElevator>());
        // The containment cave at the bottom of the lift.
        rooms.add(room::Containment, RoomRegistry::factory<Containment>());
        // Containment and ContainmentInterior below are separate rooms with separate factories,
        // each followed by its own close-ups. The shared prefix alone does not tell which of the
        // two a Containment class goes with; the grouping here does.
        rooms.add(room::ContainmentControl, RoomRegistry::factory<ContainmentControl>());
        rooms.add(room::ContainmentHatch, RoomRegistry::factory<ContainmentHatch>());
        // The chamber inside the dome and its close-ups.
        rooms.add(room::ContainmentInterior, RoomRegistry::factory<ContainmentInterior>());
        rooms.add(room::ContainmentConsole, RoomRegistry::factory<ContainmentConsole>());
        rooms.add(room::ContainmentCalibrator, RoomRegistry::factory<ContainmentCalibrator>());
        rooms.add(room::ContainmentQuantum, RoomRegistry::factory<ContainmentQuantum>());
        rooms.add(room::ContainmentUlam, RoomRegistry::factory<ContainmentUlam>());
        // The deep lab behind the lab's storage door.
        rooms.add(room::DeepLab, RoomRegistry::factory<DeepLab>());
        rooms.add(room::DeepLabFridge, RoomRegistry::factory<DeepLabFridge>());
        rooms.add(room::DeepLabDesk, RoomRegistry::factory<DeepLabDesk>());
        // The third-floor lab and its close-ups.
        rooms.add(room::Lab, RoomRegistry::factory<Lab>());
        rooms.add(room::LabDesk, RoomRegistry::factory<LabDesk>());
        rooms.add(room::LabHexPuzzle, RoomRegistry::factory<LabHexPuzzle>());
        rooms.add(room::LabDoor, RoomRegistry::factory<LabDoor>());
        rooms.add(room::LabAsteriod, RoomRegistry::factory<LabAsteriod>());
        rooms.add(room::LabAsteriodPuzzle, RoomRegistry::factory<LabAsteriodPuzzle>());
        // The kitchen, the bathroom and the air duct behind the offices.
        rooms.add(room::OfficeKitchen, RoomRegistry::factory<OfficeKitchen>());
        rooms.add(room::OfficeKitchenSink, RoomRegistry::factory<OfficeKitchenSink>());
        rooms.add(room::Bathroom, RoomRegistry::factory<Bathroom>());
        rooms.add(room::BathroomCabinet, RoomRegistry::factory<BathroomCabinet>());
        // Another close-up made from a picture value, here the one held by Bathroom. It is passed
        // as an argument, where the neighbouring lines pass a class as a template argument, so
        // changing this room into one with its own class means changing the form of the call too.
        rooms.add(room::BathroomWall, SinglePictureCloseUp::factory(Bathroom::Wall));
        rooms.add(room::BathroomDuct, RoomRegistry::factory<BathroomDuct>());
        rooms.add(room::BathroomDuctFan, RoomRegistry::factory<BathroomDuctFan>());
        rooms.add(room::BathroomDuctExit, RoomRegistry::factory<BathroomDuctExit>());
        // The greenhouse on the third floor and the lower greenhouse below it.
        rooms.add(room::GreenHouse, RoomRegistry::factory<GreenHouse>());
        rooms.add(room::GreenHouseTable, RoomRegistry::factory<GreenHouseTable>());
        // A second microscope, GeneticsRoomMicroscope, is registered at the end of the list under
        // its own key; the two share neither class nor header folder.
        rooms.add(room::GreenHouseMicroscope, RoomRegistry::factory<GreenHouseMicroscope>());
        rooms.add(room::GreenHouseSpore, RoomRegistry::factory<GreenHouseSpore>());
        rooms.add(room::GreenHouseVenus, RoomRegistry::factory<GreenHouseVenus>());
        rooms.add(room::GreenHouseDeep, RoomRegistry::factory<GreenHouseDeep>());
        rooms.add(room::GreenHouseDeepBulb, RoomRegistry::factory<GreenHouseDeepBulb>());
        rooms.add(room::GreenHouseDeepShelf, RoomRegistry::factory<GreenHouseDeepShelf>());
        // The rocket room: the engine and the creature, the computer desk, the desk, the satellite.
        rooms.add(room::RocketRoom, RoomRegistry::factory<RocketRoom>());
        rooms.add(room::RocketRoomCreature, RoomRegistry::factory<RocketRoomCreature>());
        rooms.add(room::RocketRoomComputerDesk, RoomRegistry::factory<RocketRoomComputerDesk>());
        rooms.add(room::RocketRoomComputer, RoomRegistry::factory<RocketRoomComputer>());
        rooms.add(room::RocketRoomDesk, RoomRegistry::factory<RocketRoomDesk>());
        // RocketRoomSatStation and RocketRoomSat are two rooms, as are RocketRoomComputerDesk and
        // RocketRoomComputer above, and in both pairs one name is the beginning of the other.
        // Search for the whole name when editing, or a change meant for one will also hit its
        // partner.
        rooms.add(room::RocketRoomSatStation, RoomRegistry::factory<RocketRoomSatStation>());
        rooms.add(room::RocketRoomSat, RoomRegistry::factory<RocketRoomSat>());
        rooms.add(room::RocketRoomBoard, RoomRegistry::factory<RocketRoomBoard>());
        // The server room's two power boxes.
        rooms.add(room::ElectricBox, RoomRegistry::factory<ElectricBox>());
        // Both power boxes are added well before ServerRoom itself. That works because an entry
        // refers to no other entry: add() is given only this room's key and factory, so a close-up
        // may come ahead of the room it belongs to.
        rooms.add(room::ElectricBoxSmall, RoomRegistry::factory<ElectricBoxSmall>());
        // The second floor.
        rooms.add(room::SecondFloorHall, RoomRegistry::factory<SecondFloorHall>());
        rooms.add(room::SecondFloorCart, RoomRegistry::factory<SecondFloorCart>());
        rooms.add(room::SecondFloorPainting, RoomRegistry::factory<SecondFloorPainting>());
        // The key carries no area prefix, although the header lies in rooms/secondfloor. A search
        // for "SecondFloor" does not find this room.
        rooms.add(room::DirLock, RoomRegistry::factory<DirLock>());
        // The robotics lab.
        rooms.add(room::RoboticsRoom, RoomRegistry::factory<RoboticsRoom>());
        rooms.add(room::RoboticsRoomKoma, RoomRegistry::factory<RoboticsRoomKoma>());
        rooms.add(room::RoboticsRoomKomaPuzzle, RoomRegistry::factory<RoboticsRoomKomaPuzzle>());
        rooms.add(room::RoboticsDesk, RoomRegistry::factory<RoboticsDesk>());
        rooms.add(room::RoboticsBody, RoomRegistry::factory<RoboticsBody>());
        // The elevator, its fuse box and the third floor.
        rooms.add(room::Elevator, RoomRegistry::factory<Elevator>());
        rooms.add(room::ElevatorPanel, RoomRegistry::factory<ElevatorPanel>());
        rooms.add(room::ElevatorFuse, RoomRegistry::factory<ElevatorFuse>());
        // This hall's header is in rooms/elevator, which is why it is grouped here and not with
        // the lab or the greenhouse on the same floor.
        rooms.add(room::ThirdFloorHall, RoomRegistry::factory<ThirdFloorHall>());
        // The offices past the chained doors.
        rooms.add(room::Office, RoomRegistry::factory<Office>());
        // Unlike BuildingOfficeDesk, this class comes from rooms/offices. The Office prefix is
        // also used by the kitchen's rooms above and by the spider robot's below, which live in
        // other folders again.
        rooms.add(room::OfficeDesk, RoomRegistry::factory<OfficeDesk>());
        rooms.add(room::OfficeDraftsman, RoomRegistry::factory<OfficeDraftsman>());
        rooms.add(room::OfficeComputer, RoomRegistry::factory<OfficeComputer>());
        rooms.add(room::OfficeVerez, RoomRegistry::factory<OfficeVerez>());
        // The spider robot's chain in the offices.
        rooms.add(room::OfficeProgrammer, RoomRegistry::factory<OfficeProgrammer>());
        rooms.add(room::OfficeSplatComputer, RoomRegistry::factory<OfficeSplatComputer>());
        rooms.add(room::OfficeCircuit, RoomRegistry::factory<OfficeCircuit>());
        rooms.add(room::OfficeBugWire, RoomRegistry::factory<OfficeBugWire>());
        // The genetics wing.
        rooms.add(room::GeneticsRoom, RoomRegistry::factory<GeneticsRoom>());
        rooms.add(room::GeneticsRoomDesk, RoomRegistry::factory<GeneticsRoomDesk>());
        rooms.add(room::GeneticsRoomBox, RoomRegistry::factory<GeneticsRoomBox>());
        rooms.add(room::GeneticsRoomLensPuzzle, RoomRegistry::factory<GeneticsRoomLensPuzzle>());
        // A genetics room by its header folder, though its name lacks the wing's prefix.
        rooms.add(room::SpinWheel, RoomRegistry::factory<SpinWheel>());
        // The server room under the offices.
        rooms.add(room::ServerRoom, RoomRegistry::factory<ServerRoom>());
        rooms.add(room::ServerRoomTable, RoomRegistry::factory<ServerRoomTable>());
        rooms.add(room::ServerRoomComputer, RoomRegistry::factory<ServerRoomComputer>());
        rooms.add(room::ServerRoomPal, RoomRegistry::factory<ServerRoomPal>());
        // These last two rooms come from rooms/genetics, not rooms/serverroom. The genetics wing
        // is thus registered in two places, and a change that touches all of it has to cover both
        // this pair and the block above.
        rooms.add(room::GeneticsRoomElectron, RoomRegistry::factory<GeneticsRoomElectron>());
        rooms.add(room::GeneticsRoomMicroscope, RoomRegistry::factory<GeneticsRoomMicroscope>());
        // The table is returned by value and becomes the static without a second filling. Should
        // an add() or a factory throw before this point, the static counts as not initialised, and
        // the next call starts again from an empty table.
        return rooms;
    }();
    // Callers get a reference to the one table, which lives until the program's static objects are
    // destroyed at exit, so they may hold on to it without copying.
    return registry;
}

} // namespace vantrel
