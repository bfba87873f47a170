#pragma once
#include <array>
#include <memory>

#include "rooms/kit/Overlay.h"
#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// The office kitchen behind the office hub. Its fridge, microwave and four cabinets open and close
// (each kept in its record); the open fridge gives the eggplant; the factor chart is read in place
// (kept open across visits, its spread added to the notebook); the bathroom door's handle is covered
// in slime, which is sprayed with the spray can, wiped with the paper towels, and then the door
// opens on one touch and leads into the bathroom behind a black fade on the next. The sink leads to
// its close-up; the back button returns to the office. Its first arrival in silence starts
// "RansomRetreat" once in a game.
//
// Record "OfficeKitchen": "FirstTime" ("Yes"), "Door" ("Open"), the six containers' "...Open"
// ("Open", "Closed"), "Eggplant" ("PickedUp"), "SlimeSoaped" and "SlimeCleaned" ("Yes"), "Book"
// ("open", "closed") and "BookCurrentPage" (the ints 0 to 2). It reads the sink's "Lid".
class OfficeKitchen final : public RoomOf<OfficeKitchen> {
public:
    static const Tap kTaps[];
    // The containers, in the order their pictures lie: fridge, microwave, lower left, lower right,
    // upper left, upper right cabinet.
    static constexpr int CONTAINERS = 6;
    enum Container { Fridge, Microwave, LowerLeft, LowerRight, UpperLeft, UpperRight };

    OfficeKitchen(std::shared_ptr<AssetManager> assets, Services& services);

    std::shared_ptr<Image> door, eggplant, icebox_closed, slime, tongs, coffee_pot, sink_lid_on, sink_lid_off;
    std::array<std::shared_ptr<Image>, CONTAINERS> closed, open;
    std::array<bool, CONTAINERS> isOpen{};
    bool DoorOpen = false, EggplantPickedUp = false, SlimeSoaped = false, SlimeCleaned = false;
    // The factor chart, read in place.
    Overlay book;

private:
    void build() override;
    void enter() override;

    bool BookIsOpen() const { return book.isOpen(); }
    bool FridgeOpen() const { return isOpen[Fridge]; }

    void onBack();
    void toSink();
    template <int C>
    void toggle() {
        toggleContainer(C);
    }
    void toggleContainer(int container);
    void DoorHandler();
    void EggplantHandler();
    void openBook() { book.open(); }
    void closeBook() { book.close(); }
    void turnPage() { book.turn(1); }
};

} // namespace vantrel
