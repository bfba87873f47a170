#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// The lower greenhouse below the greenhouse's door: a room to look around in and to pass through.
// It shows the bulb and the shelf as their close-ups' records say (the bulb closed, open, or open
// with its orb; the vial, the stone and the book present or taken; the two cupboard doors and the
// cooler open or closed), leads into both close-ups by cross-fades and back up behind a black fade,
// and answers the eggs, the root and the vines. Its first arrival in silence starts "MorGu" once.
//
// Record "GreenHouseDeep": "FirstTime" ("Yes": the music has started). It reads
// "GreenHouseDeepBulb" and "GreenHouseDeepShelf", never writes them.
class GreenHouseDeep final : public RoomOf<GreenHouseDeep> {
public:
    static const Tap kTaps[];
    static constexpr double MUSIC_DELAY_SECONDS = 0.5;

    GreenHouseDeep(std::shared_ptr<AssetManager> assets, Services& services);

    std::shared_ptr<Image> bulb_closed, bulb_open, bulb_orb, shelf_vial, shelf_stone, shelf_book;
    std::shared_ptr<Image> shelf_right_on, shelf_left_on, shelf_right_off, shelf_left_off;
    std::shared_ptr<Image> shelf_fridge_off, shelf_fridge_on;

private:
    void build() override;
    void enter() override;

    void onBack();
    void toBulb();
    void toShelf();
};

} // namespace vantrel
