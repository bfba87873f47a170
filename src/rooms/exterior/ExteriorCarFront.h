#pragma once
#include <memory>

#include "rooms/kit/Overlay.h"
#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// The van's cabin, a close-up of the rear yard: the car keys go into the ignition for good (and
// leave the inventory); with them in, the glove box opens on the screwdriver and the engine starts
// and stops (the dashboard fades in over 2.5 s); with the engine running, the radio opens a close
// view that plays a morse loop over static and files the notebook page "morse_three"; the book can
// be taken at any time. Record "ExteriorCarFront": "GloveBox" ("Open", "Closed"), "Card" (the
// screwdriver, "PickedUp"), "Book" ("PickedUp"), "KeysAttached" ("Yes"), "CarOn" ("Yes", "No"),
// "Phone" (the radio view, "open", "closed"), "FirstTime" (the one-time music).
class ExteriorCarFront final : public RoomOf<ExteriorCarFront> {
public:
    static const Tap kTaps[];

    ExteriorCarFront(std::shared_ptr<AssetManager> assets, Services& services);

    bool GloveBoxOpen = false;
    bool CardPickedUp = false;
    bool BookPickedUp = false;
    bool KeysAttached = false;
    bool CarOn = false;
    std::shared_ptr<Image> gloveBox, card, dash, keys, book;
    // The radio's close view.
    Overlay openPhone;

private:
    void build() override;
    void enter() override;

    bool phoneOpen() const { return openPhone.isOpen(); }
    bool carOn() const { return CarOn; }
    bool gloveBoxOpen() const { return GloveBoxOpen; }
    void onBack();
    void RadioHandler();
    void closePhone();
    void startPhoneSounds();
    void BoxHandler();
    void GloveBoxHandler();
    void KeyCardHandler();
    void BookHandler();
    void KeySlotHandler();

    // The first visit with no music playing, for `enter`.
    bool mFirstVisit = false;
};

} // namespace vantrel
