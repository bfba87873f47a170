#pragma once
#include <array>
#include <memory>

#include "rooms/kit/Overlay.h"
#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// The storage lab behind the lab's melted door. It holds no puzzle and gives no item: it shows the
// fridge (its six doors and the four items inside) and the chemistry desk (jar, lid, cell, left-over,
// slime and pot) as their close-ups' records say, leads into both close-ups by cross-fades, back to
// the lab behind a black fade, and lets the chemistry book be read in place (kept open across
// visits). Its first arrival in silence starts "SoulSearch" once in a game.
//
// Record "DeepLab": "FirstTime" ("Yes": the music has started), "Book" ("open", "closed") and
// "BookCurrentPage" (the ints 0, 1, 2). It reads "DeepLabFridge" and "DeepLabDesk", never writes them.
class DeepLab final : public RoomOf<DeepLab> {
public:
    static const Tap kTaps[];
    static constexpr int DOORS = 6;

    DeepLab(std::shared_ptr<AssetManager> assets, Services& services);

    // The fridge as the room sees it.
    std::shared_ptr<Image> fridge_injector, fridge_book, fridge_dna, fridge_stone;
    std::array<std::shared_ptr<Image>, DOORS> fridge_door_closed, fridge_door_open;
    // The chemistry desk as the room sees it.
    std::shared_ptr<Image> desk_lid_off, desk_cell, desk_jar, desk_lid_on, desk_left_over, desk_purple_slime, desk_pot;
    // The chemistry book, read in place.
    Overlay book;

private:
    void build() override;
    void enter() override;

    bool BookIsOpen() const { return book.isOpen(); }

    void onBack();
    void toFridge();
    void toDesk();
    void openBook() { book.open(); }
    void closeBook() { book.close(); }
    void turnPage() { book.turn(1); }
};

} // namespace vantrel
