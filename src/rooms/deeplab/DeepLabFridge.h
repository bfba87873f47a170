#pragma once
#include <array>
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// The close-up of the deep lab's fridge and the specimen shelves beside it. Six doors open and close
// in any order (doors 0 to 2 the top row, 3 to 5 the bottom one; an open door's panel stands over its
// left neighbour); behind door 1 lies the DNA jar, behind door 5 the G bottle, and on the shelves the
// injector and a book. The other compartments and the shelves answer with look-at lines that share
// one counter. Every change is saved at once; the deep lab draws the fridge from the record.
//
// Record "DeepLabFridge": "Door_0" to "Door_5" ("Open", "Closed"), "DNA", "Stone" (the G bottle),
// "Book", "Injector" ("PickedUp"); the deep lab and the hints read it.
class DeepLabFridge final : public RoomOf<DeepLabFridge> {
public:
    static const Tap kTaps[];
    static constexpr int DOORS = 6;

    DeepLabFridge(std::shared_ptr<AssetManager> assets, Services& services);

    std::array<bool, DOORS> DoorOpen{};
    bool DNAPickedUp = false;
    bool StonePickedUp = false;
    bool BookPickedUp = false;
    bool InjectorPickedUp = false;

    std::shared_ptr<Image> injector, book, dna, stone;
    std::array<std::shared_ptr<Image>, DOORS> door_close, door_open;

private:
    void build() override;
    void enter() override;

    bool dnaThere() const { return !DNAPickedUp; }
    bool stoneThere() const { return !StonePickedUp; }

    void onBack();
    template <int N>
    void DoorHandler();
    void swingDoor(int door);
    void DNAHandler();
    void StoneHandler();
    void BookHandler();
    void InjectorHandler();
};

} // namespace vantrel
