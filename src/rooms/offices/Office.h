#pragma once
#include <array>
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// The open-plan office past the chained doors: the hub of the upper floor. Its overlays mirror six
// records on every load (the server-room, rocket-room and bathroom doors, the kitchen's cabinets and
// microwave, the programmer's drawer, lid and screen, the keys and the spider on the desk cluster,
// the draftsman's screen); it walks to the desk cluster, the programmer's desk and the kitchen, and
// through its two doors (each opened by a first touch) to the rocket room and the server room, behind
// the black-out. The first visit that finds no music playing starts "SubBop"; every visit turns the
// ambient loop from "BuildingHum" to "Dread".
//
// Record "Office": "FirstTime" ("Yes": the music has been started), "RocketRoomDoor" ("Open").
// Opening the server-room door writes "Door" = "Open" into "ServerRoom".
class Office final : public RoomOf<Office> {
public:
    static const Tap kTaps[];
    // The overlays, bottom to top.
    enum Picture {
        DoorServer,
        DoorRocket,
        DoorBathroom,
        KitchenMicrowave,
        KitchenCabinetRight,
        KitchenCabinetLeft,
        ProgrammerDrawer,
        ProgrammerLid,
        ProgrammerScreen,
        DeskScrewdriver,
        DeskSpider,
        DeskScreen,
        PictureCount
    };

    Office(std::shared_ptr<AssetManager> assets, Services& services);

    bool RocketRoomDoorOpen = false;
    bool ServerRoomDoorUnlocked = false;
    bool ServerRoomDoorOpen = false;
    std::array<std::shared_ptr<Image>, PictureCount> pictures;

private:
    void build() override;
    void enter() override;

    void onBack();
    void toDesk();
    void toProgrammer();
    void toKitchen();
    void RocketRoomDoorHandler();
    void ServerRoomDoorHandler();
};

} // namespace vantrel
