#pragma once
#include <memory>

#include "rooms/kit/Overlay.h"
#include "rooms/kit/RoomOf.h"

namespace vantrel {

class DelayedCall;
class Image;
class Sprite;

// The third-floor lab, the hub of its close-ups: the desk (its laptop screen, syringe and tube), the
// hovering asteroid (its fitted stones and orb, lit once its rings are active, or broken), the
// goo-covered storage door and the genetics room's door, all drawn from their close-ups' records. The
// genetics door opens at the first touch and leads into the genetics room at the next (black fade);
// the storage door leads to its close-up until it is open, then into the deep lab (black fade). The
// printout on the floor is read in place (kept open across visits, the notebook's "dna" page added
// when the player opens it). The first arrival in silence starts "CharmsSoft" once in a game.
//
// Record "Lab": "FirstTime" ("Yes"), "GeneticsOpen" ("Yes"), "Letter" ("open", "closed"). It reads
// "LabDoor", "LabDesk", "LabAsteriod" and "LabAsteriodPuzzle", never writes them.
class Lab final : public RoomOf<Lab> {
public:
    static const Tap kTaps[];
    static constexpr double HUM_DELAY_SECONDS = 0.5;
    // The drone is asked for this long after the view is built (unless the room is left before),
    // and then a moment later.
    static constexpr double DRONE_DELAY_SECONDS = 1;
    static constexpr double DRONE_LOAD_SECONDS = 0.5;
    // Where the asteroid hovers about, and how far.
    static constexpr double ASTEROID_X = 219;
    static constexpr double ASTEROID_Y = 137;

    Lab(std::shared_ptr<AssetManager> assets, Services& services);

    bool GeneticsOpen = false;
    bool StorageOpen = false;

    std::shared_ptr<Image> door_storage, door_genetics, door_storage_light, door_genetics_light, desk_screen,
        desk_syringe, desk_tube;
    // The whole asteroid and its pieces, or the broken one (the other is null).
    std::shared_ptr<Sprite> asteroid_sprite, broken_asteroid_sprite;
    std::shared_ptr<Image> asteroid, asteroid_pos_00, asteroid_pos_02, asteroid_pos_04, asteroid_pos_ball,
        asteroid_lit;
    std::shared_ptr<Image> broken_debris, broken_00, broken_01, broken_02, broken_pearl;
    // The printout, read in place.
    Overlay printout;

private:
    void build() override;
    void enter() override;
    void onLeave() override;

    void CreateAsteroidSprite();
    void CreateBrokenAsteroidSprite();
    void hover();

    bool LetterIsOpen() const { return printout.isOpen(); }

    void onBack();
    void CloseLetter();
    void OpenLetter();
    void GeneticsRoomHandler();
    void StorageDoorHandler();
    void toAsteroid();
    void toDesk();

    std::shared_ptr<DelayedCall> mDrone;
};

} // namespace vantrel
