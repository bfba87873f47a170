#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// The close-up of the grown red creature. The first touch on it peels its two-layered cover away
// (1.5 s for the outer layer, then 2 s for the inner one, touches waiting meanwhile) onto a red
// pearl; the next touch takes the pearl. The first arrival in silence starts "Phantom" 0.5 s later,
// once in a game.
//
// Record "RocketRoomCreature": "Cover" ("Open", saved as the peeling starts), "Pearl" ("PickedUp"),
// "FirstTime" ("Yes": the music has started); the rocket room draws the opened cover from it.
class RocketRoomCreature final : public RoomOf<RocketRoomCreature> {
public:
    static const Tap kTaps[];
    static constexpr double OUTER_SECONDS = 1.5;
    static constexpr double INNER_SECONDS = 2;

    RocketRoomCreature(std::shared_ptr<AssetManager> assets, Services& services);

    bool CoverOpen = false;
    bool PearlPickedUp = false;
    std::shared_ptr<Image> pearl, cover, cover_full;

private:
    void build() override;
    void enter() override;

    void onBack();
    void CoverHandler();
    void CompleteFullCover();
};

} // namespace vantrel
