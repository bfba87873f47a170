#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/display/Graphics.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"

namespace vantrel {

class Event;

// One volume slider of the options sheet: the track "VolBG", the knob "VolButton" in a holder
// whose x is the knob's place on the track (13 + 400 x volume), an invisible 90 by 90 touch square
// about the knob, and the family's label. Built when first put on the stage, with the knob where
// the stored volume puts it (held to 0..1 as the menu holds it; x 220 when none is stored). The main
// menu does the dragging.
//
// Two seams stand in for services that come later: `PictureSource` makes the picture of a texture
// of the menu's asset manager, and `StoredVolumes` reads a value of the sound store.
class VolSlider : public Sprite {
public:
    using PictureSource = std::function<std::shared_ptr<DisplayObject>(const std::string& textureName)>;
    using StoredVolumes = std::function<std::optional<double>(const std::string& key)>;

    static constexpr double HOLDER_X = 220;
    static constexpr double HOLDER_Y = 16;

    // identity: "Music", "SoundFX" or "Ambient".
    VolSlider(PictureSource textureRef, std::string identity, StoredVolumes storedVolumes);
    ~VolSlider() override;

    // The holder's x for a volume from 0 to 1.
    static double knobX(double volume) { return volume * 4 * 100 + 13; }

    std::shared_ptr<DisplayObject> bg;
    std::shared_ptr<DisplayObject> slider;
    std::shared_ptr<Sprite> sliderHolder;

    // The knob's invisible touch square inside the holder, tested with its graphics' precise hit test.
    std::shared_ptr<Shape> hit_slider;

    // Whether a stage point lies in the knob's touch square; false before the slider is built.
    bool hitSliderTest(double stageX, double stageY) const;
    const std::string& identity() const { return _identity; }

private:
    void onAddedToStage(Event* e);
    void CreateHitSlider();
    std::shared_ptr<DisplayObject> picture(const std::string& textureName);

    PictureSource assets;
    StoredVolumes mStoredVolumes;
    std::shared_ptr<DisplayObject> Lable;
    std::string _identity;
};

} // namespace vantrel
