/*
 * Draws one circuit tile and keeps its picture, rotation index and open sides in step. The box
 * calls Rotate before it reads the sides for the power walk, and the walk's result then picks
 * TurnOn or TurnOff.
 */
#include "rooms/powerboxes/ElectricBoxSquare.h"

#include "engine/display/Image.h"
#include "engine/utils/AssetManager.h"
#include "engine/utils/MathUtil.h"
#include "screens/common/ScreenParts.h"

namespace vantrel {

namespace {

std::string textureName(bool lit, circuit::Piece type) {
    return std::string(lit ? "on_" : "off_") + std::string(circuit::pieceName(type));
}

} // namespace

ElectricBoxSquare::ElectricBoxSquare(std::shared_ptr<AssetManager> assets, circuit::Piece type_, double x, double y,
                                     double pivot)
    : type(type_), mAssets(std::move(assets)) {
    // Neither the sprite nor its picture takes touches; the box's touch table handles the taps.
    setTouchable(false);
    SourceImage = pictureOf(*mAssets, textureName(false, type));
    SourceImage->setTouchable(false);
    SourceImage->setPivotX(pivot);
    SourceImage->setPivotY(pivot);
    SourceImage->setX(x);
    SourceImage->setY(y);
    addChild(SourceImage);
}

void ElectricBoxSquare::Rotate(std::string_view rot) {
    const auto index = circuit::rotatedIndex(rot);
    if (!index) return;
    SourceImage->setRotation(deg2rad(circuit::indexDegrees(*index)));
    // This is the turned index, not the value the box saves: stored "0" leaves pos at "1", and "3"
    // wraps to "0".
    pos = std::to_string(*index);
    sides = circuit::sidesOf(type, *index);
}

void ElectricBoxSquare::TurnOn() {
    lit = true;
    showTexture(textureName(true, type));
}

void ElectricBoxSquare::TurnOff() {
    lit = false;
    showTexture(textureName(false, type));
}

void ElectricBoxSquare::showTexture(const std::string& name) { SourceImage->setTexture(textureOf(*mAssets, name)); }

} // namespace vantrel
