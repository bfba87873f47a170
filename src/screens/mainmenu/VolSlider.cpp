/*
 * Assembles the slider when it first reaches the stage, then answers hit tests for whoever drags
 * it. Pictures and the stored volume come through two callbacks, and either may be empty: a
 * missing picture is logged and left out, and a missing volume leaves the knob at its starting x.
 * Knob picture and touch square are both children of the holder, so moving the holder keeps them
 * together.
 */
#include "screens/mainmenu/VolSlider.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/geom/Point.h"
#include "platform/Log.h"
#include "screens/common/ScreenParts.h"

namespace vantrel {

namespace {

struct Family {
    const char* identity;
    const char* key;     // the stored value, and the label's texture
    double labelX, labelY;
};

// The slider's identity picks the row. An identity that matches none gets no label, and its stored
// volume is not read.
const Family kFamilies[] = {
    {"Music", "MusicVol", -285, 20},
    {"SoundFX", "SoundFXVol", -270, 20},
    {"Ambient", "AmbientVol", -300, 0},
};

// Default stream formatting keeps six significant digits, so 0.1234567 is logged as 0.123457.
std::string text(double value) {
    std::ostringstream s;
    s << value;
    return s.str();
}

} // namespace

VolSlider::VolSlider(PictureSource textureRef, std::string identity, StoredVolumes storedVolumes)
    : assets(std::move(textureRef)), mStoredVolumes(std::move(storedVolumes)), _identity(std::move(identity)) {
    addEventListener(Event::ADDED_TO_STAGE, EventListener(this, &VolSlider::onAddedToStage));
}

VolSlider::~VolSlider() = default;

std::shared_ptr<DisplayObject> VolSlider::picture(const std::string& textureName) {
    std::shared_ptr<DisplayObject> image = assets ? assets(textureName) : nullptr;
    if (!image) platform::log("[Sound] The volume slider has no picture \"" + textureName + "\"");
    return image;
}

void VolSlider::onAddedToStage(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, EventListener(this, &VolSlider::onAddedToStage));

    bg = picture("VolBG");
    if (bg) addChild(bg);

    sliderHolder = std::make_shared<Sprite>();
    sliderHolder->setX(HOLDER_X);
    sliderHolder->setY(HOLDER_Y);
    addChild(sliderHolder);

    slider = picture("VolButton");
    if (slider) {
        // With this pivot, the picture's own point (24.5, 25.5) lands at (27, 28) in the holder,
        // close to the touch square's centre at (25, 30).
        slider->setX(27);
        slider->setY(28);
        slider->setPivotX(24.5);
        slider->setPivotY(25.5);
        sliderHolder->addChild(slider);
    }

    CreateHitSlider();

    for (const Family& family : kFamilies) {
        if (_identity != family.identity) continue;
        const std::optional<double> stored = mStoredVolumes ? mStoredVolumes(family.key) : std::nullopt;
        // A stored number outside 0..1 shows as the volume the menu makes of it (held to that
        // range); anything else is ignored and the knob keeps its place.
        if (stored && std::isfinite(*stored)) {
            // The finite test has to come first, because clamp would hand a NaN straight back. A
            // stored 1.3 is held to 1 and puts the holder at 1 * 4 * 100 + 13 = 413; a stored 0.5
            // gives 213.
            const double volume = std::clamp(*stored, 0.0, 1.0);
            if (volume != *stored)
                platform::log(std::string("[Sound] The stored ") + family.key + " " + text(*stored) + " shows as " +
                              text(volume));
            sliderHolder->setX(knobX(volume));
            platform::debug(text(volume));
            platform::debug("sliderHolder.x: " + text(sliderHolder->x()));
        } else if (stored) {
            platform::log(std::string("[Sound] Ignoring the stored ") + family.key + " " + text(*stored));
        }
        Lable = picture(family.key);
        if (Lable) {
            Lable->setX(family.labelX);
            Lable->setY(family.labelY);
            addChild(Lable);
        }
    }
}

void VolSlider::CreateHitSlider() {
    // A 90 by 90 square about the knob.
    hit_slider = hitPolygon({{-20, -15}, {70, -15}, {70, 75}, {-20, 75}});
    sliderHolder->addChild(hit_slider);
}

bool VolSlider::hitSliderTest(double stageX, double stageY) const {
    if (!hit_slider) return false;
    return hit_slider->graphics().shapeHitTest(stageX, stageY);
}

} // namespace vantrel
