/*
 * Shows the ground-floor hall from three records: the console's for what is unlocked, its own for
 * the management door and an arrival by car, and the second-floor hall's for the doors up the
 * stairwell. build() copies the first two into flags, which then decide between the elevator's tap
 * rows and the branches of OfficeDoorHandler. The elevator's movement is left to the ElevatorDoors
 * member, which build() prepares, a touch drives and onLeave() ends. enter() changes the sound
 * from the street's to the building's.
 */
#include "rooms/lobby/Lobby.h"

#include <string_view>

#include "engine/display/Image.h"
#include "services/Services.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"lobby_01", "Lobby/lobby_bg.jpg"},
    {"lobby_02", "Lobby/Lobby_Sprite_01.png"},
    {"lobby_03", "Lobby/Lobby_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::Lobby, kFiles};

constexpr Point kElevator[] = {{482, 200}, {622, 196}, {624, 369}, {478, 359}};
constexpr Point kLeft[] = {{15, 158}, {113, 181}, {108, 396}, {6, 422}};
constexpr Point kName[] = {{126, 209}, {255, 231}, {257, 273}, {124, 268}};
constexpr Point kLogo[] = {{318, 215}, {351, 187}, {398, 215}, {395, 251}, {368, 272}, {318, 266}};
constexpr Point kFloor[] = {{78, 408},  {140, 392}, {341, 396}, {426, 382}, {465, 356},
                            {638, 365}, {651, 410}, {601, 505}, {72, 506}};
constexpr Point kWindow[] = {{52, 0}, {241, 0}, {242, 149}, {51, 71}};
constexpr Point kCounter[] = {{145, 285}, {261, 255}, {420, 258}, {441, 295},
                              {440, 323}, {365, 351}, {233, 390}, {142, 385}};
constexpr Point kStairs[] = {{256, 19},  {281, 0},   {690, 0},   {703, 64},  {754, 118}, {796, 247},
                             {794, 352}, {651, 376}, {621, 133}, {620, 133}, {250, 151}};

constexpr std::string_view kNameLine = "\"Vantrel,\"... sounds friendly-ish.";
constexpr std::string_view kWindowLine = "Offices are on the next floor.";
constexpr LookLines kLockedDoorLines = {"The door is locked.", "The handle won't budge; it is held forcefully in place.",
                                        "The symbol is rendered in deep red."};
constexpr LookLines kLockedElevatorLines = {"The elevator doors won't open...",
                                            "Nothing happens when I press the call button.",
                                            "The elevator appears to be locked or offline."};
constexpr LookLines kLogoLines = {"An image of the company logo is emblazoned on the cube.",
                                  "The logo resembles the sculpture outside.", "The symbol is rendered in deep red."};
constexpr LookLines kFloorLines = {"The floor is made from a large tiles of dark slate stone.",
                                   "The floor is a clean, as though recently mopped.",
                                   "My footsteps echo softly on cold stone floor."};

constexpr ElevatorDoorsSpec kElevatorDoors{"elevator_frame_0", 508, 228, 1};

// The upstairs doors seen up the stairwell, by the second-floor hall's record: the picture (none
// when both doors stand open) and whether the left door's knob shows.
struct UpstairsDoors {
    std::string_view picture;
    bool knob;
};
// Used until the chains are picked up, whatever the two doors' entries say.
constexpr UpstairsDoors kChained{"secondFloorHall_doorBothChains", false};
// With the left door open and the right one closed the entry is [1][0]: the left-open picture with
// the knob. The last entry has no picture but keeps the knob, which shows whenever the left door
// is open.
constexpr UpstairsDoors kUnchained[2][2] = {
    // [left door open][right door open]
    {{"secondFloorHall_doorBothClosed", false}, {"secondFloorHall_doorRightOpen", false}},
    {{"secondFloorHall_doorLeftOpen", true}, {{}, true}},
};

} // namespace

// The second elevator row has no condition and serves once elevatorLocked is false, so it must
// stay below the first. Order also settles overlaps: (250, 265) lies on both the name and the
// counter, and the name, listed earlier, answers.
const Lobby::Tap Lobby::kTaps[] = {
    back(&Lobby::onBack),
    spot("LobbyElevator", kElevator, &Lobby::elevatorLocked, &Lobby::LockedElevatorHandler),
    spot("LobbyElevator", {}, &Lobby::LobbyElevatorHandler),
    spot("LobbyLeft", kLeft, &Lobby::OfficeDoorHandler),
    says("name", kName, kNameLine),
    look("logo", kLogo, kLogoLines),
    look("floor", kFloor, kFloorLines),
    says("window", kWindow, kWindowLine),
    spot("LobbyCounter", kCounter, &Lobby::toCounter),
    spot("Stairs", kStairs, &Lobby::toStairs),
};

