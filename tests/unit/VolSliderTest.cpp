/*
 * Checks the volume slider on a real stage, with a fake host, named sprites for pictures and a map
 * for the saved settings. A slider builds its background, knob holder and label when it first
 * joins the stage, so the tests add it before looking at its parts. It reads its volume under its
 * identity followed by "Vol" and places the holder at 13 + 400 * volume.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "platform/fake/FakeHost.h"
#include "screens/mainmenu/VolSlider.h"
#include "support/EachRow.h"

using namespace vantrel;
using vantrel::testing::eachRow;

namespace {

class VolSliderTest : public ::testing::Test {
protected:
    // A stand-in picture per texture: a sprite named after it.
    static std::shared_ptr<DisplayObject> picture(const std::string& texture) {
        auto s = std::make_shared<Sprite>();
        s->setName(texture);
        return s;
    }

    std::shared_ptr<VolSlider> slider(const std::string& identity, std::map<std::string, double> stored = {}) {
        // The lookup holds its own copy of the map, since it can be called after this function has
        // returned. A missing key gives no value, which is different from a stored 0.
        auto s = std::make_shared<VolSlider>(picture, identity, [stored](const std::string& key) -> std::optional<double> {
            auto it = stored.find(key);
            if (it == stored.end()) return std::nullopt;
            return it->second;
        });
        return s;
    }

    // The host must be declared before the engine: members are built in this order, and the engine
    // takes the host's stage.
    platform::FakeHost host{800, 512};
    Engine engine{RootClass::of<Sprite>("Sprite"), &host.stage()};
};

} // namespace

TEST_F(VolSliderTest, TheKnobStandsWhereTheStoredVolumePutsIt) {
    struct Case {
        std::optional<double> stored;
        double x;
    };
    // Volumes outside 0..1 are held to the ends, 13 and 413. A missing or NaN volume puts the knob
    // at 220, which is not the 213 of a stored 0.5.
    for (const Case& c : {Case{std::nullopt, 220}, Case{0.0, 13}, Case{0.25, 113}, Case{1.0, 413}, Case{0.5, 213},
                          Case{1.5, 413}, Case{-0.25, 13}, Case{std::nan(""), 220}}) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "none");
        std::map<std::string, double> stored;
        if (c.stored) stored["SoundFXVol"] = *c.stored;
        // Each case needs a new slider, because one that has been on the stage before does not
        // build again.
        auto s = slider("SoundFX", stored);
        engine.stage().addChild(s);
        EXPECT_DOUBLE_EQ(s->sliderHolder->x(), c.x);
        EXPECT_DOUBLE_EQ(s->sliderHolder->y(), 16);
        engine.stage().removeChild(s);
    }
}

TEST_F(VolSliderTest, EachFamilyReadsItsOwnKeyAndShowsItsLabel) {
    const std::map<std::string, double> stored = {{"MusicVol", 0.1}, {"SoundFXVol", 0.2}, {"AmbientVol", 0.3}};
    struct Case {
        std::string identity;
        double knobX, labelX, labelY;
    };
    const Case cases[] = {{"Music", 53, -285, 20}, {"SoundFX", 93, -270, 20}, {"Ambient", 133, -300, 0}};
    eachRow(cases, [&](const Case& c) {
        SCOPED_TRACE(c.identity);
        auto s = slider(c.identity, stored);
        EXPECT_EQ(s->numChildren(), 0) << "nothing is built before the stage";
        engine.stage().addChild(s);
        EXPECT_NEAR(s->sliderHolder->x(), c.knobX, 1e-9);
        // Stops the row here on a wrong count, as the child at index 2 is used below.
        ASSERT_EQ(s->numChildren(), 3);
        EXPECT_EQ(s->getChildAt(0), s->bg);
        EXPECT_EQ(s->bg->name(), "VolBG");
        EXPECT_EQ(s->getChildAt(1), s->sliderHolder);
        auto label = s->getChildAt(2);
        EXPECT_EQ(label->name(), c.identity + "Vol");
        EXPECT_EQ(label->x(), c.labelX);
        EXPECT_EQ(label->y(), c.labelY);
        EXPECT_EQ(s->slider->name(), "VolButton");
        EXPECT_EQ(s->slider->x(), 27);
        EXPECT_EQ(s->slider->y(), 28);
        EXPECT_EQ(s->slider->pivotX(), 24.5);
        EXPECT_EQ(s->slider->pivotY(), 25.5);
    });
    // An identity without a label still gets its background and knob, and with no "VoicesVol"
    // stored the knob takes the 220 default.
    auto unknown = slider("Voices", stored);
    engine.stage().addChild(unknown);
    EXPECT_EQ(unknown->numChildren(), 2) << "no label";
    EXPECT_EQ(unknown->sliderHolder->x(), 220);
}

TEST_F(VolSliderTest, TheTouchSquareFollowsTheKnobAndIsBuiltOnce) {
    auto s = slider("Music", {{"MusicVol", 0.5}});
    s->setPosition(100, 200);
    engine.stage().addChild(s);
    // Holder at (100 + 213, 200 + 16); the square spans -20..70 by -15..75 about it.
    EXPECT_TRUE(s->hitSliderTest(313 - 19, 216 - 14));
    EXPECT_TRUE(s->hitSliderTest(313 + 69, 216 + 74));
    EXPECT_FALSE(s->hitSliderTest(313 - 21, 230));
    EXPECT_FALSE(s->hitSliderTest(313 + 30, 216 + 76));
    // The square is measured from the holder's current place: now at 113 it spans 93 to 183, so
    // 343, inside before, misses.
    s->sliderHolder->setX(13); // the menu drags the knob to the left end
    EXPECT_TRUE(s->hitSliderTest(100 + 13, 230));
    EXPECT_FALSE(s->hitSliderTest(313 + 30, 230));

    engine.stage().removeChild(s);
    engine.stage().addChild(s);
    EXPECT_EQ(s->numChildren(), 3) << "a second arrival builds nothing";
    // The knob keeps its dragged place; reading the stored 0.5 again would have put it back at
    // 213.
    EXPECT_EQ(s->sliderHolder->x(), 13);
}
