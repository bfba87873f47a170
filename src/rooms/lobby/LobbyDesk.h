#pragma once
#include <memory>

#include "rooms/kit/Overlay.h"
#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// The security desk behind the counter: a computer that boots once (2 s) and then leads to the
// security console, and a telephone that, picked up, shows the handset over the room and plays a
// repeating tone (a clue) until it is put down; the first pick-up adds the tone's page to the
// notebook. Record "LobbyDesk": "Screen" ("on"; read by the counter), "Phone" ("open", "closed";
// any value tells the hints the phone was picked up).
class LobbyDesk final : public RoomOf<LobbyDesk> {
public:
    static const Tap kTaps[];

    LobbyDesk(std::shared_ptr<AssetManager> assets, Services& services);

    bool ScreenOn = false;
    std::shared_ptr<Image> screen, phone;
    // The handset over the room, with its tone and sound wave.
    Overlay openPhone;

private:
    void build() override;
    void enter() override;

    bool PhoneIsOpen() const { return openPhone.isOpen(); }

    void onBack();
    void ComputerHandler();
    void pickUpPhone();
    void putPhoneDown();
};

} // namespace vantrel
