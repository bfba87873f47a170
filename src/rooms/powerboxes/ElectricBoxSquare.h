#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/display/Sprite.h"
#include "rooms/powerboxes/CircuitPiece.h"

namespace vantrel {

class AssetManager;
class Image;

// One circuit tile of a power box: a sprite at the box's origin holding one picture, centred on
// (x, y) about its pivot, dark ("off_<type>") or lit ("on_<type>"). Both boxes use it; only the pivot
// differs (half the tile: 43.5 for the large box's 87-point tiles, 56 for the small box's 112).
// The picture stands unturned with every side closed until the first `Rotate`.
class ElectricBoxSquare final : public Sprite {
public:
    static constexpr double LARGE_PIVOT = 43.5;
    static constexpr double SMALL_PIVOT = 56;

    ElectricBoxSquare(std::shared_ptr<AssetManager> assets, circuit::Piece type, double x, double y, double pivot);

    // Absolute: turns the tile to the index after the stored value `rot` ("0" to "3" give index 1, 2,
    // 3, 0 and the picture 90, 180, -90, 0 degrees); any other value changes nothing.
    void Rotate(std::string_view rot);
    void TurnOn();
    void TurnOff();

    circuit::Piece type;
    // The rotation index, "0" to "3"; empty until the first `Rotate`.
    std::string pos;
    // The open sides (all closed until the first `Rotate`).
    circuit::Sides sides;
    bool lit = false;
    std::shared_ptr<Image> SourceImage;

private:
    void showTexture(const std::string& name);

    std::shared_ptr<AssetManager> mAssets;
};

// The small box's tile is the same class with the larger pivot.
using ElectricBoxSmallSquare = ElectricBoxSquare;

} // namespace vantrel
