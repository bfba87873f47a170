#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;
class MovieClip;

// The satellite station: a steel-beam enclosure in which the wrecked satellite hangs from pulleys,
// with a stool, the gurney, its cracked dish, two screens streaming data (a looping clip) and an
// electric drill on the floor, which the player takes. It leads to the satellite, to the whiteboard
// and back to the rocket room. The satellite's cover plate lies here once it has been unscrewed.
//
// Record "RocketRoomSatStation": "DrillPickedUp" ("Yes"; the rocket room and the hints read it). It
// reads "RocketRoomSat"'s "CoverRemoved".
class RocketRoomSatStation final : public RoomOf<RocketRoomSatStation> {
public:
    static const Tap kTaps[];

    RocketRoomSatStation(std::shared_ptr<AssetManager> assets, Services& services);

    bool DrillPickedUp = false;
    std::shared_ptr<Image> drill, sat_cover;
    std::shared_ptr<MovieClip> screens_mc;

private:
    void build() override;

    void onBack();
    void toSatellite();
    void toBoard();
    void DrillHandler();
};

} // namespace vantrel
