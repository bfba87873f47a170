#pragma once
#include <array>
#include <memory>

#include "rooms/kit/RoomOf.h"
#include "rooms/serverroom/TableArrangement.h"

namespace vantrel {

class Image;
class MovieClip;
class Sprite;

// The server room, reached through the air duct's vent and, once its door is open, from the office.
// Dark until the small power box (in the big box on the wall) is solved, then lit for good; its big
// computer has power once the large power box (behind the little box's lid) is solved. Each change
// shows the first time the room is built after it: the lights flicker on, or the computer powers up,
// with touches kept out meanwhile. The lit room leads to the projector table and the computer;
// lids, door and the loose vent cover open, close and move; the look-ats have a dark and a lit line.
// The room has no back button: the vent and the door lead out behind the black, which its exit
// lifts.
//
// Record "ServerRoom": "Door", "BigBox", "LilBox" ("Open"/"Closed"), "VentCover" ("On" fitted, "Off"
// set aside; absent: lying where it fell), "FirstTime", "Lights", "Pal" (written once each by the
// build: "Yes", "On", "On"). Reads "ServerRoomTable", "ServerRoomComputer", "ElectricBoxSmall" and
// "ElectricBox".
class ServerRoom final : public RoomOf<ServerRoom> {
public:
    static const Tap kTaps[];
    // The two one-time sequences, in seconds from the build.
    static const Cue kLightsOn[];
    static const Cue kPowerUp[];
    static constexpr double MUSIC_DELAY_SECONDS = 1.5;
    static constexpr double HUM_DELAY_SECONDS = 1.0;

    ServerRoom(std::shared_ptr<AssetManager> assets, Services& services);

    bool LightsOn = false;
    bool ComputerOn = false;
    bool DoorIsOpen = false;
    bool BigBoxIsOpen = false;
    bool LilBoxIsOpen = false;
    bool VentCoverOn = false;
    // The loose cover's hotspot lies where the cover is set aside (it has been fitted once).
    bool VentCoverFirst = false;
    TableArrangement table;

    std::shared_ptr<MovieClip> spider_eyes_mc;
    std::shared_ptr<Image> door, bigBox_lid, lilBox_lid, green_light, pal_eye, pal_screen, pal_cube, pal_core,
        pal_lid_on, pal_lid_off, vent_off_fall, vent_on, shine_light, vent_off;
    std::array<std::shared_ptr<Image>, TableArrangement::POSITIONS> pos;
    // The lit room drawn over the dark one while the lights flicker on.
    std::shared_ptr<Sprite> turnonSprite;
    std::shared_ptr<Image> turnon_bg;

private:
    void build() override;
    void enter() override;
    void showVentCover();

    bool dark() const { return !LightsOn; }
    bool lit() const { return LightsOn; }
    bool litUnpowered() const { return LightsOn && !ComputerOn; }
    bool coverNotFitted() const { return !VentCoverOn; }
    bool coverFittedLit() const { return LightsOn && VentCoverOn; }
    bool coverLooseLit() const { return LightsOn && !VentCoverOn; }
    bool coverLooseDark() const { return !LightsOn && !VentCoverOn; }

    void BigBoxHandler();
    void LilBoxHandler();
    void DoorHandler();
    void VentCoverHandler();
    void SpiderHandler();
    void StacksHandler();
    void intoDuct();
    void toOffice();
    void toComputer();
    void toTable();
    void toSmallBox();
    void toLargeBox();

    // The lights-on sequence.
    void lightsFlicker();
    void TurnLightsOn();
    void TurnLightOnTotal();
    // The computer power-up.
    void bootUp();
    void TurnPalOn();
    void TurnOnScreen();
    void projectorOn();

    bool mLightsSequence = false;
    bool mPowerUp = false;
    bool mFirstVisit = false;
};

} // namespace vantrel
