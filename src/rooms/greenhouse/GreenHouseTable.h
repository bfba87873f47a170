#pragma once
#include <memory>

#include "rooms/kit/Overlay.h"
#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// The close-up of the greenhouse's work table: a microscope, a machine with a tube of yellow fluid,
// two empty tube sockets and a stand for a syringe, the lab tongs, a jar and the viridi book. The
// tongs and the jar are taken; the blue and red tubes, the slide and the empty syringe are put in
// place; with the slide placed the microscope opens its view (black fade). The visit after the
// microscope's puzzle is solved, with the syringe on the stand, the machine drains the three tubes
// into it (7.5 s, every touch waiting), and the full syringe can then be taken. The book is read in
// place; opening it adds "hex_notes" to the notebook. The back button returns to the greenhouse.
//
// Record "GreenHouseTable": "Tongs", "Jar" ("PickedUp"), "BlueTube", "RedTube", "Slide" ("Attached"),
// "Syringe" ("Attached", "PickedUp"), "SyringeFull" ("Yes", "PickedUp"), "Book" ("open", "closed"),
// "BookCurrentPage" (the ints 0, 1), "FirstTime" ("Yes": "XFiles" has started). The greenhouse, the
// microscope and the hints read it. It reads "GreenHouseMicroscope".
class GreenHouseTable final : public RoomOf<GreenHouseTable> {
public:
    static const Tap kTaps[];
    // The machine's fill: a pause, then four fades.
    static constexpr double FILL_STEP_SECONDS = 1.5;

    GreenHouseTable(std::shared_ptr<AssetManager> assets, Services& services);

    bool JarPickedUp = false;
    bool TongsPickedUp = false;
    bool SyringeAttached = false;
    bool SyringeFull = false;
    bool BlueTubeAttached = false;
    bool RedTubeAttached = false;
    bool SlideAttached = false;
    bool MicroscopeSolved = false;

    std::shared_ptr<Image> emptyTubes, redTube, blueTube, yellowTube, jar, syringe, syringeFull, tongs, slide;
    // The viridi book, read in place.
    Overlay book;

private:
    void build() override;
    void enter() override;

    bool BookIsOpen() const { return book.isOpen(); }

    void onBack();
    void MicroscopeHandler();
    void SlideHandler();
    void JarHandler();
    void TongsHandler();
    void SyringeHandler();
    void TubeHandler();
    void openBook() { book.open(); }
    void closeBook() { book.close(); }
    void turnPage() { book.turn(1); }

    void startFill();
    void fillStep(const std::shared_ptr<Image>& target, double alpha, void (GreenHouseTable::*next)());
    void FillSyringe00();
    void FillSyringe01();
    void FillSyringe02();
    void FillSyringe03();
    void filled() { Animating = false; }

    bool mFillOnEntry = false;
};

} // namespace vantrel
