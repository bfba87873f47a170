#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// The frozen machine on the genetics room's desk: a stone and the coffee pot to take, a frosted lid
// that stays locked until the spin wheel is solved, and under it a frozen cup that only the tongs can
// lift. The machine's large wheel housing leads to the spin wheel while the lid is locked. The first
// arrival that finds the wheel solved unlocks the lid: the red hood drains, mist rises and the lid
// springs open (touches wait until the mist has gone). Record "GeneticsRoomDesk": "Stone", "Tube" (the
// coffee pot), "Cup" ("PickedUp"), "Lid" ("Open", "Closed"), "LidUnlocked" ("yes", lower case).
class GeneticsRoomDesk final : public RoomOf<GeneticsRoomDesk> {
public:
    static const Tap kTaps[];
    static const Cue kUnlock[];
    static constexpr double MUSIC_DELAY_SECONDS = 0.25;

    GeneticsRoomDesk(std::shared_ptr<AssetManager> assets, Services& services);

    bool LidOpen = false;
    bool LidUnlocked = false;
    bool TubePickedUp = false;
    bool StonePickedUp = false;
    bool CupPickedUp = false;
    bool SpinWheelSolved = false;
    std::shared_ptr<Image> cup_full, lid_on, lid_off, slot, tube, stone, red_machine_hood, mist;

private:
    void build() override;
    void enter() override;
    void dispatch(const Touch& touch, const DisplayObject* target) override;

    bool lidLocked() const { return !LidUnlocked; }
    bool lidOpen() const { return LidOpen; }
    void showLid();
    void onBack();
    void toSpinWheel();
    void SpinDoneHandler();
    void PipeHandler();
    void CupOrMachine();
    void StoneHandler();
    void TubeHandler();
    void LidHandler();
    void CupHandler();
    void StartUnlock();
    void DrainRedAnima();
    void UnlockLidAnima();
    void UnlockDone();

    // The stage point of the touch the table is running.
    Point mTouch;
};

} // namespace vantrel
