#pragma once
#include <array>
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// The desk cluster in the middle of the office floor. It keeps no record: its pictures mirror what
// four others hold (the circuit tray's contents, the programmer's and the draftsman's screens, the
// bathroom door), and it leads on to the circuit tray, the draftsman's desk and the programmer's desk.
// Its drawers stay locked: the small key does not fit them (and stays armed).
class OfficeDesk final : public RoomOf<OfficeDesk> {
public:
    static const Tap kTaps[];
    // The overlays, bottom to top.
    enum Picture { Screwdriver, Lid, Fuse, Spider, Controller, ScreenProg, ScreenDraft, BathDoor, PictureCount };

    OfficeDesk(std::shared_ptr<AssetManager> assets, Services& services);

    std::array<std::shared_ptr<Image>, PictureCount> pictures;

private:
    void build() override;
    void enter() override;

    void onBack();
    void toCircuit();
    void toDraftsman();
    void toProgrammer();
    void LightHandler();
    void DrawerHandler();
};

} // namespace vantrel
