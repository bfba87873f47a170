#pragma once
#include <array>
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class DelayedCall;
class Image;
class MovieClip;

// The greenhouse on the third floor: three carnivorous plants that shut and open on their own
// timers, the work table with what the table close-up has left on it, and the door that the spore
// growth keeps locked. The table, the plants and the locked door open their close-ups by
// cross-fades; the first visit after the spores are solved plays the door's unlock (every touch
// waits for it), a touch on the unlocked door opens it and the next walks down to the lower
// greenhouse behind a black fade. The back button returns to the third-floor hall the same way.
//
// Record "GreenHouse": "DoorUnlocked" ("Yes"), "Door" ("Open"), "FirstTime" and "SecondTime" ("Yes":
// the visit's music has started). Every plant movement is written into "GreenHouseVenus" ("Mouth",
// "Left", "Right": the state the movement heads for) on top of what is stored there, so the metal
// that the plant close-up wedges in is never lost. It reads "GreenHouseTable", "GreenHouseMicroscope"
// and "GreenHouseSpore".
class GreenHouse final : public RoomOf<GreenHouse> {
public:
    static const Tap kTaps[];
    static constexpr double MUSIC_DELAY_SECONDS = 0.5;
    static constexpr double UNLOCK_DELAY_SECONDS = 2;
    // The frame the unlocked door rests on, on the visits after its unlock.
    static constexpr int DOOR_UNLOCKED_FRAME = 6;

    enum Plant { Big, Left, Right, PLANTS };

    GreenHouse(std::shared_ptr<AssetManager> assets, Services& services);

    bool DoorUnlocked = false;
    bool DoorOpen = false;
    bool MetalAttached = false;

    std::shared_ptr<MovieClip> door_mc;
    // The plants by `Plant`.
    std::array<std::shared_ptr<MovieClip>, PLANTS> venus;
    std::array<std::shared_ptr<DelayedCall>, PLANTS> plantTimer;
    std::shared_ptr<Image> disc, metal;
    std::shared_ptr<Image> desk_tongs, desk_jar, desk_syringe, desk_red_tube, desk_blue_tube, desk_empty_tube;

private:
    void build() override;
    void enter() override;
    void onLeave() override;

    void musicStep();
    void doorStep();
    void OpenDoor();
    void OnCompleteDoorOpen();
    void armPlant(Plant plant, double seconds);
    void PlayVenus(Plant plant);
    void onPlantComplete(Plant plant);

    void onBack();
    void toTable();
    void DoorHandler();
    void toPlants();
};

} // namespace vantrel
