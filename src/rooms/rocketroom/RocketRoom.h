#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;
class MovieClip;

// The rocket room: a lab with a rocket engine on the right, a desk, a computer desk, a satellite
// station whose screen loops, an escape door to the fire escape and, below the engine, the place
// where the red creature grows. The first touch on the door opens it for good, later touches walk out
// to the fire escape. Firing the engine with the frozen cup armed uses the cup up and grows the
// creature under the blast: 1.8 s of blast, 1.5 s of pause, then the growth clip, whose frames play
// their sounds (each once, when reached, and only when the same effect is not still playing) and
// wreck the engine at frame 5; at its end "SpeedDial" starts 0.25 s later when no music plays. The
// engine can be fired any number of times without the cup, until it is wrecked. The rest of the
// picture mirrors the close-ups' records. Back leads to the office behind a black-out, which the
// room lifts as it goes.
//
// Record "RocketRoom": "Door" ("Open"; the rear yard reads it), "Creature" ("Alive", saved the moment
// the engine is fired at the cup; the hints read it). It reads "RocketRoomComputerDesk",
// "RocketRoomDesk", "RocketRoomSatStation", "RocketRoomSat" and "RocketRoomCreature".
class RocketRoom final : public RoomOf<RocketRoom> {
public:
    static const Tap kTaps[];
    static const FrameCue kGrowth[];
    static constexpr double BLAST_SECONDS = 1.8;
    static constexpr double GROWTH_PAUSE_SECONDS = 1.5;
    static constexpr double MUSIC_DELAY_SECONDS = 0.25;
    static constexpr double AMBIENT_FADE_SECONDS = 0.5;
    static constexpr int ENGINE_WRECKED_FRAME = 5;

    RocketRoom(std::shared_ptr<AssetManager> assets, Services& services);

    bool DoorOpen = false;
    bool CreatureAlive = false;

    std::shared_ptr<Image> door, drill, sat_cover, desk_drawer_lower, desk_drawer_upper, computer_drawer_small,
        computer_drawer_large, computer_screen, engine, creature_cover;
    std::shared_ptr<MovieClip> screen_mc, fire_mc, red_mc;

private:
    void build() override;
    void enter() override;

    bool creatureAlive() const { return CreatureAlive; }

    void onBack();
    void toDesk();
    void toComputerDesk();
    void toStation();
    void toCreature();
    void DoorHandler();
    void RocketHandler();
    void FireComplete();
    void FireRedComplete();
    void delayRedMC();
    void RedComplete();

    // The growth's frames: an effect plays unless the same one is still playing.
    bool playing(const char* id) const;
    void growthOne();
    void slimeMove();
    void slimePlop();
    void engineWrecked();
    void slimerOne();
    void growthNine();
};

} // namespace vantrel
