#pragma once
#include <memory>
#include <string_view>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;
class SoundFX;

// The building office behind the lobby's management door: the hub of the desk, the copier, the
// push-box panel and the shape lock, whose records it mirrors in its picture (drawers, box, screen,
// copier lid, fitted push box). Entering after a solved push box or shape lock unlocks the matching
// door: saved unlocked and open at once, touches ignored until the door is drawn open (2.0 s for the
// back office, 2.5 s for the robotics room, both when both start on one entry); afterwards each door
// opens and closes by touch, and its doorway leads on.
//
// Record "BuildingOffice": "FirstTime" ("Yes" once its music started), "BackOfficeDoorUnlocked",
// "RoboticsDoorUnlocked" ("Yes"), "BackOfficeDoor", "RoboticsDoor" ("Open", "Closed"; the copier
// reads "BackOfficeDoor").
class BuildingOffice final : public RoomOf<BuildingOffice> {
public:
    static const Tap kTaps[];

    // How a door unlocks on entry: its two record keys, when it is drawn open and what is heard then.
    struct Unlock {
        std::string_view unlockedKey;
        std::string_view doorKey;
        double seconds;
        void (SoundFX::*sound)();
    };

    BuildingOffice(std::shared_ptr<AssetManager> assets, Services& services);

    bool BackOfficeDoorUnlocked = false;
    bool RoboticsDoorUnlocked = false;
    bool BackOfficeDoorOpen = false;
    bool RoboticsDoorOpen = false;

    std::shared_ptr<Image> backOfficeDoor, roboticsDoor, pushBox;
    std::shared_ptr<Image> desk_drawer_lower, desk_drawer_middle, desk_drawer_upper;
    std::shared_ptr<Image> desk_drawer_lower_cover, desk_drawer_middle_cover;
    std::shared_ptr<Image> desk_box_open, desk_screen, copier_lid;

private:
    void build() override;
    void enter() override;

    void showDesk();
    void startFirstMusic();
    void startUnlock(bool& unlocked, bool& open, const std::shared_ptr<Image>& door, const Unlock& how);
    // One unlock sequence has drawn its door open; the room takes touches again once none is due.
    void unlockDone();

    bool backOfficeOpen() const { return BackOfficeDoorOpen; }
    bool roboticsOpen() const { return RoboticsDoorOpen; }
    void toBackOffice();
    void toRobotics();
    void onBack();
    void PushBoxTouched();
    void BackOfficeDoorTouched();
    void RoboticsDoorTouched();
    void BackOfficeDoorHandler();
    void RoboticsDoorHandler();
    void toDesk();
    void toCopier();

    int mUnlocksDue = 0;
};

} // namespace vantrel
