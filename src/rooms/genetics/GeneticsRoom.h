#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// The genetics wing beyond the lab: one picture on which the DNA machine, the freezer desk with its
// template slot and the growth box are drawn as their records stand. The machine, the desk and the
// box open their close-ups, the exit door opens once and then leads out onto the upper fire escape,
// the ceiling has its line, and the back arrow returns to the lab behind a black-out. The first two
// visits in silence start a track each; every visit swaps the building's hums for the wing's own.
// Record "GeneticsRoom": "Door" ("Open"; read by the upper fire escape), "FirstTime" and "SecondTime"
// ("Yes": the two tracks were started).
class GeneticsRoom final : public RoomOf<GeneticsRoom> {
public:
    static const Tap kTaps[];
    // The wait between the room being built and the request for its track.
    static constexpr double MUSIC_DELAY_SECONDS = 0.5;
    static constexpr double HUM_FADE_SECONDS = 0.5;

    GeneticsRoom(std::shared_ptr<AssetManager> assets, Services& services);

    bool DoorOpen = false;
    std::shared_ptr<Image> door;
    std::shared_ptr<Image> box_door_open, box_hand, box_door_closed;
    std::shared_ptr<Image> table_cup, table_door_open, table_door_closed, table_slot, table_stone, table_tube;
    std::shared_ptr<Image> micro_bottle_t, micro_bottle_c, micro_bottle_a, micro_bottle_g, micro_test_tube, micro_dna,
        micro_hose;

private:
    void build() override;
    void enter() override;

    void showBox();
    void showDesk();
    void showMachine();
    void startMusic();
    void onBack();
    void toMachine();
    void toDesk();
    void toBox();
    void DoorHandler();
};

} // namespace vantrel
