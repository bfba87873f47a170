#include "rooms/cinematics/IntroSequencePartTwo.h"

#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/extensions/PexParticleSystem.h"
#include "engine/utils/MathUtil.h"
#include "rooms/play/GamePlayHandler.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"introPartTwo_01", "./media/particles/rain/particle.pex"},
    {"introPartTwo_02", "./media/particles/rain/texture2.png"},
    {"introPartTwo_03", "./media/graphics/IntroSequence/IntroSequencePartTwo/IntroSequencePartTwo_spriteSheet_01.jpg"},
    {"introPartTwo_04", "./media/graphics/IntroSequence/IntroSequencePartTwo/IntroSequencePartTwo_spriteSheet_01.xml"},
    {"introPartTwo_05", "./media/graphics/IntroSequence/IntroSequencePartTwo/IntroSequencePartTwo_spriteSheet_02.png"},
    {"introPartTwo_06", "./media/graphics/IntroSequence/IntroSequencePartTwo/IntroSequencePartTwo_spriteSheet_02.xml"},
};
constexpr RoomSpec kSpec{room::IntroSequencePartTwo, kFiles, CurrentRoom::None};

// The bolt is drawn four times its picture's size from (-50, -50); for the second flash it is turned
// a quarter turn about its corner and moved beyond the right edge, reaching leftwards.
constexpr double kBoltScale = 4;
constexpr double kBoltX = -50, kBoltY = -50;
constexpr double kSecondBoltX = 850;
constexpr double kSecondBoltDegrees = 90;
constexpr double kFlashSeconds = 1;

// The rain: a wide, stretched system over the lower part of the stage.
constexpr double kRainX = 400, kRainY = 300;
constexpr double kRainScaleX = 9, kRainScaleY = 4;

constexpr double kBgTwoSeconds = 2;
constexpr double kBlackSeconds = 2;
constexpr double kExitAfter = 2;
constexpr double kStreetFadeSeconds = 2;

} // namespace

// From the build: two flashes of 2 s each (the bolt and the first background up 1 s, down 1 s),
// thunder and the second background, then black from 9 s.
const IntroSequencePartTwo::Cue IntroSequencePartTwo::kTimeline[] = {
    {1.5, &IntroSequencePartTwo::flashUp},     {2.5, &IntroSequencePartTwo::flashDown},
    {3.5, &IntroSequencePartTwo::secondFlash}, {4.5, &IntroSequencePartTwo::flashDown},
    {5.5, &IntroSequencePartTwo::fadeInBgTwo}, {9.0, &IntroSequencePartTwo::FadeOut},
};

IntroSequencePartTwo::IntroSequencePartTwo(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, {}, std::move(assets), services) {}

void IntroSequencePartTwo::build() {
    bg = picture("roughstorm_bg", 0, 0, 0);
    bgTwo = picture("roughstorm_bg_two", 0, 0, 0);
    lightning_one = picture("lightning_one", kBoltX, kBoltY, 0);
    lightning_one->setWidth(lightning_one->width() * kBoltScale);
    lightning_one->setHeight(lightning_one->height() * kBoltScale);
    rain = particles("particle", "texture2", kRainX, kRainY);
    if (rain) {
        rain->setScaleX(kRainScaleX);
        rain->setScaleY(kRainScaleY);
        rain->start();
    }
}

void IntroSequencePartTwo::enter() { runTimeline(kTimeline); }

void IntroSequencePartTwo::flashUp() {
    sfx().PlaySFX_Lightning_01();
    tween(lightning_one, kFlashSeconds, Transitions::EASE_IN_OUT_BOUNCE)->fadeTo(1);
    fadeInBg(1);
}

void IntroSequencePartTwo::flashDown() {
    tween(lightning_one, kFlashSeconds, Transitions::EASE_IN_OUT_BOUNCE)->fadeTo(0);
    fadeInBg(0);
}

void IntroSequencePartTwo::secondFlash() {
    lightning_one->setRotation(deg2rad(kSecondBoltDegrees));
    lightning_one->setX(kSecondBoltX);
    flashUp();
}

void IntroSequencePartTwo::fadeInBg(double FadeToVal) {
    tween(bg, kFlashSeconds, Transitions::EASE_IN_OUT_BOUNCE)->fadeTo(FadeToVal);
}

void IntroSequencePartTwo::fadeInBgTwo() {
    sfx().PlaySFX_Thunder_01();
    tween(bgTwo, kBgTwoSeconds)->fadeTo(1);
}

void IntroSequencePartTwo::FadeOut() {
    // No family has this track: the request changes nothing that is heard.
    music().soundManager->tweenVolume("MountainViolin", 0, 1.5);
    setTouchable(false);
    blackOut(1, kBlackSeconds, [this] { delayExit(); });
}

void IntroSequencePartTwo::delayExit() {
    bgTwo->setAlpha(0);
    if (rain) rain->setAlpha(0);
    later(kExitAfter, [this] { handOver(); });
}

void IntroSequencePartTwo::handOver() { switcher().endOpening(*this, kStreetFadeSeconds); }

} // namespace vantrel
