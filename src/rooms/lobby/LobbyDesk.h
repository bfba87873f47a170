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
    // The sound wave over the handset while the tone plays; null while the phone is down.
    std::shared_ptr<Image> soundWave;
    // The handset over the room.
    Overlay openPhone;

private:
    void build() override;
    void enter() override;

    bool PhoneIsOpen() const { return openPhone.isOpen(); }
    // The sound wave over the handset.
    void addSoundWave(double alpha);
    // The tone starts and the sound wave fades in, the room busy meanwhile.
    void FadeInSoundWave();

    void onBack();
    void ComputerHandler();
    void pickUpPhone();
    void putPhoneDown();
};

} // namespace vantrel
