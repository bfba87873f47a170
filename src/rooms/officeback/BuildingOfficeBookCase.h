#pragma once
#include <array>
#include <memory>
#include <string>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;
class Sprite;

// The bookcase puzzle behind the building office: five shelf positions for five books, each known
// by a letter. The crooked Pellion book is straightened by the first touch on positions 0 to 3 and
// then stands at 0; the other four books are placed from the inventory; with no book armed a touch
// selects a book (framed while chosen) and the next touch moves it to an empty position or swaps it
// with another. The books spelling the bookcase word solve it: "Solved", and the way back to the
// back office 2 s later. Record "BuildingOfficeBookCase": "PellionStraight", "pos_0" to "pos_4" (a letter, or
// null once emptied), "<Book>Attached", "Solved" (read by the back office and the hints).
class BuildingOfficeBookCase final : public RoomOf<BuildingOfficeBookCase> {
public:
    static const Tap kTaps[];
    static constexpr int NOTHING_SELECTED = 5;
    static constexpr double RETURN_SECONDS = 2;

    BuildingOfficeBookCase(std::shared_ptr<AssetManager> assets, Services& services);

    // The letter at each position ("" for empty).
    std::array<std::string, 5> PosArray;
    int ArmedPos = NOTHING_SELECTED;
    bool PellionStraight = false;
    std::array<std::shared_ptr<Image>, 5> pos;
    std::shared_ptr<Image> pellion;
    // The frame over the chosen book, on top of the close-up (null while no book is chosen).
    std::shared_ptr<Sprite> chosen;

private:
    void build() override;

    void touchPosition(int position);
    void pos0() { touchPosition(0); }
    void pos1() { touchPosition(1); }
    void pos2() { touchPosition(2); }
    void pos3() { touchPosition(3); }
    void pos4() { touchPosition(4); }
    void onBack();
    void PellionHandler();
    void PosHandler(int tapPos);
    void placeBook(size_t book, int tapPos);
    void rearrange(int tapPos);
    void standBook(int position, const std::string& letter);
    void showChosen();
    void Solve();
    void RunSolve();
};

} // namespace vantrel
