#pragma once
#include <memory>

#include "rooms/kit/Overlay.h"
#include "rooms/kit/RoomOf.h"
#include "rooms/kit/SinglePictureCloseUp.h"

namespace vantrel {

class Image;

// The bathroom behind the kitchen's slimed door. Two covers are held by screws: the mirror and the
// vent. The screwdriver takes a cover off in one touch (the drill and other items are refused with
// their lines); from then on each touch puts it back or takes it off again. The bare wall behind the
// mirror leads to its close-up, the open vent into the air duct (behind a black fade); the
// screwdriver leaves the inventory at its third cover (the two here and the rocket room's satellite
// housing). The sink runs for 2 s (the room busy meanwhile) and fills an armed empty jar; the
// cabinet leads to its close-up and shows as its record has it; the magazine is read in place, both
// ways round. The back button returns to the kitchen behind a black fade.
//
// Record "Bathroom": "MirrorUnlocked", "VentUnlocked" ("Yes"), "Mirror", "Vent" ("Open", "Closed"),
// "Water" ("PickedUp"), "Book" ("open", "closed") and "BookCurrentPage" (the ints 0 to 4). It reads
// the cabinet's "Lid", "Iodine" and "Sample", and the satellite's "CoverRemoved".
class Bathroom final : public RoomOf<Bathroom> {
public:
    static const Tap kTaps[];
    // The wall behind the mirror: a close-up of one picture that adds the page "astry".
    static const SinglePictureCloseUp::Member Wall;
    static constexpr double WATER_FADE_SECONDS = 1.0;
    // The ambience's two later steps, after the duct's vibration has started on arrival (the cabinet
    // close-up plays them too): the drip at 0.5 s with the vibration at half volume, the building's
    // hum at 1 s at half volume.
    static constexpr double DRIP_SECONDS = 0.5;
    static constexpr double HUM_SECONDS = 1.0;
    static void dripStep(Services& services);
    static void humStep(Services& services);

    Bathroom(std::shared_ptr<AssetManager> assets, Services& services);

    std::shared_ptr<Image> cab_iodine, cab_sample, cab_on, cab_off, vent_on, vent_off, mirror_on, mirror_off, waterFlow;
    bool MirrorUnlocked = false, MirrorOpen = false, VentUnlocked = false, VentOpen = false;
    bool SinkAnimating = false;
    // The magazine, read in place.
    Overlay book;

    // A cover held by screws: the mirror or the vent.
    struct Cover;

private:
    void build() override;
    void enter() override;

    bool BookIsOpen() const { return book.isOpen(); }
    bool ductOpen() const { return VentOpen; }
    bool wallBare() const { return MirrorOpen; }

    void toDuct();
    void toWall();
    void onBack();
    void toCabinet();
    void MirrorHandler();
    void VentHandler();
    void coverHandler(const Cover& cover);
    void FanHandler();
    void onSink();
    void SinkHandler();
    void openBook() { book.open(); }
    void closeBook() { book.close(); }
    void nextPage() { book.turn(1); }
    void previousPage() { book.turn(-1); }
};

} // namespace vantrel
