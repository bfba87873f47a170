#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;
class SoundFX;
class TextField;

// The lock of the robotics door: five cells, each set to a shape (cube, cylinder, sphere) and a
// colour (orange, red, purple, blue, green) with the panel's buttons, a selection frame moved by the
// arrows or by touching a cell. It works only once the large electric box is solved, and opens when
// the cells show, left to right, what the server-room table holds at positions "5", "4", "2", "1" and
// "0" (`ShapeLockCode`, which the hints read too; checked after every shape or colour change; nothing
// can open before the eggplant is on the table). Opening saves "Solved" and returns to the office after 2 s, which opens the door.
//
// Record "BuildingOfficeShapePuzzle": "CurrentPos" (0-4), "pos_00_shape".."pos_04_shape",
// "pos_00_color".."pos_04_color", "Solved" ("Yes"; read by the office and the hints, never here).
// Its touch areas are tested without being put into the display tree.
class BuildingOfficeShapePuzzle final : public RoomOf<BuildingOfficeShapePuzzle> {
public:
    static const Tap kTaps[];
    static constexpr int CELLS = 5;
    // What every cell shows until it is changed, and the cell framed first.
    static constexpr std::string_view START_SHAPE = "cube";
    static constexpr std::string_view START_COLOUR = "blue";
    static constexpr int FIRST_CELL = 0;

    BuildingOfficeShapePuzzle(std::shared_ptr<AssetManager> assets, Services& services);

    int CurrentPos = FIRST_CELL;
    bool SystemOnline = false;
    // Whether the table gives targets at all (the eggplant is on it).
    bool Solvable = false;
    std::array<std::string, CELLS> shapes;
    std::array<std::string, CELLS> colours;
    // What each cell must show, and what it shows, as shape "_" colour.
    std::array<std::string, CELLS> TableArr;
    std::array<std::string, CELLS> SolveArr;

    std::shared_ptr<Image> highlight, hood, red_light, green_light;
    std::array<std::shared_ptr<Image>, CELLS> cells;
    std::array<std::shared_ptr<Image>, CELLS> dots;
    std::shared_ptr<TextField> errorText;

private:
    void build() override;

    bool online() const { return SystemOnline; }
    void onBack();
    void leftPressed();
    void rightPressed();
    template <int I>
    void shapePressed() {
        shapeButton(I);
    }
    template <int I>
    void colourPressed() {
        colourButton(I);
    }
    template <int N>
    void cellTouched() {
        selectCell(N);
    }
    void screenTouched();
    bool powered(void (SoundFX::*online)(), void (SoundFX::*offline)(), std::string_view offlineLine);
    void shapeButton(int index);
    void colourButton(int index);
    void selectCell(int cell);
    void MovePosition(int step);
    void ShapeChanger(const std::string& shape);
    void ColorChanger(const std::string& colour);
    // Shows the selected cell's shape and colour, stores the changed key and checks the lock.
    void changeCell(const std::string& key, const std::string& value);
    void Solve();
    void placeFrame();
};

} // namespace vantrel
