#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// The crashed satellite's body: a component cover held by four screws over a charred hole in which
// the stone that struck it is jammed, and a stream of melted metal on its side. The screwdriver
// unscrews the cover (3 s, touches waiting; saved as it starts; the screwdriver goes when the
// bathroom's mirror and vent are both unscrewed already); the lab tongs then pull the stone out as
// the orb (the tongs go). The melted metal is only looked at: nothing here removes it.
//
// Record "RocketRoomSat": "CoverRemoved" ("Yes"; the station, the rocket room, the bathroom and the
// hints read it), "OrbPickedUp" ("Yes"); "SideMeltRemoved" ("Yes" shows the side's cover picture;
// nothing writes it). It reads "Bathroom"'s "MirrorUnlocked" and "VentUnlocked".
class RocketRoomSat final : public RoomOf<RocketRoomSat> {
public:
    static const Tap kTaps[];
    static constexpr double UNSCREW_SECONDS = 3;

    RocketRoomSat(std::shared_ptr<AssetManager> assets, Services& services);

    bool CoverRemoved = false;
    bool OrbPickedUp = false;
    bool SideMeltRemoved = false;
    std::shared_ptr<Image> ball, cover, sideMelt;

private:
    void build() override;

    bool coverOn() const { return !CoverRemoved; }
    bool coverOff() const { return CoverRemoved; }

    void onBack();
    void CoverHandler();
    void OpenCover();
    void BallHandler();
    void SideOneHandler();
    void SideTwoHandler();
};

} // namespace vantrel
