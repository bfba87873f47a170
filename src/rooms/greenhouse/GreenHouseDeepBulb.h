#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;
class MovieClip;

// The close-up of the giant bulb in the lower greenhouse. A touch opens it; the first time, a green
// orb fades in inside it, rises and floats, and a touch on it takes the green pearl. With the orb
// taken each touch on the bulb closes or opens it again; with the orb in, it stays open. The petals
// (open) or the stalks (closed) give look-at lines, the rest of the stage the stalks' lines.
//
// Record "GreenHouseDeepBulb": "BulbState" ("Open", "Closed": written as a movement starts) and
// "Pearl" ("PickedUp"); the lower greenhouse and the hints read it.
class GreenHouseDeepBulb final : public RoomOf<GreenHouseDeepBulb> {
public:
    static const Tap kTaps[];
    static constexpr double ORB_FADE_SECONDS = 1;
    static constexpr double ORB_RISE_SECONDS = 1;
    static constexpr double ORB_LOW_Y = 155;
    static constexpr double ORB_HIGH_Y = 115;

    GreenHouseDeepBulb(std::shared_ptr<AssetManager> assets, Services& services);

    bool BulbState = false;
    bool OrbPickedUp = false;

    std::shared_ptr<MovieClip> bulb_mc, bulb_close_mc;
    std::shared_ptr<Image> orb;

private:
    void build() override;
    void enter() override;
    void onLeave() override { mFloating = false; }

    bool bulbOpen() const { return BulbState; }
    bool orbThere() const { return BulbState && !OrbPickedUp; }

    void onBack();
    void BulbAction();
    void OrbHandler();
    void petalLines();
    void stalkLines();
    void OnBulbOpenComplete();
    void OnBulbCloseComplete();
    void MoveOrb();
    void OrbMoveComplete();
    void showOpen();
    void floatOrb();

    bool mFloating = false;
};

} // namespace vantrel
