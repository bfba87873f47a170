#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// The close-up of the overgrown shelf in the lower greenhouse: a small cooler with the C bottle
// behind its door, two cupboard doors (the right one hides a book), a stone on the shelf, and a root
// that draws water from a sink. Each door opens and closes on a touch; the book is taken only with
// the right door open, the vial only with the cooler open, the stone any time. An empty jar touched
// to the water is filled in its slot; otherwise the water just flows for a moment (3 s, every touch
// waiting), and with the coffee pot armed the player declines. The vines give three lines in turn.
//
// Record "GreenHouseDeepShelf": "Fridge", "Left", "Right" ("Open", "Closed"), "Stone", "Book",
// "Vial" ("PickedUp"), "Water" ("PickedUp": a jar has been filled here). The lower greenhouse and
// the hints read it.
class GreenHouseDeepShelf final : public RoomOf<GreenHouseDeepShelf> {
public:
    static const Tap kTaps[];
    static constexpr double WATER_SECONDS = 1.5;

    GreenHouseDeepShelf(std::shared_ptr<AssetManager> assets, Services& services);

    bool LeftOpen = false, RightOpen = false, FridgeOpen = false;
    bool StonePickedUp = false, BookPickedUp = false, VialPickedUp = false, WaterPickedUp = false;

    std::shared_ptr<Image> vial, fridge_off, fridge_on, stone, right_off, book, right_on, left_on, left_off, water_flow;

private:
    void build() override;
    void enter() override;

    bool rightOpen() const { return RightOpen; }
    bool fridgeOpen() const { return FridgeOpen; }

    void onBack();
    void FridgeHandler();
    void LeftHandler();
    void RightHandler();
    void StoneHandler();
    void BookHandler();
    void VialHandler();
    void WaterHandler();
    void WaterFlowHandler();
};

} // namespace vantrel