Lobby::Lobby(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services), elevator(*this, kElevatorDoors) {}

void Lobby::build() {
    background();
    // Both clips are added before arrive() is called below or a touch can reach the doors.
    elevator.addOpeningClip();
    elevator.addClosingClip();
    office_door = picture("office_door", 7, 164);
    // The chained picture is a starting texture; showUpstairsDoors picks the real one at the end
    // of build().
    secondFloor_door = picture(std::string(kChained.picture), 264, 24);
    secondFloor_door_knub = picture("secondFloorHall_leftDoorKnub", 210, 27);

    const RoomRecord console = recordOf(room::LobbyComputer);
    ManagementDoorUnlocked = console.is("mgnt", "Yes");
    ElevatorUnlocked = console.is("elevator", "Yes");

    const RoomRecord hall = record();
    ManagementDoorOpen = hall.is("OfficeDoor", "open");
    office_door->setAlpha(ManagementDoorOpen ? 0 : 1);
    // Brought down by the car: the doors stand open and close shortly.
    if (hall.is("ComingFromElevator", "Yes")) {
        // Used up at once, so that a later entry by the stairs or the street does not find the
        // doors standing open again.
        write("ComingFromElevator", "No");
        elevator.arrive();
    }

    showUpstairsDoors();
}

void Lobby::enter() {
    // The hall's music, once per game, on the first visit that finds no track current.
    firstVisitMusic([](Music& music) { music.LoadSoulSearch(true, 3); });
    ambient().LoadBuildingHum(true, 999);
    // Brings the two outdoor loops down to volume 0 and stops them, now that the building's hum
    // has been started.
    for (const char* outside : {"BasementBongs", "CityHum"})
        ambient().soundManager->tweenVolumeComplex(outside, 0, 0.5, "stop");
}

void Lobby::onLeave() { elevator.leave(); }

void Lobby::showUpstairsDoors() {
    const RoomRecord upstairs = recordOf(room::SecondFloorHall);
    // The chains are looked at first; the doors' entries choose a table cell only once the chains
    // are gone.
    const UpstairsDoors& doors =
        upstairs.is("chains", "PickedUp")
            ? kUnchained[upstairs.is("door_left", "open") ? 1 : 0][upstairs.is("door_right", "open") ? 1 : 0]
            : kChained;
    // An empty name stands for both doors open. The picture is then hidden, and no texture is
    // asked for under that name.
    if (doors.picture.empty()) {
        secondFloor_door->setAlpha(0);
    } else {
        show(*secondFloor_door, std::string(doors.picture));
        secondFloor_door->setAlpha(1);
    }
    secondFloor_door_knub->setAlpha(doors.knob ? 1 : 0);
}

void Lobby::onBack() {
    // The note for the exterior is handed to leaveTo as a callback, which ties it to the leaving
    // instead of writing it beforehand.
    leaveTo(room::Exterior, Walk::Cross, [this] { writeTo(room::Exterior, {{"ComingFromLobby", "Yes"}}); });
}

void Lobby::toCounter() { walk(room::LobbyCounter, Walk::Cross); }

void Lobby::toStairs() {
    // The walk may be refused, so the footsteps wait for its answer.
    if (walk(room::SecondFloorHall, Walk::Cross)) sfx().PlaySFX_Steps();
}

void Lobby::OfficeDoorHandler() {
    // The lock is tested first, then whether the door stands open. An unlocked, closed door
    // therefore takes two touches: one to open it and one to walk through.
    if (!ManagementDoorUnlocked) {
        sfx().PlaySFX_LockedTwo();
        lookAt(kLockedDoorLines);
    } else if (ManagementDoorOpen) {
        walk(room::BuildingOffice, Walk::Black);
    } else {
        sfx().PlaySFX_Unlock();
        sfx().PlaySFX_SuccessLow();
        // Set in the same call as the picture and the record, so the next touch takes the branch
        // above without the room being rebuilt.
        ManagementDoorOpen = true;
        office_door->setAlpha(0);
        write("OfficeDoor", "open");
    }
}

void Lobby::LockedElevatorHandler() {
    sfx().PlaySFX_DoorBeepsAccessDenied();
    lookAt(kLockedElevatorLines);
}

// Does not test the lock itself; the tap row above it has already taken the touch while the
// elevator is locked.
void Lobby::LobbyElevatorHandler() { elevator.touched(); }

} // namespace vantrel
