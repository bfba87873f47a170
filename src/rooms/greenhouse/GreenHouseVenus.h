#pragma once
#include <array>
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class DelayedCall;
class Image;
class MovieClip;

// The close-up of the greenhouse's carnivorous plants: the big plant holding the dial disc in its
// mouth and two small ones, each shutting and opening again on its own timer, or at once when a
// resting plant is touched. The piece of metal, put into the mouth while it stands open and still,
// wedges it open for good; the next touch on the mouth takes the disc.
//
// Record "GreenHouseVenus": "Mouth", "Left", "Right" ("Open", "Closed": the state a movement heads
// for, written as it starts), "MetalAttached" ("Yes"), "Disc" ("PickedUp"). The greenhouse reads it
// and writes the plants' keys too; the robotics room takes the disc as `item_KomaDial`.
class GreenHouseVenus final : public RoomOf<GreenHouseVenus> {
public:
    static const Tap kTaps[];
    enum Plant { Mouth, Left, Right, PLANTS };

    GreenHouseVenus(std::shared_ptr<AssetManager> assets, Services& services);

    bool MetalAttached = false;
    bool DiscPickedUp = false;
    // Shut or shutting, by `Plant`.
    std::array<bool, PLANTS> Closed{};
    // Moving: a touch on it is ignored.
    std::array<bool, PLANTS> PlantAnimating{};
    std::array<std::shared_ptr<DelayedCall>, PLANTS> plantTimer;

    // The plants by `Plant` (the mouth is the big plant); the disc moves with the mouth.
    std::array<std::shared_ptr<MovieClip>, PLANTS> plant_mc;
    std::shared_ptr<MovieClip> disc_mc;
    std::shared_ptr<Image> metal;

private:
    void build() override;
    void enter() override;
    void onLeave() override;

    void onBack();
    void MouthHandler();
    void LeftHandler() { sidePlant(Left); }
    void RightHandler() { sidePlant(Right); }
    void sidePlant(Plant plant);

    void armPlant(Plant plant, double seconds);
    void dropTimer(Plant plant);
    void PlayVenus(Plant plant);
    // Starts the plant's movement the other way: its state, its record key, its clip (and the disc's).
    void toggle(Plant plant);
    void onPlantComplete(Plant plant);
};

} // namespace vantrel
