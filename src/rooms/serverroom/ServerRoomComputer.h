#pragma once
#include <memory>

#include "rooms/kit/Overlay.h"
#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// The close-up of the server room's big computer: its core chamber under a lid, a screen, a camera
// eye, the towers and a post-it. With the large power box solved the core glows and the screen leads
// to the computer's own screen (`ServerRoomPal`). The open core takes and gives the damaged cube and,
// once the computer's diagnostic has repaired it, the clean one: the first entry after the repair
// records the clean cube at once, lets the closed lid glow up and cool down (touches kept out) and
// opens it on the clean cube. The post-it is read in place and gives the notebook its clue page.
//
// Record "ServerRoomComputer": "Lid" ("Open"/"Closed"), "CubeDamage" ("Attached", "PickedUp",
// "Gone"), "Cube" ("Attached", "PickedUp"), "VerezRepaired" ("Yes"), "Letter" ("open"/"closed")
// and "FirstTime" ("Yes", once its music cue has played). Reads "ElectricBox" and "ServerRoomPal".
class ServerRoomComputer final : public RoomOf<ServerRoomComputer> {
public:
    static const Tap kTaps[];
    // The repair's end: the hot lid glows up and cools down, and the lid opens.
    static const Cue kRepair[];
    static constexpr double MUSIC_DELAY_SECONDS = 1.5;

    ServerRoomComputer(std::shared_ptr<AssetManager> assets, Services& services);

    std::shared_ptr<Image> core, cube, lid_on, lid_off, screen, eye, lid_hot;
    // The post-it, read in place.
    Overlay letter;

    bool LidOpen = false;
    bool ComputerOn = false;
    bool CubeDamageAttached = false;
    bool CubeAttached = false;
    bool VerezRepaired = false;

private:
    void build() override;
    void enter() override;

    bool letterOpen() const { return letter.isOpen(); }
    bool lidIsOpen() const { return LidOpen; }
    bool powered() const { return ComputerOn; }

    void onBack();
    void toScreen();
    void LidHandler();
    void CoreHandler();
    void openLetter();
    void closeLetter();
    void letterShown();

    void AnimateHotLidIn();
    void AnimateHotLidOut();
    void FinishHotLidTween();

    bool mRepairCompleted = false;
    bool mMusicCue = false;
};

} // namespace vantrel
