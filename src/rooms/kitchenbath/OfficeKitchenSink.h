#pragma once
#include <memory>

#include "rooms/kit/Overlay.h"
#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// The close-up of the kitchen's sink counter. The tap runs for 3 s (the room busy meanwhile) and
// fills an armed empty jar; an armed coffee pot keeps it shut. The glass tube is taken from the sink
// (its record key is "Tongs"), the coffee maker's lid lifts and goes back, the business card is read
// in place (its note "brevik" added); the toaster and the coffee maker share one look-at counter.
// Along the bottom show the kitchen's two lower cabinet doors as the kitchen's record has them.
//
// Record "OfficeKitchenSink": "Tongs" ("PickedUp"), "Lid" ("Open", "Closed"), "Water" ("PickedUp"),
// "Book" ("open", "closed") and "BookCurrentPage" (the ints 0, 1).
class OfficeKitchenSink final : public RoomOf<OfficeKitchenSink> {
public:
    static const Tap kTaps[];
    static constexpr double WATER_FADE_SECONDS = 1.5;

    OfficeKitchenSink(std::shared_ptr<AssetManager> assets, Services& services);

    std::shared_ptr<Image> tongs, water_flow, lid_on, lid_off, drawer_left, drawer_right;
    bool TongsPickedUp = false, LidOpen = false;
    // The business card, read in place.
    Overlay book;

private:
    void build() override;
    void enter() override;

    bool BookIsOpen() const { return book.isOpen(); }
    bool lidLifted() const { return LidOpen; }

    void onBack();
    void TongsHandler();
    void onTap();
    void PotHandler() {}
    void LidHandler();
    void openBook() { book.open(); }
    void closeBook() { book.close(); }
    void turnPage() { book.turn(1); }
};

} // namespace vantrel
